#include "progress/display_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DisplayText, NamesOfAnyBytesBecomePrintableUtf8) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann", "Ann"},
      {"Zo\xC3\xAB \xE6\x9D\x8E", "Zo\xC3\xAB \xE6\x9D\x8E"},  // kept: valid UTF-8
      {std::string("a\0b\tc\r\x7f", 7), "a\\x00b\\x09c\\x0D\\x7F"},
      {"\xC2\x9B"
       "1m",
       "\\xC2\\x9B1m"},                     // a C1 control character
      {"\xff\xC3", "\\xFF\\xC3"},           // not UTF-8; cut short
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {"\xC0\xAF", "\\xC0\\xAF"},           // an overlong form
      {"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},  // U+FFFE, not allowed in XML
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(printableText(name), shown) << shown;
  EXPECT_EQ(quotedName("Ann \n"), "'Ann \\x0A'");
  EXPECT_EQ(displayWidth("Zo\xC3\xAB \xE6\x9D\x8E"), 6u);
  EXPECT_EQ(leadingColumns("ab\xE6\x9D\x8E"
                           "c",
                           3),
            "ab");
}

TEST(DisplayText, CsvFieldsQuotedAsRfc4180) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann", "Ann"},
      {"Lee, Jr.", "\"Lee, Jr.\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {" Ann", "\" Ann\""},
      {"Ann ", "\"Ann \""},
      {"a\r\nb", "\"a\r\nb\""},
      {"a\rb", "\"a\rb\""},
      {"", ""},
      {"a:b", "a:b"},
  };
  for (const auto& [name, field] : cases) EXPECT_EQ(csvField(name), field) << name;
}

}  // namespace
