// velkor-progress --csv: one row per round, for spreadsheets.
#ifndef VELKOR_PROGRESS_CSV_OUTPUT_H_
#define VELKOR_PROGRESS_CSV_OUTPUT_H_

#include <cstdio>

#include "progress/records_reader.h"

// The first row, naming the columns of writeCsvRow.
constexpr const char* CSV_HEADER =
    "learner,ended,elapsed_seconds,score,percent,grade,performance\n";

// Writes one round: the name as written (quoted as RFC 4180 needs), the end as ISO 8601 local
// time, the elapsed seconds as a plain integer, then score, percent, grade and performance.
void writeCsvRow(std::FILE* out, const RoundRecord& round);

#endif  // VELKOR_PROGRESS_CSV_OUTPUT_H_
