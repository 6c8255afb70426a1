// The kinds of time velkor's programs count in whole seconds, each a type of its own so that the
// compiler refuses to mix two of them: a mix would shift times by the UTC offset, or take seconds
// for days. The conversions between them are the functions named here and in clock_text.h.
#ifndef VELKOR_RECORDS_TIMES_H_
#define VELKOR_RECORDS_TIMES_H_

#include <chrono>
#include <cstdint>
#include <ctime>
#include <ratio>

// System time: the clock the programs read, seconds since 1970-01-01 00:00:00 UTC.
using SystemTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::seconds>;

// The system time that std::time gives as `value`: seconds since 1970-01-01 00:00:00 UTC on
// every system we build for.
constexpr SystemTime systemTimeOf(std::time_t value) {
  return SystemTime{std::chrono::seconds{value}};
}

// The wall clock the records are written on: local time as a clock text shows it, with no time
// zone known. Nothing reads it; it only keeps its times apart from system time.
struct WallClock {
  using rep = std::int64_t;
  using period = std::ratio<1>;
  using duration = std::chrono::duration<rep, period>;
  using time_point = std::chrono::time_point<WallClock>;
  static constexpr bool is_steady = false;
};

// A time on the records' wall clock: seconds from 1970-01-01 00:00:00 on the same wall clock. Two
// of them compare, and differ by std::chrono::seconds, as they are written.
using WallTime = std::chrono::time_point<WallClock, std::chrono::seconds>;

// A calendar day on the records' wall clock, counted from 1970-01-01. A day converts to a
// WallTime by itself (its first second); the other way is dayOf.
using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;
using Day = std::chrono::time_point<WallClock, Days>;

// The calendar day that `time` falls on.
constexpr Day dayOf(WallTime time) { return std::chrono::floor<Days>(time); }

// Elapsed seconds, such as a round's time, are std::chrono::seconds.

#endif  // VELKOR_RECORDS_TIMES_H_
