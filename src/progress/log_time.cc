/*
 * Turns wall-clock seconds since 1970 into calendar fields and formats them as ISO 8601 text. The
 * day count goes through the well-known civil-from-days steps: 400-year eras of 146097 days, with
 * years that start in March so that a leap day falls at the end. The remaining seconds give the
 * hour, minute and second.
 */
#include "progress/log_time.h"

#include "records/text_builder.h"

LogTime logTimeFromKey(std::int64_t key) {
  std::int64_t days = key / 86400;
  std::int64_t seconds = key % 86400;
  // Floor division: a key of -1 gives day -1 and second 86399, which is 1969-12-31T23:59:59.
  if (seconds < 0) {
    seconds += 86400;
    days -= 1;
  }
  // The inverse of daysFromCivil.
  days += 719468;
  // Rounds toward minus infinity, so a day before the first era lands in era -1.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months counted from March as 0 to February as 11.
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  LogTime time;
  time.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  time.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February close a March-based year, so they belong to the next calendar year.
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  time.hour = static_cast<int>(seconds / 3600);
  time.minute = static_cast<int>(seconds / 60 % 60);
  time.second = static_cast<int>(seconds % 60);
  time.key = key;
  return time;
}

void formatIsoTime(const LogTime& time, char (&text)[ISO_TIME_SIZE]) {
  TextBuilder(text).format("%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day,
                           time.hour, time.minute, time.second);
}

void formatIsoDate(const LogTime& time, char (&text)[ISO_DATE_SIZE]) {
  TextBuilder(text).format("%04d-%02d-%02d", time.year, time.month, time.day);
}
