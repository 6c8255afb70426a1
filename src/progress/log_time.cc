#include "progress/log_time.h"

#include <cstdio>
#include <cstring>

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

// Three letters as one number, to compare a name at a time.
constexpr std::uint32_t packed(const char* text) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2]));
}

// The index of the three letters at `text` among `names`, or -1.
template <std::size_t COUNT>
int nameIndex(const char* text, const std::uint32_t (&names)[COUNT]) {
  const std::uint32_t letters = packed(text);
  for (std::size_t i = 0; i < COUNT; ++i) {
    if (letters == names[i]) return static_cast<int>(i);
  }
  return -1;
}

// Two decimal digits at `text`, or -1.
int twoDigits(const char* text) {
  const unsigned tens = static_cast<unsigned char>(text[0]) - '0';
  const unsigned ones = static_cast<unsigned char>(text[1]) - '0';
  return tens <= 9 && ones <= 9 ? static_cast<int>(tens * 10 + ones) : -1;
}

// Fields as unsigned values below `bound`, which the ISO formats can never overflow.
unsigned below(int value, unsigned bound) { return static_cast<unsigned>(value) % bound; }

}  // namespace

bool parseClockText(std::string_view text, LogTime& time) {
  ClockTextReader reader;
  return reader.read(text, time);
}

bool ClockTextReader::read(std::string_view text, LogTime& time) {
  static constexpr std::uint32_t WEEKDAYS[] = {packed("Sun"), packed("Mon"), packed("Tue"),
                                               packed("Wed"), packed("Thu"), packed("Fri"),
                                               packed("Sat")};
  static constexpr std::uint32_t MONTHS[] = {
      packed("Jan"), packed("Feb"), packed("Mar"), packed("Apr"), packed("May"), packed("Jun"),
      packed("Jul"), packed("Aug"), packed("Sep"), packed("Oct"), packed("Nov"), packed("Dec")};
  // "Www Mmm dd hh:mm:ss yyyy"
  if (text.size() != 24) return false;
  const char* p = text.data();
  if (p[13] != ':' || p[16] != ':' || p[19] != ' ') return false;
  const int hour = twoDigits(p + 11);
  const int minute = twoDigits(p + 14);
  const int second = twoDigits(p + 17);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
    return false;
  }
  // Bytes 0 to 10 ("Mon Mar 01 ") and 20 to 23 (the year), as two numbers.
  std::uint64_t head = 0;
  std::uint32_t dayBytes = 0;
  std::uint32_t yearBytes = 0;
  std::memcpy(&head, p, 8);
  std::memcpy(&dayBytes, p + 8, 3);
  std::memcpy(&yearBytes, p + 20, 4);
  const std::uint64_t tail = std::uint64_t{dayBytes} << 32 | yearBytes;
  if (!known_ || head != dateText_[0] || tail != dateText_[1]) {
    if (p[3] != ' ' || p[7] != ' ' || p[10] != ' ' || nameIndex(p, WEEKDAYS) < 0) return false;
    const int month = nameIndex(p + 4, MONTHS) + 1;
    const int day = twoDigits(p + 8);
    int year = 0;
    int place = 20;
    while (place < 23 && p[place] == ' ') ++place;
    for (; place < 24; ++place) {
      const unsigned digit = static_cast<unsigned char>(p[place]) - '0';
      if (digit > 9) return false;
      year = year * 10 + static_cast<int>(digit);
    }
    if (month == 0 || day < 1 || day > daysInMonth(year, month)) return false;
    date_.year = year;
    date_.month = month;
    date_.day = day;
    date_.key = daysFromCivil(year, month, day) * 86400;
    dateText_[0] = head;
    dateText_[1] = tail;
    known_ = true;
  }
  time = date_;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  time.key += hour * 3600 + minute * 60 + second;
  return true;
}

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
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", below(time.year, 10000),
                below(time.month, 100), below(time.day, 100), below(time.hour, 100),
                below(time.minute, 100), below(time.second, 100));
}

void formatIsoDate(const LogTime& time, char (&text)[ISO_DATE_SIZE]) {
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", below(time.year, 10000),
                below(time.month, 100), below(time.day, 100));
}
