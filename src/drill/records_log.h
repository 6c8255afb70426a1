// The records log: one block of ten lines per finished round, appended to records.txt.
// A block is kept in the stream's own buffer and reaches the file in a single append when the log
// is closed (on Windows, whose C runtime may write a text-mode block in pieces, under a lock that
// openForAppend takes), so blocks of learners practising side by side never interleave.
#ifndef VELKOR_DRILL_RECORDS_LOG_H_
#define VELKOR_DRILL_RECORDS_LOG_H_

#include <cstdint>
#include <cstdio>

#include "drill/clock.h"
#include "records/records_format.h"

// Holds the log file of one round, from logHeading to logRating. The three operations are called
// once each, in order; a file that cannot be opened or written is not logged, and error() then
// says why.
class RecordsLog {
 public:
  // `path` must outlive this object.
  explicit RecordsLog(const char* path = RECORDS_FILE_NAME) : path_(path) {}
  ~RecordsLog() { close(); }
  RecordsLog(const RecordsLog&) = delete;
  RecordsLog& operator=(const RecordsLog&) = delete;

  // Opens the file for appending and writes the block's heading, LOG_HEADING: separator, name,
  // times, description.
  void logHeading(const char* learnerName, ClockValue startTime, ClockValue endTime,
                  double elapsedSeconds);
  // The same, with the clock texts already written by formatClockText.
  void logHeading(const char* learnerName, const char* startText, const char* endText,
                  double elapsedSeconds);
  // Writes the results line: score, percentage and grade.
  void logResults(std::int32_t score, std::int32_t percent, const char* gradeText);
  // Writes the rating line, the block's last, and closes the file.
  void logRating(std::int32_t performance);

  // After logRating: 0 if the block was appended whole, else the errno of the first call that
  // failed to open or write the file (as std::strerror names it).
  int error() const { return error_; }

 private:
  bool usable() const { return file_ != nullptr && std::ferror(file_) == 0; }
  // Keeps `errorNumber` (errno just after a call failed) as the reason, unless one is kept already.
  void failed(int errorNumber);
  void close();

  const char* path_;
  std::FILE* file_ = nullptr;
  int error_ = 0;
  char buffer_[2048] = {};  // a whole block, at most about 700 bytes
};

#endif  // VELKOR_DRILL_RECORDS_LOG_H_
