/*
 * Tests summarize and printTable. The first test builds rounds a day apart from lists of percents
 * and checks the count, mean, trend and last end. The others build a RoundList with listOf and
 * compare printTable's captured text against whole expected rows.
 */
#include "progress/progress_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress_fixtures.h"
#include "support/capture.h"

namespace {

TEST(LearnerSummary, TrendComparesTheLastRoundsWithTheFirst) {
  struct Case {
    std::vector<std::int32_t> percents;  // in the order the rounds ended
    bool hasTrend;
    double trend;
    double mean;
  };
  // The expected trends are the mean of the last k rounds less the mean of the first k, where k is
  // the smaller of 5 and half the count rounded down. For twelve rounds k is 5, so
  // (30+20+10+0+10)/5 − (100+90+80+70+60)/5 = 14 − 80 = −66. For three rounds k is 1, which is why
  // the middle round is left out.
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
      rounds.push_back(
          Round{static_cast<std::int64_t>(i) * 86400, 45, "F", 0, 0, c.percents[i], 0});
    }
    std::vector<const Round*> pointers;
    // Pointers are taken only once rounds is full, because a push_back could move its elements and
    // leave earlier pointers dangling.
    for (const Round& round : rounds) pointers.push_back(&round);
    const LearnerSummary summary = summarize(pointers);
    EXPECT_EQ(summary.rounds, c.percents.size());
    EXPECT_EQ(summary.hasTrend, c.hasTrend) << testing::PrintToString(c.percents);
    EXPECT_DOUBLE_EQ(summary.trend, c.trend) << testing::PrintToString(c.percents);
    EXPECT_DOUBLE_EQ(summary.meanPercent, c.mean) << testing::PrintToString(c.percents);
    EXPECT_EQ(summary.lastEnded, static_cast<std::int64_t>(c.percents.size() - 1) * 86400);
  }
}

std::string tableOf(const RoundList& list) {
  Capture out;
  printTable(out.stream(), list);
  return out.text();
}

TEST(ProgressTable, OneAlignedRowPerLearnerByName) {
  const RoundList list = listOf({roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004") +
                                 roundOf("Bo, \x1b[31m", 10, "Tue Mar 02 10:00:00 2004") +
                                 roundOf("Ann", 9, "Wed Mar 03 11:00:00 2004") +
                                 roundOf("Ann", 8, "Thu Mar 04 12:00:00 2004") +
                                 roundOf("Cy", 6, "Fri Mar 05 12:00:00 2004") +
                                 roundOf("Cy", 4, "Sat Mar 06 12:00:00 2004") +
                                 roundOf("Cy", 7, "Sun Mar 07 12:00:00 2004")});
  // Ann's 50, 90 and 80 give a mean of 73.3 and a trend of 80 − 50 = +30.0. Bo has a single round
  // and so no trend. The escape byte in Bo's name is printed as the four characters \x1B.
  EXPECT_EQ(tableOf(list),
            "rounds       first        last  mean %  best %  last grade  trend  learner\n"
            "     3  2004-03-01  2004-03-04    73.3      90           B  +30.0  Ann\n"
            "     1  2004-03-02  2004-03-02   100.0     100          A+         Bo, \\x1B[31m\n"
            "     3  2004-03-05  2004-03-07    56.7      70           C  +10.0  Cy\n");
}

TEST(ProgressTable, FitsAnEightyColumnTerminalWithATenCharacterName) {
  const RoundList list = listOf({roundOf("Maximilian", 0, "Mon Mar 01 09:15:45 2004") +
                                 roundOf("Maximilian", 10, "Mon Mar 01 09:20:45 2004")});
  const std::string table = tableOf(list);
  // Scores of 0 and then 10 give a trend of +100.0, the widest a difference of percents can print.
  // With a ten-character name, this row is the widest case checked against 80 columns.
  EXPECT_EQ(table.substr(table.find('\n') + 1),
            "     2  2004-03-01  2004-03-01    50.0     100          A+  +100.0  Maximilian\n");
  for (std::size_t at = 0, end; (end = table.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 80u) << table.substr(at, end - at);
  }
}

}  // namespace
