#include "progress/time_axis.h"

#include <algorithm>
#include <iterator>

#include "progress/display_text.h"
#include "records/clock_text.h"

namespace {

// 0000-01-01 00:00:00 and 9999-12-31 23:59:59, the years a log can name.
constexpr WallTime EARLIEST_KEY{std::chrono::seconds{-62167219200}};
constexpr WallTime LATEST_KEY{std::chrono::seconds{253402300799}};
// 1970-01-05 00:00:00, a Monday: steps of seconds to weeks are counted from there.
constexpr WallTime STEP_ORIGIN{Days{4}};

// The length of one unit, by TimeUnit; for months and years, the mean one.
constexpr std::chrono::seconds UNIT_SECONDS[] = {std::chrono::seconds{1},
                                                 std::chrono::minutes{1},
                                                 std::chrono::hours{1},
                                                 Days{1},
                                                 Days{7},
                                                 std::chrono::seconds{2629746},
                                                 std::chrono::seconds{31556952}};

// The calendar steps, finest first; the axis takes the first that leaves room for its labels.
constexpr TimeStep STEPS[] = {
    {TimeUnit::SECOND, 1},  {TimeUnit::SECOND, 2},  {TimeUnit::SECOND, 5},  {TimeUnit::SECOND, 10},
    {TimeUnit::SECOND, 15}, {TimeUnit::SECOND, 30}, {TimeUnit::MINUTE, 1},  {TimeUnit::MINUTE, 2},
    {TimeUnit::MINUTE, 5},  {TimeUnit::MINUTE, 10}, {TimeUnit::MINUTE, 15}, {TimeUnit::MINUTE, 30},
    {TimeUnit::HOUR, 1},    {TimeUnit::HOUR, 2},    {TimeUnit::HOUR, 3},    {TimeUnit::HOUR, 6},
    {TimeUnit::HOUR, 12},   {TimeUnit::DAY, 1},     {TimeUnit::DAY, 2},     {TimeUnit::WEEK, 1},
    {TimeUnit::WEEK, 2},    {TimeUnit::MONTH, 1},   {TimeUnit::MONTH, 2},   {TimeUnit::MONTH, 3},
    {TimeUnit::MONTH, 6},   {TimeUnit::YEAR, 1},    {TimeUnit::YEAR, 2},    {TimeUnit::YEAR, 5},
    {TimeUnit::YEAR, 10},   {TimeUnit::YEAR, 20},   {TimeUnit::YEAR, 50},   {TimeUnit::YEAR, 100},
    {TimeUnit::YEAR, 200},  {TimeUnit::YEAR, 500},  {TimeUnit::YEAR, 1000}, {TimeUnit::YEAR, 2000},
    {TimeUnit::YEAR, 5000}};

// Where a tick's label is in its ISO time "YYYY-MM-DDThh:mm:ss", by TimeUnit.
constexpr std::size_t LABEL_AT[] = {11, 11, 11, 0, 0, 0, 0};
constexpr std::size_t LABEL_LENGTH[] = {8, 5, 5, 10, 10, 7, 4};
// A label's width: pixels for each character of its widest line (a time of day has a date under
// it), and a gap to the next.
constexpr int LABEL_PIXELS_PER_CHARACTER = 7;
constexpr int LABEL_GAP = 40;

WallTime clampKey(WallTime key) { return std::clamp(key, EARLIEST_KEY, LATEST_KEY); }

// `a` divided by the positive `b`, rounded down.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t quotient = a / b;
  return a % b < 0 ? quotient - 1 : quotient;
}

std::chrono::seconds stepSeconds(TimeStep step) {
  return UNIT_SECONDS[static_cast<int>(step.unit)] * std::max(step.count, 1);
}

bool timeOfDay(TimeUnit unit) { return unit <= TimeUnit::HOUR; }

}  // namespace

std::int64_t stepIndex(WallTime key, TimeStep step) {
  key = clampKey(key);
  const std::int64_t count = std::max(step.count, 1);
  const LogTime time = logTimeFromKey(key);
  switch (step.unit) {
    case TimeUnit::MONTH: return floorDiv(std::int64_t{time.year} * 12 + time.month - 1, count);
    case TimeUnit::YEAR: return floorDiv(time.year, count);
    default: return floorDiv((key - STEP_ORIGIN).count(), stepSeconds(step).count());
  }
}

WallTime stepStart(std::int64_t index, TimeStep step) {
  // Within a step of the years a log can name, so that nothing overflows.
  index = std::clamp(index, stepIndex(EARLIEST_KEY, step) - 1, stepIndex(LATEST_KEY, step) + 1);
  const std::int64_t count = std::max(step.count, 1);
  switch (step.unit) {
    case TimeUnit::MONTH: {
      const std::int64_t month = index * count;
      const std::int64_t year = floorDiv(month, 12);
      return daysFromCivil(year, static_cast<int>(month - year * 12) + 1, 1);
    }
    case TimeUnit::YEAR: return daysFromCivil(index * count, 1, 1);
    default: return STEP_ORIGIN + index * stepSeconds(step);
  }
}

TimeAxis timeAxis(WallTime earliest, WallTime latest, int width) {
  earliest = clampKey(earliest);
  latest = clampKey(latest);
  if (latest < earliest) std::swap(earliest, latest);
  // Padding on each side: a thirtieth of the span, and at least half a minute.
  const std::chrono::seconds pad = std::max((latest - earliest) / 30, std::chrono::seconds{30});
  TimeAxis axis{std::max(earliest - pad, EARLIEST_KEY),
                std::min(latest + pad, LATEST_KEY),
                STEPS[std::size(STEPS) - 1],
                {}};
  std::vector<WallTime> keys;
  for (const TimeStep& step : STEPS) {
    const std::size_t unit = static_cast<std::size_t>(step.unit);
    const auto characters = static_cast<int>(timeOfDay(step.unit) ? 10 : LABEL_LENGTH[unit]);
    const auto most =
        static_cast<std::size_t>(width / (characters * LABEL_PIXELS_PER_CHARACTER + LABEL_GAP));
    if ((axis.to - axis.from) / stepSeconds(step) > static_cast<std::int64_t>(most)) continue;
    keys.clear();
    std::int64_t index = stepIndex(axis.from, step);
    if (stepStart(index, step) < axis.from) ++index;
    for (; stepStart(index, step) <= axis.to && keys.size() <= most; ++index) {
      keys.push_back(stepStart(index, step));
    }
    if (keys.size() <= most) {
      axis.step = step;
      break;
    }
  }
  // Times of day name their date under the first tick, or under every tick when there are several.
  const bool severalDates = !keys.empty() && dayOf(keys.front()) != dayOf(keys.back());
  const auto unit = static_cast<std::size_t>(axis.step.unit);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string iso = isoTime(keys[i]);
    const bool dated = timeOfDay(axis.step.unit) && (i == 0 || severalDates);
    axis.ticks.push_back(TimeTick{keys[i], iso.substr(LABEL_AT[unit], LABEL_LENGTH[unit]),
                                  dated ? iso.substr(0, 10) : ""});
  }
  return axis;
}
