// A learner's figures: the count, the ends, the mean and the trend of the rounds, who needs help,
// the minutes practised and the rounds a week.
#include "progress/learner_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "progress_fixtures.h"

namespace {

TEST(LearnerSummary, TrendComparesTheLastRoundsWithTheFirst) {
  struct Case {
    std::vector<std::int32_t> percents;  // in the order the rounds ended
    bool hasTrend;
    double trend;
    double mean;
  };
  const std::vector<Case> cases = {
      {{50}, false, 0, 50},
      {{20, 100}, true, 80, 60},                     // one round at each end
      {{100, 20, 50}, true, -50, 170 / 3.0},         // the middle one left out
      {{10, 20, 30, 40, 50, 60, 70}, true, 40, 40},  // three at each end
      {{0, 0, 0, 0, 0, 100, 100, 100, 100, 100}, true, 100, 50},
      {{0, 0, 0, 0, 0, 90, 90, 90, 100, 100, 100, 100, 100}, true, 100, 770 / 13.0},
      {{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 10}, true, -66, 560 / 12.0},
      {{0, 0, 0, 100, 100, 100}, true, 100, 50},
      {{10, 20, 20, 30, 60, 60}, true, 100 / 3.0, 200 / 6.0},  // not a whole number: +33.3
  };
  for (const Case& c : cases) {
    std::vector<Round> rounds;
    for (std::size_t i = 0; i < c.percents.size(); ++i) {
      const Day day{Days{static_cast<std::int64_t>(i)}};
      rounds.push_back(Round{day, std::chrono::seconds{45}, 0, 0, 0,
                             static_cast<std::uint8_t>(c.percents[i]), Grade::F});
    }
    std::vector<const Round*> pointers(rounds.size());
    std::transform(rounds.begin(), rounds.end(), pointers.begin(),
                   [](const Round& round) { return &round; });
    const LearnerSummary summary = summarize(pointers);
    EXPECT_EQ(summary.rounds, c.percents.size());
    EXPECT_EQ(summary.hasTrend, c.hasTrend) << testing::PrintToString(c.percents);
    EXPECT_DOUBLE_EQ(summary.trend, c.trend) << testing::PrintToString(c.percents);
    EXPECT_DOUBLE_EQ(summary.meanPercent, c.mean) << testing::PrintToString(c.percents);
    EXPECT_EQ(summary.lastEnded, Day{Days{static_cast<std::int64_t>(c.percents.size() - 1)}});
  }
}

// The summary of rounds of `percents` and `seconds` each, one a day.
LearnerSummary summaryOfRounds(const std::vector<std::int32_t>& percents,
                               const std::vector<std::int64_t>& seconds) {
  std::vector<Round> rounds;
  for (std::size_t i = 0; i < percents.size(); ++i) {
    rounds.push_back(Round{Day{Days{static_cast<std::int64_t>(i)}},
                           std::chrono::seconds{seconds.empty() ? 45 : seconds[i]}, 0, 0, 0,
                           static_cast<std::uint8_t>(percents[i]), Grade::F});
  }
  std::vector<const Round*> pointers(rounds.size());
  std::transform(rounds.begin(), rounds.end(), pointers.begin(),
                 [](const Round& round) { return &round; });
  return summarize(pointers);
}

// `count` rounds of `percent` each.
std::vector<std::int32_t> percentsOf(std::size_t count, std::int32_t percent) {
  return std::vector<std::int32_t>(count, percent);
}

std::vector<std::int32_t> percentsJoined(std::vector<std::int32_t> first,
                                         const std::vector<std::int32_t>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

TEST(LearnerSummary, NeedsHelpBelowSixtyAndNotRisingOverTheLastTenRounds) {
  const std::vector<std::pair<std::vector<std::int32_t>, bool>> cases = {
      {percentsOf(4, 0), false},  // too few to tell
      {percentsOf(5, 0), true},
      {percentsOf(5, 60), false},
      {{0, 0, 0, 0, 100, 100, 100, 100, 100}, true},     // nine: the mean of all, 55.6
      {percentsOf(10, 60), false},                       // exactly 60 is not below
      {percentsJoined(percentsOf(9, 60), {50}), true},   // 59
      {percentsJoined({0}, percentsOf(10, 60)), false},  // only the last ten count
      {percentsJoined({100}, percentsOf(10, 50)), true},
      {percentsJoined(percentsOf(9, 0), percentsOf(10, 50)), true},  // nineteen: nothing to compare
      {percentsJoined(percentsOf(10, 40), percentsOf(10, 50)), false},  // twenty, rising
      {percentsJoined(percentsOf(10, 50), percentsOf(10, 50)), true},   // level
      {percentsJoined(percentsOf(10, 60), percentsOf(10, 50)), true},   // falling
      {percentsJoined(percentsOf(10, 50), percentsJoined(percentsOf(9, 50), {60})),
       false},                                                          // 51 over 50
      {percentsJoined(percentsOf(10, 40), percentsOf(10, 60)), false},  // rising to 60
      {percentsJoined({0}, percentsJoined(percentsOf(10, 50), percentsOf(10, 50))),
       true},  // the ten just before
      {percentsJoined({100}, percentsJoined(percentsOf(10, 50), percentsOf(10, 50))), true},
  };
  for (const auto& [percents, needsHelp] : cases) {
    EXPECT_EQ(summaryOfRounds(percents, {}).needsHelp, needsHelp)
        << testing::PrintToString(percents);
  }
}

TEST(LearnerSummary, MinutesTakeEachRoundAsZeroToThirtyMinutes) {
  const std::vector<std::int32_t> three = percentsOf(3, 50);
  EXPECT_EQ(summaryOfRounds(three, {1800, 1860, -5}).practised, std::chrono::seconds{3600});
  EXPECT_EQ(summaryOfRounds(three, {45, 45, 45}).practised, std::chrono::seconds{135});
  EXPECT_EQ(summaryOfRounds(three, {0, 0, 1799}).practised, std::chrono::seconds{1799});
  const std::vector<std::pair<std::int64_t, std::int64_t>> minutes = {
      {0, 0}, {29, 0}, {30, 1}, {89, 1}, {90, 2}, {135, 2}, {3600, 60}};
  for (const auto& [seconds, whole] : minutes) {
    EXPECT_EQ(wholeMinutes(std::chrono::seconds{seconds}), whole) << seconds;
  }
}

TEST(LearnerSummary, RoundsAWeekOverTheDaysShownAtLeastAWeek) {
  const RoundList list = listOf({roundOf("Ann", 5, "Mon Mar 01 23:59:59 2004") +
                                 roundOf("Bo", 5, "Sun Mar 28 00:00:00 2004")});
  const Day march31 = daysFromCivil(2004, 3, 31);
  EXPECT_EQ(daysShown(list, march31), Days{28});
  EXPECT_EQ(daysShown(listOf({roundOf("Ann", 5, "Mon Mar 01 23:59:59 2004")}), march31), Days{1});
  // With a period, its days count, whether practised or not: to its last day, or to today where
  // that comes first.
  RoundList inPeriod = list;
  inPeriod.period.first = daysFromCivil(2004, 2, 16);
  EXPECT_EQ(daysShown(inPeriod, march31), Days{45});
  EXPECT_EQ(daysShown(inPeriod, daysFromCivil(2004, 3, 20)), Days{42});  // a clock set back
  inPeriod.period.last = daysFromCivil(2004, 4, 30);
  EXPECT_EQ(daysShown(inPeriod, march31), Days{45});
  inPeriod.period.first.reset();
  EXPECT_EQ(daysShown(inPeriod, march31), Days{31});
  EXPECT_EQ(daysShown(inPeriod, daysFromCivil(2004, 3, 20)), Days{28});  // a clock set back
  const LearnerSummary twelve = summaryOfRounds(percentsOf(12, 50), {});
  const std::vector<std::pair<std::int64_t, double>> cases = {{1, 12},   {6, 12}, {7, 12},
                                                              {8, 10.5}, {14, 6}, {28, 3}};
  for (const auto& [days, perWeek] : cases) {
    EXPECT_DOUBLE_EQ(roundsPerWeek(twelve, Days{days}), perWeek) << days;
  }
}

// Figures as printf's "%.1f" and "%+.1f" write them, rounded from the exact value: near and on
// halfway points (0.25 and 0.75 are exact, 0.05 and 0.35 are not), means of whole percents,
// signs, zeros of either sign, and values too large or not numbers at all.
TEST(OneDecimal, AsPrintfWritesIt) {
  std::vector<double> values = {0,       -0.0,        0.05,         0.15,     0.25,
                                0.35,    0.75,        -0.25,        -0.04,    -0.05,
                                99.95,   99.949999,   99.950001,    100,      1e9 / 10 - 0.05,
                                1e8,     12345678.95, 1e9,          1.5e300,  -1.5e300,
                                1.0 / 3, 2.0 / 3,     0.0499999999, 0.0500001};
  for (int count = 1; count <= 60; ++count) {
    for (int sum = 0; sum <= 100 * count; sum += 1 + count / 7) {
      values.push_back(static_cast<double>(sum) / count);
      values.push_back(-static_cast<double>(sum) / count);
    }
  }
  std::mt19937_64 draw(11);  // NOLINT(cert-msc51-cpp): the same values every run
  for (int i = 0; i < 20000; ++i) {
    const double tenths = static_cast<double>(draw() % 20000000) - 10000000;
    values.push_back(tenths / 10 + 0.05 * static_cast<double>(draw() % 3));
    values.push_back(std::ldexp(static_cast<double>(draw() % 1000000), -static_cast<int>(i % 40)));
  }
  for (const double value : values) {
    char plain[400];
    char sign[400];
    std::snprintf(plain, sizeof plain, "%.1f", value);
    std::snprintf(sign, sizeof sign, "%+.1f", value);
    EXPECT_EQ(oneDecimal(value), plain) << value;
    EXPECT_EQ(oneDecimal(value, true), sign) << value;
  }
  EXPECT_EQ(oneDecimal(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(oneDecimal(std::nan("")), "nan");
}

}  // namespace
