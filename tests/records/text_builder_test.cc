/*
 * Tests TextBuilder, which writes a printf-style template into a fixed char array, appends across
 * calls, and cuts what does not fit while keeping a terminator. Its output is compared with
 * std::snprintf for values at digit-count borders and at INT_MIN and INT_MAX, and for texts cut by
 * a precision. TEXT_FORMAT checks a template at build time, and textBuilderWrites reports which
 * templates that check accepts. The accepted ones are %d, %i, %s, %c and %%, with a width only on
 * numbers and a precision only on %s.
 */
#include "records/text_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEST(TextBuilder, WritesTemplatesAsPrintfDoes) {
  const int values[] = {0,   7,    -7,   9,          10,          -10,      12,      99,
                        100, -100, 123,  -5,         2004,        12345,    INT_MAX, INT_MIN,
                        999, 1000, -999, 1000000000, -1000000000, 999999999};
  for (const int value : values) {
    char expected[200];
    std::snprintf(expected, sizeof expected, "%d|%i|%02d|%03d|%4d|%2i|%0d|%012i|%c|%s|%.3s|%%",
                  value, value, value, value, value, value, value, value, 'x', "text", "Wednesday");
    char text[200];
    TextBuilder(text).format(TEXT_FORMAT("%d|%i|%02d|%03d|%4d|%2i|%0d|%012i|%c|%s|%.3s|%%"), value,
                             value, value, value, value, value, value, value, 'x', "text",
                             "Wednesday");
    EXPECT_STREQ(text, expected) << value;
  }
}

TEST(TextBuilder, WritesTextsUpToTheirPrecisionAsPrintfDoes) {
  // Only "Mon" is read of the precision's text: it has no terminator.
  const char day[3] = {'M', 'o', 'n'};
  char expected[200];
  std::snprintf(expected, sizeof expected, "[%.s][%.0s][%.2s][%.3s][%.10s][%.3s][%s][%.123s]", "ab",
                "ab", "abc", day, "short", "", "", "words");
  char text[200];
  TextBuilder(text).format(TEXT_FORMAT("[%.s][%.0s][%.2s][%.3s][%.10s][%.3s][%s][%.123s]"), "ab",
                           "ab", "abc", day, "short", "", "", "words");
  EXPECT_STREQ(text, expected);
  // A bare %.s has precision zero and writes nothing, while %.123s stops at the end of the shorter
  // text.
  EXPECT_STREQ(text, "[][][ab][Mon][short][][][words]");
}

TEST(TextBuilder, AppendsAndKeepsWhatFitsTerminated) {
  char text[16];
  TextBuilder builder(text);
  builder.format(TEXT_FORMAT("%d/%d"), 1, 2).format(TEXT_FORMAT("  %c  "), '+');
  EXPECT_STREQ(text, "1/2  +  ");
  // length counts the characters written so far, across both calls, and leaves out the terminator.
  EXPECT_EQ(builder.length(), 8u);

  // What is cut is never written past the buffer, nor is its terminator.
  struct Guarded {
    char text[6];
    char after[4];
  } guarded;
  const auto bytes = [&guarded] {
    return std::string(reinterpret_cast<const char*>(&guarded), sizeof guarded);
  };
  std::memset(&guarded, 'x', sizeof guarded);
  TextBuilder(guarded.text).format(TEXT_FORMAT("ab%c%d"), 'c', -12345);
  // Six bytes hold five characters and the terminator, so -12345 is cut to -1 after abc.
  EXPECT_EQ(bytes(), std::string("abc-1\0xxxx", 10));
  std::memset(&guarded, 'x', sizeof guarded);
  TextBuilder(guarded.text).format(TEXT_FORMAT("%c%08d"), '>', 42);
  // Zero padding is cut like any other text: >00000042 keeps only >0000.
  EXPECT_EQ(bytes(), std::string(">0000\0xxxx", 10));
  std::memset(&guarded, 'x', sizeof guarded);
  TextBuilder(guarded.text).format(TEXT_FORMAT("%s!"), "abcde");
  EXPECT_EQ(bytes(), std::string("abcde\0xxxx", 10));
  char one[1];
  // A one-byte buffer has room for the terminator alone.
  TextBuilder(one).format(TEXT_FORMAT("anything %010d"), 42);
  EXPECT_STREQ(one, "");
}

// What TEXT_FORMAT lets through to the build. That a refused template stops the build is shown by
// the tests TextBuilder.RefusedTemplateDoesNotBuild.*.
TEST(TextBuilder, TakesOnlyTemplatesItWritesAsPrintfDoes) {
  for (const char* format : {"", "plain text", "%d", "%i", "%02d", "%0d", "%4d", "%123d", "%0123i",
                             "%s", "%.3s", "%.s", "%.123s", "%c", "%%", "a %% b %d%s%c"}) {
    EXPECT_TRUE(textBuilderWrites(format)) << format;
  }
  // Refused templates include widths on %s and %c, flags other than 0, length modifiers, other
  // conversions, star widths, precision on numbers, four-digit widths or precisions, anything
  // between % and %, and a lone % at the end.
  for (const char* format :
       {"%5s",  "%05s",   "%-4d",   "%ld",     "%lld", "%hd", "%zu",  "%u",  "%x",  "%o",
        "%f",   "%g",     "%e",     "%p",      "%n",   "%+d", "% d",  "%#d", "%*d", "%.*s",
        "%.3d", "%.3i",   "%1234d", "%.1234s", "%5c",  "%0c", "%.1c", "%5%", "%0%", "%.%",
        "%",    "text %", "%d %",   "%-s",     "%S",   "%lc", "%ls"}) {
    EXPECT_FALSE(textBuilderWrites(format)) << format;
  }
}

}  // namespace
