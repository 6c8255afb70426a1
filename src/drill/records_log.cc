#include "drill/records_log.h"

#include "drill/round_report.h"
#include "platform/platform.h"

void RecordsLog::logHeading(const char* learnerName, ClockValue startTime, ClockValue endTime,
                            double elapsedSeconds) {
  char startText[CLOCK_TEXT_SIZE];
  char endText[CLOCK_TEXT_SIZE];
  formatClockText(startTime, startText);
  formatClockText(endTime, endText);
  logHeading(learnerName, startText, endText, elapsedSeconds);
}

void RecordsLog::logHeading(const char* learnerName, const char* startText, const char* endText,
                            double elapsedSeconds) {
  file_ = openForAppend(path_);
  if (file_ != nullptr && std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_) != 0) close();
  if (!usable()) return;
  std::fprintf(file_,
               ROUND_SEPARATOR_LINE
               "Test results for %s:\n"
               "Ending time:    %s"
               "Starting time:  %s"
               "Elapsed time:   %g seconds.\n"
               "%d problems, add/subtract mixed numbers\n"
               "Problems/answers mixed numbers in lowest terms\n"
               "Operands = 1-10 / 1-15, answers are always positive\n",
               learnerName, endText, startText, elapsedSeconds, PROBLEMS_PER_ROUND);
}

void RecordsLog::logResults(std::int32_t score, std::int32_t percent, const char* gradeText) {
  if (!usable()) return;
  std::fprintf(file_, "Results: %d right out of %d, grade %d%% / %s\n", score, PROBLEMS_PER_ROUND,
               percent, gradeText);
}

void RecordsLog::logRating(std::int32_t performance) {
  if (usable()) std::fprintf(file_, "Time/performance rating: %d\n", performance);
  close();
}

void RecordsLog::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}
