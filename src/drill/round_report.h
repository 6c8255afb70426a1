// The report at the end of a round: elapsed time, score, grade and timed performance, printed on
// the console and appended to the records log.
#ifndef VELKOR_DRILL_ROUND_REPORT_H_
#define VELKOR_DRILL_ROUND_REPORT_H_

#include <cstdint>
#include <cstdio>

#include "drill/clock.h"
#include "records/grades.h"
#include "records/records_format.h"

// The figures of one finished round.
struct RoundResult {
  std::int32_t score;
  std::int32_t percent;  // score * 100 / PROBLEMS_PER_ROUND
  char gradeText[GRADE_TEXT_SIZE];
  ClockValue startTime;
  ClockValue endTime;
  double elapsedSeconds;     // endTime - startTime; negative if the clock was set back
  std::int32_t performance;  // score * percent / max(elapsedSeconds, 1), truncated
};

// Works out the figures of a round with `score` right answers.
RoundResult computeRoundResult(std::int32_t score, ClockValue startTime, ClockValue endTime);

// Prints the report of a finished round to `out` and appends its block to the log at `recordsPath`.
// If the block cannot be appended whole, one line on `err` says so and why, once all of the
// report has gone out of `out`.
void printRoundReport(std::FILE* out, std::FILE* err, const char* recordsPath,
                      const char* learnerName, std::int32_t score, ClockValue startTime,
                      ClockValue endTime);

#endif  // VELKOR_DRILL_ROUND_REPORT_H_
