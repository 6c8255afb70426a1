// The figures of one learner's rounds that the table and the class report show: how many, when,
// the mean and the best percent, the last grade and the trend; and how a figure is written.
#ifndef VELKOR_PROGRESS_LEARNER_FIGURES_H_
#define VELKOR_PROGRESS_LEARNER_FIGURES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "progress/in_words.h"
#include "progress/round_list.h"
#include "records/times.h"

// Rounds at each end of a learner's history that the trend compares.
constexpr std::size_t TREND_ROUNDS = 5;
static_assert(hasWords(TREND_ROUNDS), "the usage text says TREND_ROUNDS in words");

// The figures of one learner's rounds.
struct LearnerSummary {
  std::size_t rounds = 0;
  WallTime firstEnded{};  // Round::ended of the first and of the last round
  WallTime lastEnded{};
  double meanPercent = 0;
  std::int32_t bestPercent = 0;
  const char* lastGrade = "";
  // The mean percent of the last TREND_ROUNDS rounds minus that of the first TREND_ROUNDS; with
  // fewer than twice that many rounds each end takes half of them, so the two never overlap.
  bool hasTrend = false;  // false with fewer than two rounds
  double trend = 0;
};

// The figures of `rounds`, one learner's rounds in the order they ended; at least one. The result
// points at the grade of the last round, which must outlive it.
LearnerSummary summarize(const std::vector<const Round*>& rounds);

// `value` as "%.1f" writes it, or "%+.1f" if `withSign`.
std::string oneDecimal(double value, bool withSign = false);

#endif  // VELKOR_PROGRESS_LEARNER_FIGURES_H_
