// A learner's figures: the count, the ends, the mean and the trend of the rounds.
#include "progress/learner_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
      rounds.push_back(Round{day, std::chrono::seconds{45}, "F", 0, 0, c.percents[i], 0});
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

}  // namespace
