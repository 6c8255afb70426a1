#include "drill/console_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_file.h"

namespace {

// Reads every line of `input`; each entry is a line as kept, with its kept length.
std::vector<std::string> readAll(const std::string& input) {
  std::FILE* in = streamOf(input);
  std::vector<std::string> lines;
  char line[LINE_BUFFER_SIZE];
  std::size_t length;
  while (readConsoleLine(in, line, length)) {
    EXPECT_EQ(line[length], '\0');
    lines.emplace_back(line, length);
  }
  EXPECT_EQ(line[0], '\0');
  std::fclose(in);
  return lines;
}

TEST(ReadConsoleLine, SplitsInputIntoLines) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  };
  const std::string a255(255, 'a');
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"one\ntwo\n", {"one", "two"}},
      {"no break at the end", {"no break at the end"}},
      {"crlf\r\n\r\nlf\n", {"crlf", "", "lf"}},
      {"lone\rcr\r", {"lone\rcr\r"}},
      {"\r\r\n", {"\r"}},
      {a255 + "\n", {a255}},
      {a255 + "tail\nnext\n", {a255, "next"}},
      {std::string(254, 'a') + "\r\n", {std::string(254, 'a')}},
      {a255 + "\r\n", {a255}},
      {a255 + "x\r\n", {a255}},
      {std::string(1000000, 'z') + "\nafter", {std::string(255, 'z'), "after"}},
      {std::string("nul\0inside\n", 11), {std::string("nul\0inside", 10)}},
      {"\xff\xfe\n", {"\xff\xfe"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readAll(c.input), c.lines) << c.input.substr(0, 40);
  }
}

TEST(ReadConsoleLine, CutsALongLineOnlyBetweenWholeCharacters) {
  struct Case {
    std::string input;
    std::size_t kept;  // bytes of the line kept
  };
  const std::string e = "\xC3\xAB";             // U+00EB, two bytes
  const std::string euro = "\xE2\x82\xAC";      // U+20AC, three
  const std::string face = "\xF0\x9F\x98\x80";  // U+1F600, four
  const std::string yo = "\xD1\x91";            // U+0451, two
  std::string yo200;
  for (int i = 0; i < 200; ++i) yo200 += yo;
  const Case cases[] = {
      {std::string(253, 'a') + e + "\n", 255},
      {std::string(253, 'a') + e + "\r\n", 255},
      {std::string(253, 'a') + e + "b\n", 255},
      {std::string(254, 'a') + e + "\n", 254},
      {std::string(254, 'a') + e + "\r\n", 254},
      {std::string(252, 'a') + euro + "\n", 255},
      {std::string(253, 'a') + euro + "\n", 253},
      {std::string(254, 'a') + euro + "\n", 254},
      {std::string(251, 'a') + face + "\n", 255},
      {std::string(252, 'a') + face + "\n", 252},
      {std::string(253, 'a') + face + "\n", 253},
      {std::string(254, 'a') + face + "\n", 254},
      {std::string(255, 'a') + face + "\n", 255},
      {face + std::string(300, 'a') + "\n", 255},
      {yo200 + "\n", 254},  // 127 whole characters, not 127 and half of one
      {yo200, 254},
      // Bytes that are not UTF-8 are cut as bytes.
      {std::string(254, 'a') + "\x80\x80\n", 255},
      {std::string(300, '\x80') + "\n", 255},
      {std::string(254, 'a') + "\xC3" + "b\n", 255},         // a first byte that nothing continues
      {std::string(254, 'a') + "\xC3\r\n" + "\xAB\n", 255},  // nor the next line
      {std::string(254, 'a') + "\xC3\n", 255},               // a line of 255 is not cut at all
      {std::string(254, 'a') + "\xC3\r\n", 255},
      {std::string(253, 'a') + "\xE2\x82" + "b\n", 255},
      {std::string(252, 'a') + face.substr(0, 3) + "\xF0\n", 255},
      {std::string(253, 'a') + face.substr(0, 3) + "\n", 255},  // a character less its last byte
      {std::string(254, 'a') + face.substr(0, 3) + "\n", 255},
      {std::string(254, 'a') + "\xF0\x9F\x98" + "b\n", 255},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = readAll(c.input);
    ASSERT_GE(lines.size(), 1u) << c.kept;
    EXPECT_EQ(lines[0], c.input.substr(0, c.kept)) << c.input.substr(250);
  }
}

}  // namespace
