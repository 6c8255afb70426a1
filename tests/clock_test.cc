/*
 * Tests the clock text written for a system time and the system clock's reading. The text cases
 * expect UTC fields, and one test shows that another time zone shifts them.
 */
#include "drill/clock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include "support/host.h"

namespace {

std::string clockText(std::int64_t value) {
  char text[CLOCK_TEXT_SIZE];
  formatClockText(systemTimeOf(value), text);
  return text;
}

TEST(ClockText, ShowsLocalCalendarFieldsInEnglish) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {1078132500, "Mon Mar 01 09:15:00 2004"}, {1078099199, "Sun Feb 29 23:59:59 2004"},
      {1798761590, "Thu Dec 31 23:59:50 2026"}, {1798761605, "Fri Jan 01 00:00:05 2027"},
      {946684799, "Fri Dec 31 23:59:59 1999"},  {0, "Thu Jan 01 00:00:00 1970"},
  };
  // Streaming the value names the failing case.
  for (const Case& c : cases) EXPECT_EQ(clockText(c.value), c.text) << c.value;
}

TEST(ClockText, FollowsTheTimeZone) {
  // "JST-9" is nine hours ahead of UTC in POSIX notation, so the text is the first case's time
  // nine hours later.
  useTimeZone("JST-9");
  const std::string text = clockText(1078132500);
  // UTC is set back before the check, so a failure does not change the zone for later tests.
  useTimeZone("UTC");
  EXPECT_EQ(text, "Mon Mar 01 18:15:00 2004");
}

TEST(ClockText, StaysWithinItsBufferForAnyValue) {
  // Values at and beyond the usual range must still give a terminated text within the buffer, with
  // no line break.
  for (const std::int64_t value :
       {INT64_MIN, INT64_MAX, std::int64_t{-1}, std::int64_t{253402300800}}) {
    const std::string text = clockText(value);
    EXPECT_LT(text.size(), static_cast<std::size_t>(CLOCK_TEXT_SIZE)) << value;
    EXPECT_EQ(text.find('\n'), std::string::npos) << value;
  }
}

TEST(SystemClock, ReadsWholeSecondsOfNow) {
  // Reading std::time before and after brackets the clock's value in whole seconds.
  const ClockValue before = systemTimeOf(std::time(nullptr));
  const ClockValue now = Clock::system().now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, systemTimeOf(std::time(nullptr)));
}

}  // namespace
