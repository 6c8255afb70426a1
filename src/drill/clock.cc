#include "drill/clock.h"

#include <cstdint>
#include <ctime>

#include "platform/platform.h"

#include "fractions/text_builder.h"

Clock Clock::system() {
  return Clock([](void*) -> ClockValue { return std::time(nullptr); }, nullptr);
}

void formatClockText(ClockValue value, char (&text)[CLOCK_TEXT_SIZE]) {
  static const char* const WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm fields{};
  if (!localCalendarFields(value, fields)) {
    fields = std::tm{};  // beyond the calendar: show the zero fields rather than garbage
  }
  // "%.3s %.3s %02d %02d:%02d:%02d %4d\n"
  TextBuilder<CLOCK_TEXT_SIZE>(text)
      .text(WEEKDAYS[fields.tm_wday])
      .character(' ')
      .text(MONTHS[fields.tm_mon])
      .character(' ')
      .number(fields.tm_mday, 2, '0')
      .character(' ')
      .number(fields.tm_hour, 2, '0')
      .character(':')
      .number(fields.tm_min, 2, '0')
      .character(':')
      .number(fields.tm_sec, 2, '0')
      .character(' ')
      .number(std::int64_t{fields.tm_year} + 1900, 4)
      .character('\n');
}
