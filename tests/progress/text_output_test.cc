// velkor-progress's text: the table and the CSV rows.
#include "progress/text_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "progress_fixtures.h"
#include "support/capture.h"
#include "support/host.h"

namespace {

// Runs printTable into a Capture and returns everything it wrote, so each test below compares the
// whole table as one string.
std::string tableOf(const RoundList& list) {
  Capture out;
  printTable(out.stream(), list);
  return out.text();
}

// Rows come out Ann, Bo, Cy, not in the order the rounds were read. The escape byte in Bo's name
// is printed as the four characters \x1B. Ann's 50, 90 and 80 percent give a mean of 73.3, a best
// of 90 and the last round's grade B.
TEST(ProgressTable, OneAlignedRowPerLearnerByName) {
  const RoundList list = listOf({roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004") +
                                 roundOf("Bo, \x1b[31m", 10, "Tue Mar 02 10:00:00 2004") +
                                 roundOf("Ann", 9, "Wed Mar 03 11:00:00 2004") +
                                 roundOf("Ann", 8, "Thu Mar 04 12:00:00 2004") +
                                 roundOf("Cy", 6, "Fri Mar 05 12:00:00 2004") +
                                 roundOf("Cy", 4, "Sat Mar 06 12:00:00 2004") +
                                 roundOf("Cy", 7, "Sun Mar 07 12:00:00 2004")});
  // Columns are as wide as their widest value: mean needs five characters here for 100.0. A
  // learner with one round leaves the trend blank.
  EXPECT_EQ(tableOf(list),
            "rounds  last round   mean  best  grade  trend  learner\n"
            "     3  2004-03-04   73.3    90      B  +30.0  Ann\n"
            "     1  2004-03-02  100.0   100     A+         Bo, \\x1B[31m\n"
            "     3  2004-03-07   56.7    70      C  +10.0  Cy\n");
}

// Names of 20 display columns are shown whole, longer ones shortened to 20 between whole
// characters, with the widest trend there is.
TEST(ProgressTable, FitsAnEightyColumnTerminalWithNamesOfTwentyColumns) {
  SKIP_ON_WINDOWS("display widths come from utf8proc; the Windows build counts code points");
  const std::string li = "\xE6\x9D\x8E";  // 李, two columns
  const std::string e = "e\xCC\x81";      // e and a combining acute accent, one
  const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // 👩‍👧, two
  // Repeats `text` `count` times, to build names of a known display width.
  const auto times = [](const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
  };
  // The ellipsis counts as one display column, so a shortened name ends at 19 columns of name plus
  // this mark.
  const std::string dots = "\xE2\x80\xA6";
  // Each name's row, shown after 0% and 100% on one day: the widest trend there is.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Maximilian Alexander", "Maximilian Alexander"},
      {"Maximilian Alexandra", "Maximilian Alexandra"},  // the same width, shown whole
      {"Maximilian Alexanders", "Maximilian Alexande" + dots},
      {times(li, 10), times(li, 10)},
      {times(li, 10) + "x", times(li, 9) + dots},
      {"x" + times(li, 10), "x" + times(li, 9) + dots},
      {times(e, 20), times(e, 20)},
      {times(e, 21), times(e, 19) + dots},
      {times(family, 10), times(family, 10)},
      {times(family, 10) + "!", times(family, 9) + dots},
  };
  // Ten 李 make exactly 20 columns and are kept whole. Adding "x" makes 21, and ten 李 plus the
  // ellipsis would still be 21, so only nine (18 columns) are kept. With "x" in front, x and nine
  // 李 plus the ellipsis fill exactly 20.
  for (const auto& [name, shown] : cases) {
    // Rounds at 0% and then 100% on one day give +100.0, the widest trend. This makes the trend
    // column one character wider than in the table above and narrows mean to four.
    const RoundList list = listOf({roundOf(name, 0, "Mon Mar 01 09:15:45 2004") +
                                   roundOf(name, 10, "Mon Mar 01 09:20:45 2004")});
    EXPECT_EQ(tableOf(list),
              "rounds  last round  mean  best  grade   trend  learner\n"
              "     2  2004-03-01  50.0   100     A+  +100.0  " +
                  shown + "\n")
        << name;
  }
}

// Di falls from 60% to 20% over five days. The shown -30.0 matches the mean of the last two rounds
// (25) less that of the first two (55), and differs from last minus first (-40).
TEST(ProgressTable, MarksALearnerWhoNeedsHelp) {
  std::string falling;
  for (int day = 1; day <= 5; ++day) {
    falling += roundOf("Di", 7 - day, "Mon Mar 0" + std::to_string(day) + " 09:00:00 2004");
  }
  const std::string table =
      tableOf(listOf({falling + roundOf("Ed", 5, "Sat Mar 06 09:00:00 2004")}));
  // The header is dropped so that only the two rows are compared.
  EXPECT_EQ(table.substr(table.find('\n') + 1),
            "     5  2004-03-05  40.0    60      F  -30.0  Di  needs help\n"
            "     1  2004-03-06  50.0    50      F         Ed\n");
}

