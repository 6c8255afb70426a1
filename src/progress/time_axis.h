// The time axis of velkor-progress's chart: steps of calendar time on the log's wall clock, and
// the labelled ticks that suit a span of time on a plot of some width.
#ifndef VELKOR_PROGRESS_TIME_AXIS_H_
#define VELKOR_PROGRESS_TIME_AXIS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "records/times.h"

// A step of calendar time: `count` seconds, minutes, hours, days, weeks (from Monday), months or
// years. Steps of a unit start where the wall clock's count of that unit is a multiple of `count`:
// 6-hour steps at 00:00, 06:00, 12:00 and 18:00; 3-month steps on January, April, July and
// October 1.
enum class TimeUnit { SECOND, MINUTE, HOUR, DAY, WEEK, MONTH, YEAR };
struct TimeStep {
  TimeUnit unit;
  int count;
};

// The index of the step of `step`'s size that holds `key`; consecutive steps have consecutive
// indexes.
std::int64_t stepIndex(WallTime key, TimeStep step);
// The time where the step of index `index` starts.
WallTime stepStart(std::int64_t index, TimeStep step);

// One labelled grid line of the time axis.
struct TimeTick {
  WallTime key;
  std::string text;  // "18:11:30", "18:11", "2026-12-12", "2026-12" or "2026"
  std::string date;  // under the time of day: "2026-12-12" on the first tick, and on every tick
                     // when the ticks fall on more than one date; empty otherwise
};

// The time axis: the span it shows and its ticks.
struct TimeAxis {
  WallTime from;  // the times at its left and right ends
  WallTime to;
  TimeStep step;  // between ticks
  std::vector<TimeTick> ticks;
};

// The time axis for rounds that ended from `earliest` to `latest` on a plot `width` pixels wide:
// the span padded on both sides, so no round sits on an edge, and ticks at the finest calendar
// step that leaves room for their labels. Times outside the years 0 to 9999 count as the nearest
// time within them.
TimeAxis timeAxis(WallTime earliest, WallTime latest, int width);

#endif  // VELKOR_PROGRESS_TIME_AXIS_H_
