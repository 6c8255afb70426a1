// Clock values (the system time in whole seconds) and their clock texts on the local wall clock,
// e.g. "Mon Mar 01 09:15:00 2004\n". The clock is a non-owning handle so tests can script it.
#ifndef VELKOR_DRILL_CLOCK_H_
#define VELKOR_DRILL_CLOCK_H_

#include "records/clock_text.h"
#include "records/times.h"

using ClockValue = SystemTime;

class Clock {
 public:
  using NowFunction = ClockValue (*)(void* state);

  // `state` is passed to `now` and must outlive every copy of this handle.
  constexpr Clock(NowFunction nowFunction, void* state) : now_(nowFunction), state_(state) {}

  // The system's clock, std::time.
  static Clock system();

  ClockValue now() const { return now_(state_); }

 private:
  NowFunction now_;
  void* state_;
};

// Writes the clock text of `value` in local wall-clock time.
void formatClockText(ClockValue value, char (&text)[CLOCK_TEXT_SIZE]);

#endif  // VELKOR_DRILL_CLOCK_H_
