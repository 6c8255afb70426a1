#include "drill/round_report.h"

#include "drill/records_log.h"

RoundResult computeRoundResult(std::int32_t score, ClockValue startTime, ClockValue endTime) {
  RoundResult result{};
  result.score = score;
  result.percent = score * 100 / PROBLEMS_PER_ROUND;
  gradeLabel(result.percent, result.gradeText);
  result.startTime = startTime;
  result.endTime = endTime;
  // In floating point, so no pair of clock values can overflow.
  result.elapsedSeconds = static_cast<double>(endTime) - static_cast<double>(startTime);
  const double divisor = result.elapsedSeconds > 1.0 ? result.elapsedSeconds : 1.0;
  result.performance = static_cast<std::int32_t>(score * result.percent / divisor);
  return result;
}

void printRoundReport(std::FILE* out, const char* recordsPath, const char* learnerName,
                      std::int32_t score, ClockValue startTime, ClockValue endTime) {
  const RoundResult result = computeRoundResult(score, startTime, endTime);
  char endText[CLOCK_TEXT_SIZE];
  char startText[CLOCK_TEXT_SIZE];
  formatClockText(endTime, endText);
  formatClockText(startTime, startText);
  RecordsLog log(recordsPath);

  std::fputs(SEPARATOR_LINE, out);
  std::fprintf(out, NAME_LINE, learnerName);
  std::fprintf(out, ENDING_LINE, endText);
  std::fprintf(out, STARTING_LINE, startText);
  std::fprintf(out, REPORT_ELAPSED_LINE, result.elapsedSeconds);
  std::fprintf(out, REPORT_DESCRIPTION, PROBLEMS_PER_ROUND, NUMERATOR_MIN, NUMERATOR_MAX,
               DENOMINATOR_MIN, DENOMINATOR_MAX);
  log.logHeading(learnerName, startText, endText, result.elapsedSeconds);

  std::fprintf(out, REPORT_RESULTS_LINE, result.score, PROBLEMS_PER_ROUND, result.percent,
               result.gradeText);
  log.logResults(result.score, result.percent, result.gradeText);

  std::fprintf(out, REPORT_RATING_LINE, result.performance);
  log.logRating(result.performance);
}
