// velkor-progress --csv: one row per round, for spreadsheets, in the order the rounds ended,
// under the header row that names the columns.
#ifndef VELKOR_PROGRESS_CSV_OUTPUT_H_
#define VELKOR_PROGRESS_CSV_OUTPUT_H_

#include <cstdio>
#include <string>
#include <string_view>

#include "progress/round_list.h"

// The first row, naming the columns.
constexpr const char* CSV_HEADER =
    "learner,ended,elapsed_seconds,score,percent,grade,performance\n";

// A learner's name as its CSV field: as written, quoted as RFC 4180 needs, and with an apostrophe
// before a name that begins with '=', '+', '-', '@', a tab or a carriage return, which a
// spreadsheet would otherwise take for a formula.
std::string csvLearnerField(std::string_view name);

// Writes the header and a row for every round of `list`: the learner, the end as ISO 8601 local
// time, the elapsed seconds as a plain integer, then score, percent, grade and performance.
void writeCsv(std::FILE* out, const RoundList& list);

#endif  // VELKOR_PROGRESS_CSV_OUTPUT_H_
