#include "progress/display_text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(DisplayText, NamesOfAnyBytesBecomePrintableUtf8) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann", "Ann"},
      {"Zo\xC3\xAB \xE6\x9D\x8E", "Zo\xC3\xAB \xE6\x9D\x8E"},  // kept: valid UTF-8
      {std::string("a\0b\tc\r\x7f", 7), "a\\x00b\\x09c\\x0D\\x7F"},
      {"\xC2\x9B"
       "1m",
       "\\xC2\\x9B1m"},                              // a C1 control character
      {"\xff\xC3", "\\xFF\\xC3"},                    // not UTF-8; cut short
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong form
      {"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},           // U+FFFE, not allowed in XML
      {"\xF4\x8F\xBF\xBD", "\xF4\x8F\xBF\xBD"},      // the last plane's last character but two
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xF5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(printableText(name), shown) << shown;
  EXPECT_EQ(quotedName("Ann \n"), "'Ann \\x0A'");
}

TEST(DisplayText, ShortenedBetweenWholeCharacters) {
  const std::vector<std::tuple<std::string, std::size_t, std::string>> cases = {
      {"Ann", 3, "Ann"},
      {"Anne", 3, "Ann\u2026"},
      {"Zo\xC3\xAB\xC5\x81ukasz", 3, "Zo\xC3\xAB\u2026"},  // never in the middle of a character
      {"\xE6\x9D\x8E\xE5\xB0\x8F", 1, "\xE6\x9D\x8E\u2026"},
      {"a\tb", 3, "a\\x\u2026"},  // the printable text is cut
      {"", 0, ""},
  };
  for (const auto& [text, characters, shown] : cases) {
    EXPECT_EQ(shortenedText(text, characters), shown) << text;
  }
}

TEST(DisplayText, IsoTimes) {
  const auto at = [](std::int64_t seconds) { return WallTime{std::chrono::seconds{seconds}}; };
  EXPECT_EQ(isoTime(at(1078132545)), "2004-03-01T09:15:45");
  EXPECT_EQ(isoTime(at(951868799)), "2000-02-29T23:59:59");
  EXPECT_EQ(isoTime(at(0)), "1970-01-01T00:00:00");
  EXPECT_EQ(isoTime(at(-1)), "1969-12-31T23:59:59");
  EXPECT_EQ(isoTime(at(-62167219200)), "0000-01-01T00:00:00");
  EXPECT_EQ(isoTime(at(-62135596801)), "0000-12-31T23:59:59");
  EXPECT_EQ(isoTime(at(253402300799)), "9999-12-31T23:59:59");
}

}  // namespace
