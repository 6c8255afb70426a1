#include "drill/records_log.h"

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
  std::fprintf(file_, LOG_HEADING, PUBLISHER_HOST, learnerName, endText, startText, elapsedSeconds,
               PROBLEMS_PER_ROUND);
}

void RecordsLog::logResults(std::int32_t score, std::int32_t percent, const char* gradeText) {
  if (usable()) {
    std::fprintf(file_, LOG_RESULTS_LINE, score, PROBLEMS_PER_ROUND, percent, gradeText);
  }
}

void RecordsLog::logRating(std::int32_t performance) {
  if (usable()) std::fprintf(file_, LOG_RATING_LINE, performance);
  close();
}

void RecordsLog::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}
