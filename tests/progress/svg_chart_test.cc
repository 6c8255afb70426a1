// The progress chart as data: which rounds each mark holds, which ticks and labels a span of time
// gives, and how large the document grows.
#include "progress/svg_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "progress/output_file.h"
#include "records/clock_text.h"
#include "support/capture.h"

namespace {

std::int64_t keyOf(int year, int month, int day, int hour, int minute, int second) {
  return daysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 +
         std::int64_t{minute} * 60 + second;
}

// The chart of `learners` as text.
std::string chartOf(const std::vector<ChartLearner>& learners) {
  Capture out;
  writeSvgChart(out.stream(), learners);
  return out.text();
}

// The value of the first attribute `name` in `svg`, from `from` on.
std::string attribute(const std::string& svg, const std::string& name, std::size_t from = 0) {
  const std::size_t start = svg.find(" " + name + "=\"", from);
  if (start == std::string::npos) return "";
  const std::size_t value = start + name.size() + 3;
  return svg.substr(value, svg.find('"', value) - value);
}

// 25 learners taking turns, a round every 17 seconds of a school day from 08:00 to 17:00, each
// scoring around a skill that grows: about 480,000 rounds, as many as a 200 MB log holds.
std::vector<ChartLearner> bigClass(std::size_t learnerCount, std::size_t roundCount) {
  std::vector<ChartLearner> learners(learnerCount);
  for (std::size_t i = 0; i < learnerCount; ++i) learners[i].name = "Learner " + std::to_string(i);
  std::int64_t key = keyOf(2004, 3, 1, 8, 0, 0);
  std::uint32_t random = 7;
  for (std::size_t round = 0; round < roundCount; ++round) {
    key += 17;
    if (key % 86400 >= std::int64_t{17} * 3600) key += std::int64_t{15} * 3600;
    random = random * 1103515245 + 12345;
    const int skill = static_cast<int>(round * 60 / roundCount) + 20;
    const int percent = std::clamp(skill + static_cast<int>(random >> 16) % 41 - 20, 0, 100);
    learners[round % learnerCount].rounds.push_back(ChartRound{key, percent / 10 * 10});
  }
  return learners;
}

TEST(SvgChartMarks, RoundsInOneSlotShowTheirLowestQuartilesMedianAndHighestNeverAMean) {
  struct Case {
    std::vector<std::int32_t> percents;  // in one slot, in the order they ended
    std::int32_t lowest, lowerQuartile, median, upperQuartile, highest;
  };
  const std::vector<Case> cases = {
      {{90, 100}, 90, 90, 90, 100, 100},  // Zoë's two rounds of one session: never 95
      {{70}, 70, 70, 70, 70, 70},
      {{100, 0}, 0, 0, 0, 100, 100},
      {{50, 10, 30}, 10, 10, 30, 50, 50},
      {{40, 10, 30, 20}, 10, 10, 20, 30, 40},
      {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0, 20, 50, 80, 100},
      {{60, 60, 60, 0, 100}, 0, 60, 60, 60, 100},
      {{-5, 130}, 0, 0, 0, 100, 100},  // clamped
  };
  const TimeStep hour{TimeUnit::HOUR, 1};
  for (const Case& c : cases) {
    std::vector<ChartRound> rounds;
    for (std::size_t i = 0; i < c.percents.size(); ++i) {
      rounds.push_back(ChartRound{
          keyOf(2026, 12, 12, 18, 11, 20) + static_cast<std::int64_t>(i) * 45, c.percents[i]});
    }
    const std::vector<ChartMark> marks = chartMarks(rounds, hour);
    ASSERT_EQ(marks.size(), 1u) << c.percents.size();
    const ChartMark& mark = marks[0];
    EXPECT_EQ(mark.first, 0u);
    EXPECT_EQ(mark.count, rounds.size());
    EXPECT_EQ(std::vector<std::int32_t>(
                  {mark.lowest, mark.lowerQuartile, mark.median, mark.upperQuartile, mark.highest}),
              std::vector<std::int32_t>(
                  {c.lowest, c.lowerQuartile, c.median, c.upperQuartile, c.highest}))
        << testing::PrintToString(c.percents);
  }
}

TEST(SvgChartMarks, AMarkHoldsTheRunOfRoundsInOneSlot) {
  const std::vector<ChartRound> rounds = {
      {keyOf(2004, 3, 1, 9, 0, 0), 0},  // these two in the same second
      {keyOf(2004, 3, 1, 9, 0, 0), 100},
      {keyOf(2004, 3, 1, 9, 59, 59), 50},  // the last second of the hour
      {keyOf(2004, 3, 1, 10, 0, 0), 70},   // the next hour
      {keyOf(2004, 3, 2, 10, 0, 0), 80},
  };
  const std::vector<ChartMark> byHour = chartMarks(rounds, TimeStep{TimeUnit::HOUR, 1});
  ASSERT_EQ(byHour.size(), 3u);
  EXPECT_EQ(byHour[0].first, 0u);
  EXPECT_EQ(byHour[0].count, 3u);
  EXPECT_EQ(byHour[0].lowest, 0);
  EXPECT_EQ(byHour[0].median, 50);
  EXPECT_EQ(byHour[0].highest, 100);
  EXPECT_EQ(byHour[1].first, 3u);
  EXPECT_EQ(byHour[2].first, 4u);
  EXPECT_EQ(chartMarks(rounds, TimeStep{TimeUnit::SECOND, 1}).size(), 4u);
  EXPECT_EQ(chartMarks(rounds, TimeStep{TimeUnit::WEEK, 1}).size(), 1u);  // a Monday and Tuesday
  EXPECT_EQ(chartMarks(rounds, TimeStep{TimeUnit::MONTH, 1}).size(), 1u);
  EXPECT_TRUE(chartMarks({}, TimeStep{TimeUnit::DAY, 1}).empty());
}

TEST(SvgChartMarks, AHugeLogGivesFewMarksEachOfRealRounds) {
  const std::vector<ChartLearner> learners = bigClass(25, 480000);
  const TimeAxis axis =
      timeAxis(learners[0].rounds.front().ended, learners[24].rounds.back().ended);
  const TimeStep slot = markStep(axis, learners.size());
  std::size_t allMarks = 0;
  for (const ChartLearner& learner : learners) {
    const std::vector<ChartMark> marks = chartMarks(learner.rounds, slot);
    allMarks += marks.size();
    EXPECT_LE(marks.size(), 150u) << learner.name;  // a slot at least six pixels wide
    std::size_t next = 0;
    for (const ChartMark& mark : marks) {
      ASSERT_EQ(mark.first, next) << learner.name;  // every round in one mark, in order
      next += mark.count;
      std::vector<std::int32_t> percents;
      for (std::size_t i = mark.first; i < mark.first + mark.count; ++i) {
        percents.push_back(learner.rounds[i].percent);
        EXPECT_EQ(stepIndex(learner.rounds[i].ended, slot),
                  stepIndex(learner.rounds[mark.first].ended, slot));
      }
      std::sort(percents.begin(), percents.end());
      EXPECT_EQ(mark.lowest, percents.front());
      EXPECT_EQ(mark.lowerQuartile, percents[(percents.size() + 3) / 4 - 1]);
      EXPECT_EQ(mark.median, percents[(percents.size() + 1) / 2 - 1]);
      EXPECT_EQ(mark.upperQuartile, percents[percents.size() - percents.size() / 4 - 1]);
      EXPECT_EQ(mark.highest, percents.back());
    }
    EXPECT_EQ(next, learner.rounds.size());
  }
  EXPECT_GT(allMarks, 1000u);
  EXPECT_LT(allMarks, 5000u);
}

TEST(SvgChartAxis, LabelsAtCalendarStepsEachDistinctAndEvenlyStepped) {
  struct Case {
    const char* span;
    std::int64_t earliest;
    std::int64_t latest;
    std::vector<std::string> labels;  // each tick's text, and its date after a blank if it has one
  };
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
       INT64_MIN,
       INT64_MAX,
       {"0000", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000"}},
  };
  for (const Case& c : cases) {
    const TimeAxis axis = timeAxis(c.earliest, c.latest);
    std::vector<std::string> labels;
    std::transform(axis.ticks.begin(), axis.ticks.end(), std::back_inserter(labels),
                   [](const TimeTick& tick) {
                     return tick.date.empty() ? tick.text : tick.text + " " + tick.date;
                   });
    EXPECT_EQ(labels, c.labels) << c.span;
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size()) << c.span;
    if (c.earliest > INT64_MIN) {
      EXPECT_LT(axis.from, c.earliest) << c.span;  // no round on an axis
      EXPECT_GT(axis.to, c.latest) << c.span;
    }
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
      const std::int64_t key = axis.ticks[i].key;
      EXPECT_TRUE(axis.from <= key && key <= axis.to) << c.span << " " << labels[i];
      const std::int64_t index = stepIndex(key, axis.step);
      EXPECT_EQ(stepStart(index, axis.step), key) << c.span << " " << labels[i];
      if (i > 0) {  // one step from the tick before
        EXPECT_EQ(index, stepIndex(axis.ticks[i - 1].key, axis.step) + 1) << c.span;
      }
    }
  }
}

