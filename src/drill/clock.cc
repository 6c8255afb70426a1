#include "drill/clock.h"

#include <cstdio>
#include <ctime>

Clock Clock::system() {
  return Clock([](void*) -> ClockValue { return std::time(nullptr); }, nullptr);
}

void formatClockText(ClockValue value, char (&text)[CLOCK_TEXT_SIZE]) {
  static const char* const WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t seconds = static_cast<std::time_t>(value);
  std::tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) {
    fields = std::tm{};  // beyond the calendar: show the zero fields rather than garbage
  }
  std::snprintf(text, sizeof text, "%.3s %.3s %02d %02d:%02d:%02d %4lld\n",
                WEEKDAYS[fields.tm_wday], MONTHS[fields.tm_mon], fields.tm_mday, fields.tm_hour,
                fields.tm_min, fields.tm_sec, static_cast<long long>(fields.tm_year) + 1900);
}
