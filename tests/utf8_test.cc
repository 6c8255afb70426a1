#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The UTF-8 of `units` given in pieces: each piece is put unit by unit, and the end of the
// last is finished.
std::string converted(const std::vector<std::u16string>& pieces) {
  Utf8FromUtf16 converter;
  std::string text;
  char bytes[Utf8FromUtf16::MAX_BYTES];
  for (const std::u16string& piece : pieces) {
    for (const char16_t unit : piece) text.append(bytes, converter.put(unit, bytes));
  }
  return text.append(bytes, converter.finish(bytes));
}

TEST(Utf8FromUtf16, GivesTheUtf8OfEveryCharacter) {
  struct Case {
    std::vector<std::u16string> pieces;
    std::string utf8;
  };
  const Case cases[] = {
      {{u""}, ""},
      {{u"Ann"}, "Ann"},
      {{u"Zo\u00EB"}, "Zo\xC3\xAB"},
      {{u"\u0141ukasz"}, "\xC5\x81ukasz"},
      {{u"\u007F\u0080\u07FF\u0800\uFFFF"}, "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {{u"\u20AC5"},
       "\xE2\x82\xAC"
       "5"},
      {{u"\U0001F600!"}, "\xF0\x9F\x98\x80!"},
      {{u"\U0010FFFF"}, "\xF4\x8F\xBF\xBF"},
      {{std::u16string(1, u'\0')}, std::string(1, '\0')},
      // A pair split between two reads of the console comes out whole.
      {{u"a\xD83D",
        u"\xDE00"
        "b"},
       "a\xF0\x9F\x98\x80"
       "b"},
      // Halves without their partner, anywhere, are the replacement character.
      {{u"\xDE00x"}, "\xEF\xBF\xBDx"},
      {{u"\xD83Dx"}, "\xEF\xBF\xBDx"},
      {{u"\xD83D\xD83D\xDE00"}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {{u"\xD83D\xFFFF"}, "\xEF\xBF\xBD\xEF\xBF\xBF"},
      {{u"x\xD83D"}, "x\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::u16string& piece : c.pieces) {
      for (const char16_t unit : piece) shown += std::to_string(unit) + " ";
    }
    EXPECT_EQ(converted(c.pieces), c.utf8) << shown;
  }
}

TEST(WholeCharactersLength, LeavesOutOnlyACharacterThatIsNotComplete) {
  struct Case {
    std::string text;
    std::size_t whole;
  };
  const Case cases[] = {
      {"", 0},
      {"Zo", 2},
      {"Zo\xC3\xAB", 4},
      {"Zo\xC3", 2},
      {"\xE2\x82\xAC", 3},
      {"a\xE2\x82", 1},
      {"a\xE2", 1},
      {"\xF0\x9F\x98\x80", 4},
      {"a\xF0\x9F\x98", 1},
      {"a\xF0\x9F", 1},
      {"a\xF0", 1},
      // Bytes that are not UTF-8 are left as they are.
      {"a\x80", 2},
      {"\x80\x80\x80", 3},
      {"\xC3\xAB\x80\x80\x80", 5},
      {"a\xF5\x80", 3},
      {"a\xF8", 2},
      {"a\xC0", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholeCharactersLength(c.text.data(), c.text.size()), c.whole) << c.text;
  }
}

}  // namespace
