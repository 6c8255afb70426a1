// velkor-progress --svg: a chart of percent per round over time, one colour per learner, with a
// time axis at calendar steps, a percent axis and a legend, as an SVG document that a browser
// shows. Besides the writer, the pieces it is made of as data: the time axis and the marks.
#ifndef VELKOR_PROGRESS_SVG_CHART_H_
#define VELKOR_PROGRESS_SVG_CHART_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One round as the chart shows it.
struct ChartRound {
  std::int64_t ended;    // when the round ended: LogTime::key, seconds on the log's wall clock
  std::int32_t percent;  // 0 to 100
};

// One learner's rounds, in the order they ended.
struct ChartLearner {
  std::string name;  // as written in the log, any bytes
  std::vector<ChartRound> rounds;
};

// Learners the chart draws at most: the first ones of the list; a note on the chart says how many
// are left out. A chart of more could not tell them apart by colour, and it keeps the document
// small however many names a log holds.
constexpr std::size_t CHART_LEARNERS = 100;

// Writes the chart as an SVG document; `learners` in the order the legend lists them (by name),
// each with at least one round. Each learner's rounds in one time slot (markStep) become one mark:
// a thin bar from the lowest to the highest percent, thick over the middle half of the rounds, or
// a dot where that half scored alike. A line joins each learner's marks at their medians.
// The document is at most 960 pixels wide, and a few hundred kilobytes at most for any number of
// rounds.
void writeSvgChart(std::FILE* out, const std::vector<ChartLearner>& learners);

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
std::int64_t stepIndex(std::int64_t key, TimeStep step);
// The key where the step of index `index` starts.
std::int64_t stepStart(std::int64_t index, TimeStep step);
// "second", "6 hours", "week", "3 months" and the like.
std::string stepName(TimeStep step);

// One labelled grid line of the time axis.
struct TimeTick {
  std::int64_t key;
  std::string text;  // "18:11:30", "18:11", "2026-12-12", "2026-12" or "2026"
  std::string date;  // under the time of day: "2026-12-12" on the first tick, and on every tick
                     // when the ticks fall on more than one date; empty otherwise
};

// The time axis: the span it shows and its ticks.
struct TimeAxis {
  std::int64_t from;  // the keys at its left and right ends
  std::int64_t to;
  TimeStep step;  // between ticks
  std::vector<TimeTick> ticks;
};

// The time axis for rounds that ended from `earliest` to `latest`: the span padded on both
// sides, so no round sits on an axis, and ticks at the finest calendar step that leaves room for
// their labels. Keys outside the years 0 to 9999 count as the nearest time within them.
TimeAxis timeAxis(std::int64_t earliest, std::int64_t latest);

// The time slot of one mark on `axis` when `learners` learners are drawn: the finest calendar step
// at least a few pixels wide that keeps the marks of all learners together within a fixed number.
TimeStep markStep(const TimeAxis& axis, std::size_t learners);

// One mark of a learner: consecutive rounds that ended in the same slot, and percents that some of
// them scored (each clamped to 0 to 100).
struct ChartMark {
  std::size_t first;  // the index of its first round in the learner's rounds
  std::size_t count;  // how many rounds it holds
  std::int32_t lowest;
  // By nearest rank: the percent of the round ranked ceil(count / 4), ceil(count / 2) and
  // ceil(3 * count / 4) from the lowest.
  std::int32_t lowerQuartile;
  std::int32_t median;
  std::int32_t upperQuartile;
  std::int32_t highest;
};

// Groups `rounds` (in the order they ended) into marks, one per slot of size `slot` that holds
// any.
std::vector<ChartMark> chartMarks(const std::vector<ChartRound>& rounds, TimeStep slot);

#endif  // VELKOR_PROGRESS_SVG_CHART_H_
