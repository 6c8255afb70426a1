// velkor-progress's text: by default a table, one row per learner, and with --csv one row per
// round, for spreadsheets.
#ifndef VELKOR_PROGRESS_TEXT_OUTPUT_H_
#define VELKOR_PROGRESS_TEXT_OUTPUT_H_

#include <cstdio>
#include <string>
#include <string_view>

#include "progress/learner_figures.h"
#include "progress/round_list.h"

// The display columns of a name in the table; a longer one is shortened to them.
constexpr std::size_t TABLE_NAME_COLUMNS = 20;
// The columns of a row of the table that a name of TABLE_NAME_COLUMNS leaves for marks on an
// 80-column terminal: room for "needs help" and the blanks before it.
constexpr std::size_t TABLE_MARK_COLUMNS = 12;
static_assert(TABLE_MARK_COLUMNS >= 2 + NEEDS_HELP.size(),
              "the mark after a name fits the columns left for it");

// Prints one row per learner, ordered by name, under a heading row: rounds, the date of the last
// round, mean and best percent, the last grade and the trend, then the name, shown printable and
// shortened to TABLE_NAME_COLUMNS, followed by "needs help" for a learner who needs help. With up
// to 999,999 rounds a row takes at most 80 - TABLE_MARK_COLUMNS columns of a terminal before the
// mark. A learner without rounds, whom a class list or --learner chose, has 0 rounds and
// NO_ROUNDS_YET where the other figures stand.
void printTable(std::FILE* out, const RoundList& list);

// A learner's name as its CSV field: quoted as RFC 4180 needs, and with an apostrophe before a
// name that begins with '=', '+', '-', '@', a tab or a carriage return, which a spreadsheet would
// otherwise take for a formula.
std::string csvLearnerField(std::string_view name);

// Writes a header row and a row for every round of `list`: the learner, the end in ISO 8601 local
// time, the elapsed seconds as a plain integer, then score, percent, grade and performance.
void writeCsv(std::FILE* out, const RoundList& list);

#endif  // VELKOR_PROGRESS_TEXT_OUTPUT_H_
