#include "records/text_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

TEST(TextBuilder, WritesTemplatesAsPrintfDoes) {
  const int values[] = {0, 7, -7, 12, 123, -5, 99, 2004, 12345, INT_MAX, INT_MIN};
  for (const int value : values) {
    char expected[200];
    std::snprintf(expected, sizeof expected, "%d|%i|%02d|%03d|%4d|%2i|%c|%s|%.3s|%%", value, value,
                  value, value, value, value, 'x', "text", "Wednesday");
    char text[200];
    TextBuilder(text).format("%d|%i|%02d|%03d|%4d|%2i|%c|%s|%.3s|%%", value, value, value, value,
                             value, value, 'x', "text", "Wednesday");
    EXPECT_STREQ(text, expected) << value;
  }
}

TEST(TextBuilder, AppendsAndKeepsWhatFitsTerminated) {
  char text[16];
  TextBuilder builder(text);
  builder.format("%d/%d", 1, 2).format("  %c  ", '+');
  EXPECT_STREQ(text, "1/2  +  ");
  EXPECT_EQ(builder.length(), 8u);

  char small[6];
  TextBuilder(small).format("ab%c%d", 'c', -12345);
  EXPECT_STREQ(small, "abc-1");
  char one[1];
  TextBuilder(one).format("anything %010d", 42);
  EXPECT_STREQ(one, "");
}

}  // namespace
