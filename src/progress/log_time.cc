#include "progress/log_time.h"

namespace {

// Fields as unsigned values below `bound`, which the ISO formats can never overflow.
unsigned below(int value, unsigned bound) { return static_cast<unsigned>(value) % bound; }

// Writes `value` in `places` decimal digits, then `after`; returns where the next text goes.
char* putDigits(char* at, unsigned value, int places, char after) {
  for (int place = places - 1; place >= 0; --place) {
    at[place] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  at[places] = after;
  return at + places + 1;
}

}  // namespace

LogTime logTimeFromKey(std::int64_t key) {
  std::int64_t days = key / 86400;
  std::int64_t seconds = key % 86400;
  if (seconds < 0) {
    seconds += 86400;
    days -= 1;
  }
  // The inverse of daysFromCivil.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  LogTime time;
  time.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  time.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  time.hour = static_cast<int>(seconds / 3600);
  time.minute = static_cast<int>(seconds / 60 % 60);
  time.second = static_cast<int>(seconds % 60);
  time.key = key;
  return time;
}

void formatIsoTime(const LogTime& time, char (&text)[ISO_TIME_SIZE]) {
  char* at = text;
  at = putDigits(at, below(time.year, 10000), 4, '-');
  at = putDigits(at, below(time.month, 100), 2, '-');
  at = putDigits(at, below(time.day, 100), 2, 'T');
  at = putDigits(at, below(time.hour, 100), 2, ':');
  at = putDigits(at, below(time.minute, 100), 2, ':');
  putDigits(at, below(time.second, 100), 2, '\0');
}

void formatIsoDate(const LogTime& time, char (&text)[ISO_DATE_SIZE]) {
  char* at = text;
  at = putDigits(at, below(time.year, 10000), 4, '-');
  at = putDigits(at, below(time.month, 100), 2, '-');
  putDigits(at, below(time.day, 100), 2, '\0');
}
