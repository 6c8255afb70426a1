// Times as the records log shows them ("Mon Mar 01 09:15:45 2004", local wall-clock time), read
// back into calendar fields that sort, and written again in ISO 8601 form.
#ifndef VELKOR_PROGRESS_LOG_TIME_H_
#define VELKOR_PROGRESS_LOG_TIME_H_

#include <cstdint>
#include <string_view>

#include "records/clock_text.h"

// Reads a clock text without its line break: weekday, month, two-digit day, hh:mm:ss and the year
// in four places (padded with blanks below 1000). False, leaving `time` unspecified, unless the
// text is exactly that form with a real date; the weekday is read but not checked against the
// date.
bool parseClockText(std::string_view text, LogTime& time);

// Reads clock texts one after another as parseClockText does, remembering the last date: the
// times of a log mostly fall on the same day as the one before, and then only the time of day
// needs reading.
class ClockTextReader {
 public:
  bool read(std::string_view text, LogTime& time);

 private:
  bool known_ = false;
  std::uint64_t dateText_[2] = {};  // the bytes of "Mon Mar 01 " and of the year, last read
  LogTime date_;                    // that date, at midnight
};

// The time `key` seconds after 1970-01-01 00:00:00 on the same wall clock (no leap seconds).
LogTime logTimeFromKey(std::int64_t key);

// Room for "2004-03-01T09:15:45" and its terminator.
constexpr int ISO_TIME_SIZE = 20;
// Room for "2004-03-01" and its terminator.
constexpr int ISO_DATE_SIZE = 11;

// Writes `time` as "YYYY-MM-DDThh:mm:ss".
void formatIsoTime(const LogTime& time, char (&text)[ISO_TIME_SIZE]);
// Writes the date of `time` as "YYYY-MM-DD".
void formatIsoDate(const LogTime& time, char (&text)[ISO_DATE_SIZE]);

#endif  // VELKOR_PROGRESS_LOG_TIME_H_
