#include "drill/clock.h"

#include <ctime>

#include "platform/platform.h"

Clock Clock::system() {
  return Clock([](void*) { return systemTimeOf(std::time(nullptr)); }, nullptr);
}

void formatClockText(ClockValue value, char (&text)[CLOCK_TEXT_SIZE]) {
  std::tm fields{};
  if (!localCalendarFields(value.time_since_epoch().count(), fields)) {
    fields = std::tm{};  // beyond the calendar: show the zero fields rather than garbage
  }
  writeClockText(fields, text);
}
