/*
 * Works out a finished round's figures and sends each part of the report to the console first,
 * then as the matching lines of the records log. The clock texts are formatted once, so both
 * copies agree.
 */
#include "drill/round_report.h"

#include <cstring>

#include "drill/records_log.h"

RoundResult computeRoundResult(std::int32_t score, ClockValue startTime, ClockValue endTime) {
  RoundResult result{};
  result.score = score;
  // Integer division: with ten problems, 7 right gives 70.
  result.percent = score * 100 / PROBLEMS_PER_ROUND;
  gradeLabel(result.percent, result.gradeText);
  result.startTime = startTime;
  result.endTime = endTime;
  // In floating point, so no pair of clock values can overflow.
  result.elapsedSeconds = static_cast<double>(endTime.time_since_epoch().count()) -
                          static_cast<double>(startTime.time_since_epoch().count());
  // At least 1, so a round under a second, or a clock set back, never divides by zero or turns the
  // result negative. For example, score 8 (80%) in 32 s gives 640 / 32 = 20, and in half a second
  // it gives 640.
  const double divisor = result.elapsedSeconds > 1.0 ? result.elapsedSeconds : 1.0;
  result.performance = static_cast<std::int32_t>(score * result.percent / divisor);
  return result;
}

void printRoundReport(std::FILE* out, std::FILE* err, const char* recordsPath,
                      const char* learnerName, std::int32_t score, ClockValue startTime,
                      ClockValue endTime) {
  const RoundResult result = computeRoundResult(score, startTime, endTime);
  char endText[CLOCK_TEXT_SIZE];
  char startText[CLOCK_TEXT_SIZE];
  formatClockText(endTime, endText);
  formatClockText(startTime, startText);
  RecordsLog log(recordsPath);

  std::fprintf(
      out,
      SEPARATOR_LINE NAME_LINE ENDING_LINE STARTING_LINE REPORT_ELAPSED_LINE REPORT_DESCRIPTION,
      PUBLISHER_HOST, learnerName, endText, startText, result.elapsedSeconds, PROBLEMS_PER_ROUND);
  log.logHeading(learnerName, startText, endText, result.elapsedSeconds);

  std::fprintf(out, REPORT_RESULTS_LINE, result.score, PROBLEMS_PER_ROUND, result.percent,
               result.gradeText);
  log.logResults(result.score, result.percent, result.gradeText);

  std::fprintf(out, REPORT_RATING_LINE, result.performance);
  log.logRating(result.performance);

  // Checked after logRating, whose closing of the file is the last step that can fail.
  if (log.error() != 0) {
    // After the report, where a console that shows both streams has it in view.
    std::fflush(out);
    std::fprintf(err, "velkor: could not add this round to %s: %s\n", RECORDS_FILE_NAME,
                 std::strerror(log.error()));
    std::fflush(err);
  }
}
