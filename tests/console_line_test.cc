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

}  // namespace
