#include "drill/round_report.h"

#include <algorithm>
#include <iterator>

#include "drill/records_log.h"

char* gradeLabel(std::int32_t percent, char (&buffer)[GRADE_TEXT_SIZE]) {
  struct Grade {
    std::int32_t lowest;
    const char* label;
  };
  static const Grade GRADES[] = {{98, "A+"}, {90, "A"}, {88, "B+"}, {80, "B"},
                                 {78, "C+"}, {70, "C"}, {68, "D+"}, {60, "D"}};
  const Grade* const grade =
      std::find_if(std::begin(GRADES), std::end(GRADES),
                   [percent](const Grade& g) { return percent >= g.lowest; });
  std::snprintf(buffer, sizeof buffer, "%s", grade != std::end(GRADES) ? grade->label : "F");
  return buffer;
}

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

  std::fprintf(out,
               ROUND_SEPARATOR_LINE
               "Test results for %s:\n"
               "Ending time:    %s"
               "Starting time:  %s"
               "Elapsed time:   %lg seconds.\n\n"
               "Test description: %d problems, add/subtract mixed numbers\n"
               "Numerators 1-10, denominators 1-15, Answers are always positive\n",
               learnerName, endText, startText, result.elapsedSeconds, PROBLEMS_PER_ROUND);
  log.logHeading(learnerName, startText, endText, result.elapsedSeconds);

  std::fprintf(out, "You got %d right out of %d.  Grade is %d%% -- %s\n", result.score,
               PROBLEMS_PER_ROUND, result.percent, result.gradeText);
  log.logResults(result.score, result.percent, result.gradeText);

  std::fprintf(out, "Timed performance score is %d\n", result.performance);
  log.logRating(result.performance);
}
