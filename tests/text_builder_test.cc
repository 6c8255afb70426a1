/*
 * Checks TextBuilder's number writing against snprintf's output for the same value, width and
 * fill, then checks that a too-small buffer keeps only a leading part and is still terminated.
 */
#include "fractions/text_builder.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

TEST(TextBuilder, WritesNumbersAsPrintfDoes) {
  struct Case {
    std::int64_t value;
    int width;
    char fill;
  };
  const Case cases[] = {
      {0, 0, ' '},           {7, 0, ' '},         {-7, 0, ' '},        {2147483647, 0, ' '},
      {-2147483648, 0, ' '}, {INT64_MAX, 0, ' '}, {INT64_MIN, 0, ' '}, {5, 2, '0'},
      {12, 2, '0'},          {123, 2, '0'},       {-5, 3, '0'},        {2004, 4, ' '},
      {99, 4, ' '},          {-99, 4, ' '},       {12345, 4, ' '},     {0, 2, '0'},
  };
  for (const Case& c : cases) {
    char expected[64];
    if (c.fill == '0') {
      // With zero fill the zeros go after the sign, so -5 at width 3 is expected as "-05".
      std::snprintf(expected, sizeof expected, "%0*" PRId64, c.width, c.value);
    } else {
      std::snprintf(expected, sizeof expected, "%*" PRId64, c.width, c.value);
    }
    char text[64];
    TextBuilder<sizeof text>(text).number(c.value, c.width, c.fill);
    EXPECT_STREQ(text, expected) << c.value << " width " << c.width << " fill '" << c.fill << "'";
  }
}

TEST(TextBuilder, KeepsWhatFitsAndStaysTerminated) {
  char small[6];
  // Six bytes hold five characters and the terminator, so "abc-12345" is cut to "abc-1".
  TextBuilder<sizeof small>(small).text("ab").character('c').number(-12345);
  EXPECT_STREQ(small, "abc-1");
  char one[1];
  // A one-byte buffer has room only for the terminator, so the text stays empty.
  TextBuilder<sizeof one>(one).text("anything").number(42, 10, '0');
  EXPECT_STREQ(one, "");
}

}  // namespace