// A comma, a quote, CR, LF, or a space at either end makes the cell quoted, with inner quotes
// doubled. A leading =, +, -, @, tab or CR gets an apostrophe, inside the quotes when the cell is
// quoted as well. The same characters later in the name are left as they are.
TEST(CsvLearnerField, QuotedAsRfc4180AndNeverAFormula) {
  // Every character that needs care, at the start and at the end of a name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann", "Ann"},
      {",Ann", "\",Ann\""},
      {"Ann,", "\"Ann,\""},
      {"\"Ann", "\"\"\"Ann\""},
      {"Ann\"", "\"Ann\"\"\""},
      {"\nAnn", "\"\nAnn\""},
      {"Ann\n", "\"Ann\n\""},
      {"\rAnn", "\"'\rAnn\""},
      {"Ann\r", "\"Ann\r\""},
      {" Ann", "\" Ann\""},
      {"Ann ", "\"Ann \""},
      {"\tAnn", "'\tAnn"},
      {"Ann\t", "\"Ann\t\""},
      {"=1+1", "'=1+1"},
      {"Ann=", "Ann="},
      {"+1", "'+1"},
      {"Ann+", "Ann+"},
      {"-2", "'-2"},
      {"Ann-", "Ann-"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"Ann@", "Ann@"},
      {"=HYPERLINK(\"x\", \"y\")", "\"'=HYPERLINK(\"\"x\"\", \"\"y\"\")\""},
      {"Lee, Jr.", "\"Lee, Jr.\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\r\nb", "\"a\r\nb\""},
      {"a:b; c", "a:b; c"},
      {"", ""},
  };
  for (const auto& [name, cell] : cases) EXPECT_EQ(csvLearnerField(name), cell) << name;
}

// Bo ended earlier, on the block's default ending, so Bo's row comes first. The three rows ending
// at 23:02:40 keep the order they were read: the first list's two rows, then the second's. An
// elapsed time of 1e6 is written as 1000000.
TEST(Csv, OneRowPerRoundInTheOrderTheyEnded) {
  BlockLines late;
  late.name = "Lee, \"the\" 2nd";
  late.ending = "Fri Mar 12 23:02:40 2004";
  late.elapsed = 1e6;
  late.withScore(5).rating = 0;
  BlockLines early;
  early.name = " Bo";
  early.elapsed = -40;
  early.rating = 1000;
  Capture out;
  writeCsv(out.stream(), listOf({block(late) + roundOf("Ann", 7, "Fri Mar 12 23:02:40 2004"),
                                 block(early) + roundOf("Cy", 0, "Fri Mar 12 23:02:40 2004")}));
  EXPECT_EQ(out.text(),
            "learner,ended,elapsed_seconds,score,percent,grade,performance\n"
            "\" Bo\",2004-03-01T09:15:45,-40,10,100,A+,1000\n"
            "\"Lee, \"\"the\"\" 2nd\",2004-03-12T23:02:40,1000000,5,50,F,0\n"
            "Ann,2004-03-12T23:02:40,45,7,70,C,10\n"
            "Cy,2004-03-12T23:02:40,45,0,0,F,0\n");
}

// 86400 × 12500 seconds is 2004-03-23T00:00. The last learner comes 61 × 2999 = 182939 seconds
// later, on 03-25.
TEST(ProgressTable, RowsOfMoreThanOneWriteEachOnceInOrder) {
  // 3000 learners of a round each from 2004-03-23 on, 61 seconds apart: some 160 KiB of rows.
  RoundList list;
  for (std::uint32_t i = 0; i < 3000; ++i) {
    const std::string name = "Learner " + std::to_string(i);
    list.learners.push_back(Learner{name, {name}});
    list.rounds.push_back(Round{WallTime{std::chrono::seconds{86400 * 12500 + 61 * i}},
                                std::chrono::seconds{45}, i, 7, 10, 70, Grade::C});
  }
  std::vector<std::string> lines;
  std::istringstream text(tableOf(list));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3001u);
  EXPECT_EQ(lines[1], "     1  2004-03-23  70.0    70      C         Learner 0");
  EXPECT_EQ(lines[3000], "     1  2004-03-25  70.0    70      C         Learner 2999");
  for (std::size_t i = 0; i < 3000; ++i) {
    // Rows follow learner index, not byte order: "Learner 10" would otherwise come before "Learner
    // 2". The name column starts at character 46.
    EXPECT_EQ(lines[i + 1].substr(46), "Learner " + std::to_string(i)) << i;
  }
}

// Round 59 is at -3600 + 3599 = -1 seconds, which must print as 23:59:59 of the day before. Round
// 60 is at +60 seconds, 00:01:00. Round 1771 is at 104431 seconds, which is 86400 + 18031, giving
// 05:00:31 on 01-02.
TEST(Csv, TimesOverMidnightAndBefore1970InRowsOfMoreThanOneWrite) {
  // 3000 rounds 61 seconds apart from 1969-12-31 23:00:00: some 110 KiB of rows.
  RoundList list;
  list.learners.push_back(Learner{"Ann", {"Ann"}});
  for (std::int64_t i = 0; i < 3000; ++i) {
    list.rounds.push_back(Round{WallTime{std::chrono::seconds{-3600 + 61 * i}},
                                std::chrono::seconds{45}, 0, 7, 10, 70, Grade::C});
  }
  Capture out;
  writeCsv(out.stream(), list);
  std::vector<std::string> lines;
  std::istringstream text(out.text());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3001u);
  for (const auto& [round, time] :
       std::vector<std::pair<std::size_t, std::string>>{{0, "1969-12-31T23:00:00"},
                                                        {58, "1969-12-31T23:58:58"},
                                                        {59, "1969-12-31T23:59:59"},
                                                        {60, "1970-01-01T00:01:00"},
                                                        {1073, "1970-01-01T17:10:53"},
                                                        {1074, "1970-01-01T17:11:54"},
                                                        {1771, "1970-01-02T05:00:31"},
                                                        {1772, "1970-01-02T05:01:32"},
                                                        {2999, "1970-01-03T01:48:59"}}) {
    EXPECT_EQ(lines[round + 1], "Ann," + time + ",45,7,70,C,10") << round;
  }
}

}  // namespace
