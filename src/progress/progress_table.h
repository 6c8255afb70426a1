// The figures of each learner over all rounds read, and the table of them that velkor-progress
// prints by default.
#ifndef VELKOR_PROGRESS_PROGRESS_TABLE_H_
#define VELKOR_PROGRESS_PROGRESS_TABLE_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "progress/round_list.h"

// Rounds at each end of a learner's history that the trend compares.
constexpr std::size_t TREND_ROUNDS = 5;

// The figures of one learner's rounds.
struct LearnerSummary {
  std::size_t rounds = 0;
  std::int64_t firstEnded = 0;  // Round::ended of the first and of the last round
  std::int64_t lastEnded = 0;
  double meanPercent = 0;
  std::int32_t bestPercent = 0;
  const char* lastGrade = "";
  // The mean percent of the last TREND_ROUNDS rounds minus that of the first TREND_ROUNDS; with
  // fewer than twice that many rounds each end takes half of them, so the two never overlap.
  bool hasTrend = false;  // false with fewer than two rounds
  double trend = 0;
};

// `value` with one decimal, as printf's "%.1f" writes it; with its sign always if `withSign`, as
// "%+.1f" writes it.
std::string oneDecimal(double value, bool withSign = false);

// The figures of `rounds`, one learner's rounds in the order they ended; at least one.
LearnerSummary summarize(const std::vector<const Round*>& rounds);

// Prints one row per learner, ordered by name, under a heading row: rounds, the dates of the
// first and the last round, mean and best percent, the last grade and the trend. The name comes
// last, so a name of any length leaves the other columns aligned; its control characters and
// bytes that are not UTF-8 are shown as "\xHH".
void printTable(std::FILE* out, const RoundList& list);

#endif  // VELKOR_PROGRESS_PROGRESS_TABLE_H_
