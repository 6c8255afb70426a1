/*
 * Checks that timeAxis picks a calendar step, from seconds up to whole years, from the span of the
 * data and the plot width, and lays its ticks on that step. Each case turns the ticks into label
 * text, adds the date after a blank when a tick carries one, and compares the whole list. It also
 * requires that the labels are distinct and that the axis reaches past both ends of the data.
 * Ticks must sit on step starts one step apart, as measured by stepIndex and stepStart. A second
 * test shows that a narrower plot gets a coarser step.
 */
#include "progress/time_axis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "records/clock_text.h"

namespace {

// Builds a WallTime from calendar fields: the day from daysFromCivil plus the time of day, so
// keyOf(2004, 3, 1, 9, 0, 0) is the start of that day plus nine hours.
WallTime keyOf(int year, int month, int day, int hour, int minute, int second) {
  return daysFromCivil(year, month, day) + std::chrono::hours{hour} + std::chrono::minutes{minute} +
         std::chrono::seconds{second};
}

TEST(TimeAxis, LabelsAtCalendarStepsEachDistinctAndEvenlyStepped) {
  struct Case {
    const char* span;
    WallTime earliest;
    WallTime latest;
    std::vector<std::string> labels;  // each tick's text, and its date after a blank if it has one
  };
  // The cases run from a single instant to the whole WallTime range. The single instant still gets
  // a one-minute axis with ten-second ticks around it. In the midnight and whole-day cases every
  // tick carries its date, while in the other cases with a date only the first tick does.
  const std::vector<Case> cases = {
      {"two rounds a minute apart",
       keyOf(2026, 12, 12, 18, 11, 20),
       keyOf(2026, 12, 12, 18, 12, 20),
       {"18:11:00 2026-12-12", "18:11:30", "18:12:00", "18:12:30"}},
      {"one instant",
       keyOf(2004, 3, 1, 9, 0, 0),
       keyOf(2004, 3, 1, 9, 0, 0),
       {"08:59:30 2004-03-01", "08:59:40", "08:59:50", "09:00:00", "09:00:10", "09:00:20",
        "09:00:30"}},
      {"three hours",
       keyOf(2004, 3, 1, 9, 0, 0),
       keyOf(2004, 3, 1, 12, 0, 0),
       {"09:00 2004-03-01", "09:30", "10:00", "10:30", "11:00", "11:30", "12:00"}},
      {"half an hour over midnight",
       keyOf(2004, 3, 1, 23, 50, 0),
       keyOf(2004, 3, 2, 0, 20, 0),
       {"23:50 2004-03-01", "23:55 2004-03-01", "00:00 2004-03-02", "00:05 2004-03-02",
        "00:10 2004-03-02", "00:15 2004-03-02", "00:20 2004-03-02"}},
      {"a day",
       keyOf(2004, 3, 1, 9, 0, 0),
       keyOf(2004, 3, 2, 9, 0, 0),
       {"12:00 2004-03-01", "18:00 2004-03-01", "00:00 2004-03-02", "06:00 2004-03-02"}},
      {"six weeks",
       keyOf(2026, 11, 2, 10, 0, 0),
       keyOf(2026, 12, 11, 19, 30, 0),
       {"2026-11-02", "2026-11-09", "2026-11-16", "2026-11-23", "2026-11-30", "2026-12-07"}},
      {"eight months",
       keyOf(2004, 3, 1, 9, 0, 0),
       keyOf(2004, 11, 12, 17, 0, 0),
       {"2004-03", "2004-04", "2004-05", "2004-06", "2004-07", "2004-08", "2004-09", "2004-10",
        "2004-11"}},
      {"years",
       keyOf(2004, 3, 1, 9, 0, 0),
       keyOf(2012, 6, 30, 9, 0, 0),
       {"2004", "2005", "2006", "2007", "2008", "2009", "2010", "2011", "2012"}},
      {"every year a log can name",
       WallTime::min(),
       WallTime::max(),
       {"0000", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000"}},
  };
  for (const Case& c : cases) {
    // The same plot width of 840 is used for every span, so only the span decides the step here.
    const TimeAxis axis = timeAxis(c.earliest, c.latest, 840);
    std::vector<std::string> labels;
    std::transform(axis.ticks.begin(), axis.ticks.end(), std::back_inserter(labels),
                   [](const TimeTick& tick) {
                     return tick.date.empty() ? tick.text : tick.text + " " + tick.date;
                   });
    EXPECT_EQ(labels, c.labels) << c.span;
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size()) << c.span;
    // Nothing lies before WallTime::min() or after WallTime::max(), so the whole-range case skips
    // the check that the axis reaches strictly past the data.
    if (c.earliest > WallTime::min()) {
      EXPECT_LT(axis.from, c.earliest) << c.span;  // no round on an axis
      EXPECT_GT(axis.to, c.latest) << c.span;
    }
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
      const WallTime key = axis.ticks[i].key;
      EXPECT_TRUE(axis.from <= key && key <= axis.to) << c.span << " " << labels[i];
      // The key must come back unchanged from stepStart of its own index, so every tick lies
      // exactly on a step boundary and not just inside a step.
      const std::int64_t index = stepIndex(key, axis.step);
      EXPECT_EQ(stepStart(index, axis.step), key) << c.span << " " << labels[i];
      if (i > 0) {  // one step from the tick before
        EXPECT_EQ(index, stepIndex(axis.ticks[i - 1].key, axis.step) + 1) << c.span;
      }
    }
  }
}

TEST(TimeAxis, FewerTicksOnANarrowerPlot) {
  const WallTime from = keyOf(2026, 11, 2, 10, 0, 0);
  const WallTime to = keyOf(2026, 12, 11, 19, 30, 0);
  EXPECT_EQ(timeAxis(from, to, 840).ticks.size(), 6u);  // weekly
  // At width 300 the same six weeks fall to a monthly step, and the start of December is the only
  // month start that lands inside the axis.
  const TimeAxis narrow = timeAxis(from, to, 300);
  ASSERT_EQ(narrow.ticks.size(), 1u);  // monthly, and the axis begins on October 31
  EXPECT_EQ(narrow.ticks[0].text, "2026-12");
}

}  // namespace
