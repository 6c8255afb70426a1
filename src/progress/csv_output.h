// velkor-progress --csv: one row per round, for spreadsheets, in the order the rounds ended,
// with the header row that names the columns.
#ifndef VELKOR_PROGRESS_CSV_OUTPUT_H_
#define VELKOR_PROGRESS_CSV_OUTPUT_H_

#include <string>

#include "progress/records_reader.h"

// The first row, naming the columns of appendCsvRow.
constexpr const char* CSV_HEADER =
    "learner,ended,elapsed_seconds,score,percent,grade,performance\n";

// Appends one round to `out`: the name as written (quoted as RFC 4180 needs), the end as ISO 8601
// local time, the elapsed seconds as a plain integer, then score, percent, grade and performance.
void appendCsvRow(std::string& out, const RoundRecord& round);

#endif  // VELKOR_PROGRESS_CSV_OUTPUT_H_