TEST(SvgChartDocument, StaysSmallForAHugeLogAndForManyLearners) {
  const std::string big = chartOf(bigClass(25, 480000));
  EXPECT_LT(big.size(), 300u * 1000) << "480,000 rounds of 25 learners";
  EXPECT_LE(std::stoi(attribute(big, "width")), 1000);

  // The most marks the chart draws: every slot of every learner taken, with rounds of every
  // percent in it.
  const std::string full = chartOf(bigClass(CHART_LEARNERS, 1000000));
  EXPECT_LT(full.size(), 1000u * 1000) << "1,000,000 rounds of " << CHART_LEARNERS << " learners";

  const std::string many = chartOf(bigClass(5000, 50000));
  EXPECT_LT(many.size(), 1000u * 1000) << "5000 learners";
  EXPECT_NE(many.find("Shows the first 100 of 5000 learners by name."), std::string::npos);
}

TEST(SvgChartDocument, ARoundIsDrawnWhereItsTimeAndPercentAre) {
  // One round: in the middle of the plot (840 pixels from x = 70), and at 50% halfway between
  // 100% at y = 60 and 0% at y = 400.
  const std::int64_t moment = keyOf(2004, 3, 1, 9, 0, 0);
  std::string svg = chartOf({{"Ann", {{moment, 50}}}});
  EXPECT_EQ(attribute(svg, "d", svg.find("class=\"d c0\"")), "M490 230h0");
  // Two rounds two minutes apart: the axis spans them and 30 seconds on either side, 180 seconds
  // over 840 pixels; and the line through both.
  svg = chartOf({{"Ann", {{moment, 100}, {moment + 120, 0}}}});
  EXPECT_EQ(attribute(svg, "d", svg.find("class=\"d c0\"")), "M210 60h0M770 400h0");
  EXPECT_EQ(attribute(svg, "d", svg.find("class=\"j c0\"")), "M210 60L770 400");
  EXPECT_NE(svg.find(std::string(OUTPUT_MARK)), std::string::npos);
}

