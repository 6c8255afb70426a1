// velkor-progress's text: by default a table, one row per learner, and with --csv one row per
// round, for spreadsheets.
#ifndef VELKOR_PROGRESS_TEXT_OUTPUT_H_
#define VELKOR_PROGRESS_TEXT_OUTPUT_H_

#include <cstdio>
#include <string>
#include <string_view>

#include "progress/round_list.h"

// Prints one row per learner, ordered by name, under a heading row: rounds, the dates of the
// first and the last round, mean and best percent, the last grade and the trend. The name comes
// last, so a name of any length leaves the columns aligned; it is shown printable. A learner
// without rounds has 0 of them and the mark NO_ROUNDS_YET after the name.
void printTable(std::FILE* out, const RoundList& list);

// A learner's name as its CSV field: quoted as RFC 4180 needs, and with an apostrophe before a
// name that begins with '=', '+', '-', '@', a tab or a carriage return, which a spreadsheet would
// otherwise take for a formula.
std::string csvLearnerField(std::string_view name);

// Writes a header row and a row for every round of `list`: the learner, the end in ISO 8601 local
// time, the elapsed seconds as a plain integer, then score, percent, grade and performance.
void writeCsv(std::FILE* out, const RoundList& list);

#endif  // VELKOR_PROGRESS_TEXT_OUTPUT_H_
