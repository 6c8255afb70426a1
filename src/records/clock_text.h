// The clock text, how the report and the log show a time: "Mon Mar 01 09:15:00 2004", local
// wall-clock time with English names whatever the locale. Written by the drill and read back by
// velkor-progress, both here. Every line that shows one ends right after it.
#ifndef VELKOR_RECORDS_CLOCK_TEXT_H_
#define VELKOR_RECORDS_CLOCK_TEXT_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

#include "records/times.h"

// The template of a clock text: weekday, month, day, hours, minutes, seconds, year.
constexpr char CLOCK_TEXT_FORMAT[] = "%.3s %.3s %02d %02d:%02d:%02d %4d";

constexpr const char* WEEKDAY_NAMES[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MONTH_NAMES[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Room for a clock text: 24 characters and a terminator, with space for years past 9999.
constexpr int CLOCK_TEXT_SIZE = 40;
// The length of every clock text that reads back.
constexpr std::size_t CLOCK_TEXT_LENGTH = 24;

// Writes the clock text of the calendar fields `fields` (as localtime gives them). Fields out of
// their ranges are written as they are, names as "???".
void writeClockText(const std::tm& fields, char (&text)[CLOCK_TEXT_SIZE]);

// A local wall-clock time read from a clock text. No time zone is known, so times compare as
// written.
struct LogTime {
  int year = 0;  // 0 to 9999
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;  // 0 to 60: a leap second is kept as written
  // The same time as a WallTime; orders times as they are written.
  WallTime key{};
};

// Reads a clock text: weekday, month, two-digit day, hh:mm:ss and the year
// in four places (padded with blanks below 1000). False, leaving `time` unspecified, unless the
// text is exactly that form with a real date; the weekday is read but not checked against the
// date.
bool readClockText(std::string_view text, LogTime& time);

// As readClockText, for a text read after `before`: the records' times mostly fall on the day of
// the one before, and then only the time of day is read again (a block's two clock texts then take
// 240 instructions rather than 670, 8% of reading a log; called from another file rather than
// inlined, 280). REQUIRES: `before` is empty, or the clock text that readClockText or this last
// read into `time`.
inline bool readClockTextAfter(std::string_view text, std::string_view before, LogTime& time);

// Reads a date written YYYY-MM-DD, such as "2004-03-01": four digits, a dash, two, a dash, two.
// False, leaving `day` as it was, unless the text is exactly that form with a real date.
bool readIsoDate(std::string_view text, Day& day);

// The given date of the proleptic Gregorian calendar.
Day daysFromCivil(std::int64_t year, int month, int day);

// The LogTime::key of the calendar fields `fields`, as localtime gives them.
WallTime keyOfFields(const std::tm& fields);

// The time whose LogTime::key is `key` (no leap seconds): the inverse of reading a clock text.
LogTime logTimeFromKey(WallTime key);

// The two digits at `at` in `text` as a number, or -1 if they are not two digits.
inline int twoDigitsAt(std::string_view text, std::size_t at) {
  const unsigned tens = static_cast<unsigned char>(text[at]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(text[at + 1]) - unsigned{'0'};
  return tens < 10 && ones < 10 ? static_cast<int>(tens * 10 + ones) : -1;
}

inline bool readClockTextAfter(std::string_view text, std::string_view before, LogTime& time) {
  // The same weekday, month, day and year: the bytes but for "hh:mm:ss", compared by lengths
  // the compiler knows, so without a call (which took a third of the time of reading the two).
  if (text.size() != CLOCK_TEXT_LENGTH || before.size() != CLOCK_TEXT_LENGTH ||
      std::memcmp(text.data(), before.data(), 11) != 0 ||
      std::memcmp(text.data() + 19, before.data() + 19, CLOCK_TEXT_LENGTH - 19) != 0 ||
      text[13] != ':' || text[16] != ':') {
    return readClockText(text, time);
  }
  const int hour = twoDigitsAt(text, 11);
  const int minute = twoDigitsAt(text, 14);
  const int second = twoDigitsAt(text, 17);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) return false;
  const WallTime day = time.key - std::chrono::hours{time.hour} -
                       std::chrono::minutes{time.minute} - std::chrono::seconds{time.second};
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  time.key =
      day + std::chrono::hours{hour} + std::chrono::minutes{minute} + std::chrono::seconds{second};
  return true;
}

#endif  // VELKOR_RECORDS_CLOCK_TEXT_H_
