// Clock values (whole seconds of the local clock) and their calendar text, e.g.
// "Mon Mar 01 09:15:00 2004\n". The clock is a non-owning handle so tests can script it.
#ifndef VELKOR_DRILL_CLOCK_H_
#define VELKOR_DRILL_CLOCK_H_

#include <cstdint>

using ClockValue = std::int64_t;

class Clock {
 public:
  using NowFunction = ClockValue (*)(void* state);

  // `state` is passed to `now` and must outlive every copy of this handle.
  constexpr Clock(NowFunction now, void* state) : now_(now), state_(state) {}

  // The system's clock, std::time.
  static Clock system();

  ClockValue now() const { return now_(state_); }

 private:
  NowFunction now_;
  void* state_;
};

// Room for a clock text: 25 characters and a terminator, with space for years past 9999.
constexpr int CLOCK_TEXT_SIZE = 40;

// Writes the local wall-clock time of `value` as "%.3s %.3s %02d %02d:%02d:%02d %4d\n" with
// English weekday and month names, whatever the locale.
void formatClockText(ClockValue value, char (&text)[CLOCK_TEXT_SIZE]);

#endif  // VELKOR_DRILL_CLOCK_H_
