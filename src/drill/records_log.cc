/*
 * Appends one round's block to the records log through a stream that buffers in this object's own
 * buffer, so the block reaches the file when close runs. Heading, results and rating come in that
 * order: the heading opens the file, the rating closes it, and the first failure's errno is kept.
 */
#include "drill/records_log.h"

#include <cerrno>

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
  if (file_ == nullptr) {
    failed(errno);
    return;
  }
  // Set before any write: full buffering in buffer_ holds the whole block until fclose.
  if (std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_) != 0) {
    failed(errno);
    // Closing here leaves file_ null, so the later writes are skipped.
    close();
    return;
  }
  if (std::fprintf(file_, LOG_HEADING, PUBLISHER_HOST, learnerName, endText, startText,
                   elapsedSeconds, PROBLEMS_PER_ROUND) < 0) {
    failed(errno);
  }
}

void RecordsLog::logResults(std::int32_t score, std::int32_t percent, const char* gradeText) {
  if (usable() &&
      std::fprintf(file_, LOG_RESULTS_LINE, score, PROBLEMS_PER_ROUND, percent, gradeText) < 0) {
    failed(errno);
  }
}

void RecordsLog::logRating(std::int32_t performance) {
  if (usable() && std::fprintf(file_, LOG_RATING_LINE, performance) < 0) failed(errno);
  close();
}

void RecordsLog::failed(int errorNumber) {
  // A failure that left errno alone is named as an input/output error.
  if (error_ == 0) error_ = errorNumber != 0 ? errorNumber : EIO;
}

void RecordsLog::close() {
  // Closing writes the block: where the file cannot take it, this is the call that fails.
  if (file_ != nullptr && std::fclose(file_) != 0) failed(errno);
  // Null afterwards, so the destructor's call does nothing more.
  file_ = nullptr;
}