TEST(SvgChartDocument, RoundsOfLearnersAtOneMomentStandApart) {
  const std::int64_t moment = keyOf(2004, 3, 1, 9, 0, 0);
  const std::vector<ChartLearner> learners = {{"Ann", {{moment, 80}}}, {"Bo", {{moment, 80}}}};
  const std::string svg = chartOf(learners);
  const std::string ann = attribute(svg, "d", svg.find("class=\"d c0\""));
  const std::string bo = attribute(svg, "d", svg.find("class=\"d c1\""));
  ASSERT_FALSE(ann.empty());
  EXPECT_NE(ann.substr(0, ann.find(' ')), bo.substr(0, bo.find(' ')));  // the x of each dot
  EXPECT_EQ(ann.substr(ann.find(' ')), bo.substr(bo.find(' ')));        // the same y
  EXPECT_NE(svg.find("Each dot is one round"), std::string::npos);
}

TEST(SvgChartDocument, SaysWhatAMarkOfSeveralRoundsMeans) {
  const std::int64_t start = keyOf(2026, 11, 2, 10, 0, 0);
  std::vector<ChartLearner> learners = {{"Zo\xC3\xAB", {}}};
  for (int day = 0; day < 42; ++day) {
    learners[0].rounds.push_back(ChartRound{start + std::int64_t{day} * 86400, 90});
    learners[0].rounds.push_back(ChartRound{start + std::int64_t{day} * 86400 + 60, 100});
  }
  const std::string svg = chartOf(learners);
  EXPECT_NE(svg.find("A mark holds one learner\u2019s rounds within the same 12 hours: a thin bar"),
            std::string::npos);
}

TEST(SvgChartDocument, NoRoundsStillMakeADocument) {
  for (const std::vector<ChartLearner>& learners :
       {std::vector<ChartLearner>{}, std::vector<ChartLearner>{{"Ann", {}}}}) {
    const std::string svg = chartOf(learners);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  }
}

}  // namespace
