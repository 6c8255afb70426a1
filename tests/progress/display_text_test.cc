#include "progress/display_text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/host.h"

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

// Names of 20 display columns and of 21: ASCII, East Asian wide characters (two columns each),
// letters with combining marks (one), emoji joined of several (two), a Devanagari syllable.
TEST(DisplayText, ShortenedBetweenWholeCharactersByDisplayWidth) {
  SKIP_ON_WINDOWS("display widths come from utf8proc; the Windows build counts code points");
  const std::string e = "e\xCC\x81";      // e and a combining acute accent
  const std::string li = "\xE6\x9D\x8E";  // 李, wide
  const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // 👩‍👧
  const std::string ki = "\xE0\xA4\x95\xE0\xA4\xBF";  // कि, a syllable of one column
  std::string wide20;
  std::string accents20;
  std::string emoji20;
  for (int i = 0; i < 10; ++i) wide20 += li, emoji20 += family;
  for (int i = 0; i < 20; ++i) accents20 += e;
  const std::string ellipsis = "\u2026";
  const std::vector<std::tuple<std::string, std::size_t, std::string>> cases = {
      {"Ann", 3, "Ann"},
      {"Anne", 3, "An" + ellipsis},
      {"", 1, ""},
      {"Zo\xC3\xAB\xC5\x81ukasz", 4, "Zo\xC3\xAB" + ellipsis},  // never inside a character
      {"abcdefghijklmnopqrst", 20, "abcdefghijklmnopqrst"},
      {"abcdefghijklmnopqrstu", 20, "abcdefghijklmnopqrs" + ellipsis},
      {wide20, 20, wide20},
      {wide20 + "x", 20, wide20.substr(0, 27) + ellipsis},        // nine wide and the ellipsis: 19
      {"x" + wide20, 20, "x" + wide20.substr(0, 27) + ellipsis},  // 19 columns, the tenth is 21
      {accents20, 20, accents20},
      {accents20 + e, 20, accents20.substr(0, 19 * e.size()) + ellipsis},  // accents kept whole
      {emoji20, 20, emoji20},
      {emoji20 + "x", 20, emoji20.substr(0, 9 * family.size()) + ellipsis},
      {ki + ki + ki, 2, ki + ellipsis},  // a syllable is never split
      {"a\tb", 3, "a\\" + ellipsis},     // the printable text, a\x09b, is cut
  };
  for (const auto& [text, columns, shown] : cases) {
    EXPECT_EQ(shortenedText(text, columns), shown) << text << " in " << columns;
  }
  EXPECT_EQ(displayWidth(wide20), 20U);
  EXPECT_EQ(displayWidth(accents20), 20U);
  EXPECT_EQ(displayWidth(emoji20), 20U);
  EXPECT_EQ(displayWidth("a\\x09b"), 6U);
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

TEST(DisplayText, PrintableAsciiAsItIsAndTheBytesOnEitherSide) {
  const std::vector<std::pair<std::string, std::string>> cases = {{" Ann~", " Ann~"},
                                                                  {"Ann\x1F", "Ann\\x1F"},
                                                                  {"\x7F Ann", "\\x7F Ann"},
                                                                  {"Zo\xC3\xAB", "Zo\xC3\xAB"},
                                                                  {"Zo\xC3", "Zo\\xC3"}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(printableText(text), shown) << text;
}

TEST(DisplayText, XmlEscapedCharacterByCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Ann", "Ann"},
      {"<Bo> & \"Cy\" 'D'", "&lt;Bo&gt; &amp; &quot;Cy&quot; &apos;D&apos;"},
      {"&&", "&amp;&amp;"},
      {"a<", "a&lt;"},
      {">a", "&gt;a"},
      {std::string("Zo\xC3\xAB\0<", 6), std::string("Zo\xC3\xAB\0&lt;", 9)},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(xmlEscaped(text), escaped) << text;
}

TEST(DisplayText, AppendFormatAppendsTextsOfAnyLength) {
  // With a conversion that printf makes, around the room printed into at first and far beyond.
  for (const std::size_t length : {1U, 510U, 511U, 512U, 513U, 1023U, 5000U}) {
    std::string out = "<p>";
    appendFormat(out, "%s%c", std::string(length - 1, 'x').c_str(), 'y');
    EXPECT_EQ(out, "<p>" + std::string(length - 1, 'x') + "y") << length;
  }
  // Texts, whole numbers and percent signs alone, which it fills in itself, as printf does.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"%s", "Ann"},
      {"%d", "-2147483648"},
      {"%d%%", "2147483647%"},
      {"%%%s", "%"},
      {"<td>%s</td><td>%d</td>", "<td>Bo</td><td>0</td>"},
      {"%s%d%s", "106"}};
  const std::vector<std::string> made = [] {
    std::vector<std::string> texts(7, "kept ");
    appendFormat(texts[0], "%s", "");
    appendFormat(texts[1], "%s", "Ann");
    appendFormat(texts[2], "%d", INT32_MIN);
    appendFormat(texts[3], "%d%%", INT32_MAX);
    appendFormat(texts[4], "%%%s", "");
    appendFormat(texts[5], "<td>%s</td><td>%d</td>", "Bo", 0);
    appendFormat(texts[6], "%s%d%s", "1", 0, std::string(1, '6').c_str());
    return texts;
  }();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(made[i], "kept " + cases[i].second) << cases[i].first;
  }
}

}  // namespace
