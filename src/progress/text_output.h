// velkor-progress's text: by default a table, one row per learner, and with --csv one row per
// round, for spreadsheets; and the figures of a learner that the table and the report show.
#ifndef VELKOR_PROGRESS_TEXT_OUTPUT_H_
#define VELKOR_PROGRESS_TEXT_OUTPUT_H_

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

// The figures of `rounds`, one learner's rounds in the order they ended; at least one.
LearnerSummary summarize(const std::vector<const Round*>& rounds);

// `value` as "%.1f" writes it, or "%+.1f" if `withSign`.
std::string oneDecimal(double value, bool withSign = false);

// Prints one row per learner, ordered by name, under a heading row: rounds, the dates of the
// first and the last round, mean and best percent, the last grade and the trend. The name comes
// last, so a name of any length leaves the columns aligned; it is shown printable.
void printTable(std::FILE* out, const RoundList& list);

// A learner's name as its CSV field: quoted as RFC 4180 needs, and with an apostrophe before a
// name that begins with '=', '+', '-', '@', a tab or a carriage return, which a spreadsheet would
// otherwise take for a formula.
std::string csvLearnerField(std::string_view name);

// Writes a header row and a row for every round of `list`: the learner, the end in ISO 8601 local
// time, the elapsed seconds as a plain integer, then score, percent, grade and performance.
void writeCsv(std::FILE* out, const RoundList& list);

#endif  // VELKOR_PROGRESS_TEXT_OUTPUT_H_
