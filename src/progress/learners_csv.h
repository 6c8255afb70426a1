// velkor-progress --csv=learners: one CSV row per learner with every figure the class report
// shows, for spreadsheets.
#ifndef VELKOR_PROGRESS_LEARNERS_CSV_H_
#define VELKOR_PROGRESS_LEARNERS_CSV_H_

#include <cstdio>

#include "progress/round_list.h"
#include "records/times.h"

// Writes a header row and a row for every learner of `list`, in its order: the learner's name
// quoted as the per-round CSV quotes it, the rounds, the dates of the first and the last round,
// the days since the last one on the day of `madeAt`, mean and best percent, the last grade, the
// trend (empty with fewer than two rounds), the minutes practised, the rounds a week over the days
// the list covers, "yes" or "no" for needs help and for idle, and last "yes" or "no" for no
// rounds yet. A learner without rounds, whom a class list or --learner chose, has 0 rounds, the
// other figures and marks empty, and "yes" in the last column.
void writeLearnersCsv(std::FILE* out, const RoundList& list, WallTime madeAt);

#endif  // VELKOR_PROGRESS_LEARNERS_CSV_H_
