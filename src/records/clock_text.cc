/*
 * Converts between the clock text, calendar fields and WallTime keys. writeClockText formats
 * localtime's fields. readClockText and readIsoDate check each fixed-position field and whether
 * the date is real, then build the key with daysFromCivil. logTimeFromKey inverts daysFromCivil.
 * Both count days from 1970-01-01 in 400-year eras of 146097 days, so negative years and years
 * past 9999 work without overflow.
 */
#include "records/clock_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <iterator>

#include "records/text_builder.h"

namespace {

template <std::size_t N>
const char* nameAt(const char* const (&names)[N], int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? names[index] : "???";
}

// The index of the three letters `text` among `names`, or -1.
template <std::size_t N>
int indexOf(const char* const (&names)[N], std::string_view text) {
  const auto* const found =
      std::find_if(std::begin(names), std::end(names), [text](const char* name) {
        // Callers pass three-character slices of a text whose length is already checked, so all
        // three characters exist.
        return name[0] == text[0] && name[1] == text[1] && name[2] == text[2];
      });
  return found == std::end(names) ? -1 : static_cast<int>(found - std::begin(names));
}

// The two digits at `at` as a number, or -1. Read by hand rather than by std::from_chars: a
// records file holds two clock texts a block, and this halves the time to read one.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12; readClockText tests month == 0 before calling this, and readIsoDate
// tests the range.
int daysInMonth(int year, int month) {
  static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

}  // namespace

void writeClockText(const std::tm& fields, char (&text)[CLOCK_TEXT_SIZE]) {
  // The year as an int; a calendar this far out shows year 0 rather than overflow.
  const int year = fields.tm_year <= INT_MAX - 1900 ? fields.tm_year + 1900 : 0;
  TextBuilder(text).format(TEXT_FORMAT(CLOCK_TEXT_FORMAT), nameAt(WEEKDAY_NAMES, fields.tm_wday),
                           nameAt(MONTH_NAMES, fields.tm_mon), fields.tm_mday, fields.tm_hour,
                           fields.tm_min, fields.tm_sec, year);
}

bool readClockText(std::string_view text, LogTime& time) {
  // "Www Mmm dd hh:mm:ss yyyy", positions fixed.
  if (text.size() != CLOCK_TEXT_LENGTH || text[3] != ' ' || text[7] != ' ' || text[10] != ' ' ||
      text[13] != ':' || text[16] != ':' || text[19] != ' ') {
    return false;
  }
  // The year in four places, padded with blanks below 1000.
  std::string_view year = text.substr(20);
  // Strips the padding but keeps at least one character: "   7" reads as 7, while four blanks
  // leave " ", which the next check rejects.
  year.remove_prefix(std::min(year.find_first_not_of(' '), year.size() - 1));
  const char* const end = text.data() + text.size();
  const auto [yearEnd, yearError] = std::from_chars(year.data(), end, time.year);
  // A leading '-', which from_chars accepts, fails the digit test; a trailing non-digit leaves
  // yearEnd short of `end`.
  if (year[0] < '0' || yearError != std::errc() || yearEnd != end) return false;
  // An unknown month name gives -1 + 1 = 0, rejected below.
  time.month = indexOf(MONTH_NAMES, text.substr(4, 3)) + 1;
  time.day = twoDigitsAt(text, 8);
  time.hour = twoDigitsAt(text, 11);
  time.minute = twoDigitsAt(text, 14);
  time.second = twoDigitsAt(text, 17);
  // A second of 60 is accepted, so its key equals the next minute's first second.
  if (indexOf(WEEKDAY_NAMES, text.substr(0, 3)) < 0 || time.month == 0 || time.day < 1 ||
      time.day > daysInMonth(time.year, time.month) || time.hour < 0 || time.hour > 23 ||
      time.minute < 0 || time.minute > 59 || time.second < 0 || time.second > 60) {
    return false;
  }
  // "Mon Mar 01 09:15:00 2004" gives daysFromCivil(2004, 3, 1) plus 9 h 15 min.
  time.key = daysFromCivil(time.year, time.month, time.day) + std::chrono::hours{time.hour} +
             std::chrono::minutes{time.minute} + std::chrono::seconds{time.second};
  return true;
}

bool readIsoDate(std::string_view text, Day& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const int century = twoDigitsAt(text, 0);
  const int yearOfCentury = twoDigitsAt(text, 2);
  const int month = twoDigitsAt(text, 5);
  const int dayOfMonth = twoDigitsAt(text, 8);
  // Year 0000 is accepted; twoDigitsAt gives -1 for a non-digit, which each test here rejects.
  if (century < 0 || yearOfCentury < 0 || month < 1 || month > 12 || dayOfMonth < 1) return false;
  const int year = century * 100 + yearOfCentury;
  if (dayOfMonth > daysInMonth(year, month)) return false;
  day = daysFromCivil(year, month, dayOfMonth);
  return true;
}

Day daysFromCivil(std::int64_t year, int month, int day) {
  // Counts the year from March, so that a leap day is the last day of its year.
  year -= month <= 2 ? 1 : 0;
  // Rounds negative years down to their era.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // Days before the month in a March-based year: March gives 0, April (153 + 2) / 5 = 31.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 days separate 0000-03-01 from 1970-01-01: for 1970-01-01, era 4 gives 584388 + 135080 -
  // 719468 = 0.
  return Day{Days{era * 146097 + dayOfEra - 719468}};
}

LogTime logTimeFromKey(WallTime key) {
  // The day and the second of the day; computed apart, so that no key overflows.
  std::int64_t days = dayOf(key).time_since_epoch().count();
  std::int64_t seconds = key.time_since_epoch().count() % 86400;
  // `%` keeps the sign of the dividend, so a key of -1 s gives -1, moved here to 86399.
  if (seconds < 0) seconds += 86400;
  // The inverse of daysFromCivil.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // 0 is March and 11 is February.
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  LogTime time;
  time.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  time.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February, counted at the end of the shifted year, belong to the next calendar
  // year.
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  time.hour = static_cast<int>(seconds / 3600);
  time.minute = static_cast<int>(seconds / 60 % 60);
  time.second = static_cast<int>(seconds % 60);
  time.key = key;
  return time;
}

WallTime keyOfFields(const std::tm& fields) {
  // tm_year counts from 1900 and tm_mon from 0; widening first keeps tm_year + 1900 from
  // overflowing.
  return daysFromCivil(std::int64_t{fields.tm_year} + 1900, fields.tm_mon + 1, fields.tm_mday) +
         std::chrono::hours{fields.tm_hour} + std::chrono::minutes{fields.tm_min} +
         std::chrono::seconds{fields.tm_sec};
}
