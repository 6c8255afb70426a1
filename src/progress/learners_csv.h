// velkor-progress --csv=learners: one CSV row per learner with every figure the class report
// shows, for spreadsheets.
#ifndef VELKOR_PROGRESS_LEARNERS_CSV_H_
#define VELKOR_PROGRESS_LEARNERS_CSV_H_

#include <cstdio>

#include "progress/round_list.h"
#include "records/times.h"

// Writes a header row and a row for every learner of `list`, which holds at least one round, by
// name: the learner's name quoted as the per-round CSV quotes it, the rounds, the dates of the
// first and the last round, the days since the last one on the day of `madeAt`, mean and best
// percent, the last grade, the trend (empty with fewer than two rounds), the minutes practised,
// the rounds a week over the days the list covers, and "yes" or "no" for needs help and for idle.
void writeLearnersCsv(std::FILE* out, const RoundList& list, WallTime madeAt);

#endif  // VELKOR_PROGRESS_LEARNERS_CSV_H_
