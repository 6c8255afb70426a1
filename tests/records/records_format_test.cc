/*
 * Tests how the drill's record text is read and written. splitByTemplate pulls the fields out of
 * one line by its template, and BlockTemplate splits a whole record block, line by line, into one
 * row of fields. writeClockText and readClockText turn a std::tm into the fixed clock text and
 * back, and readClockTextAfter reads a time given the one read before it. gradeLabel, readGrade
 * and gradeText map percents to grade labels and back. Most cases check that any text not exactly
 * in the written form is refused.
 */
#include "records/records_format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "records/clock_text.h"
#include "records/grades.h"
#include "records/line_template.h"

namespace {

using namespace std::string_view_literals;

// The fields of `line` read by `format`, or {"no match"}.
std::vector<std::string> fieldsOf(std::string_view line, std::string_view format,
                                  std::size_t count) {
  // Room for four fields, the most any line template here has. A larger count is reported as no
  // match instead of being written past the array.
  std::string_view fields[4];
  if (count > 4 || !splitByTemplate(line, format, fields, count)) return {"no match"};
  return std::vector<std::string>(fields, fields + count);
}

// A name may hold colons, because only the last colon ends it, and a field may be empty. A missing
// literal, such as the colon, the period, the percent sign or the blank after a label, means no
// match, and so does a field count other than the template's own.
TEST(LineTemplate, ReadsALineBackByItsTemplate) {
  struct Case {
    std::string_view line;
    std::string_view format;
    std::size_t count;
    std::vector<std::string> fields;
  };
  const std::vector<std::string> none = {"no match"};
  // clang-format off
  const Case cases[] = {
      {"Test results for Ann:",       NAME_LINE,        1, {"Ann"}},
      {"Test results for a: b::",     NAME_LINE,        1, {"a: b:"}},
      {"Test results for :",          NAME_LINE,        1, {""}},
      {"Test results for Ann",        NAME_LINE,        1, none},
      {"Test results for Ann:",       NAME_LINE,        2, none},
      {"Ending time:    Mon Mar 01 09:15:45 2004", ENDING_LINE, 1, {"Mon Mar 01 09:15:45 2004"}},
      {"Elapsed time:   -40 seconds.", LOG_ELAPSED_LINE, 1, {"-40"}},
      {"Elapsed time:   45 seconds",  LOG_ELAPSED_LINE, 1, none},
      {"Results: 7 right out of 10, grade 70% / C", LOG_RESULTS_LINE, 4, {"7", "10", "70", "C"}},
      {"Results: 7 right out of 10, grade 70 / C",  LOG_RESULTS_LINE, 4, none},
      {"Results: 7 right out of 10, grade 70% / ",  LOG_RESULTS_LINE, 4, {"7", "10", "70", ""}},
      {"Time/performance rating: 22", LOG_RATING_LINE,  1, {"22"}},
      {"Time/performance rating:22",  LOG_RATING_LINE,  1, none},
      {"",                            LOG_RATING_LINE,  1, none},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(fieldsOf(c.line, c.format, c.count), c.fields) << c.line;
  }
}

TEST(BlockTemplate, SplitsEachLineOfABlockByItsOwnTemplate) {
  // LOG_BLOCK holds one template for each line of a record block: ten lines carrying eleven fields
  // between them.
  const BlockTemplate block(LOG_BLOCK);
  const std::vector<std::string> lines = {
      "-------- velkor.exe freeware from velkor.example.org---------",
      "Test results for Ann:",
      "Ending time:    Mon Mar 01 09:15:45 2004",
      "Starting time:  Mon Mar 01 09:15:00 2004",
      "Elapsed time:   45 seconds.",
      "10 problems, add/subtract mixed numbers",
      "Problems/answers mixed numbers in lowest terms",
      "Operands = 1-10 / 1-15, answers are always positive",
      "Results: 10 right out of 10, grade 100% / A+",
      "Time/performance rating: 22"};
  ASSERT_EQ(block.lineCount(), lines.size());
  ASSERT_EQ(block.fieldCount(), 11u);
  // One row of eleven fields is filled across all ten calls, with each line writing its own fields
  // into their place.
  std::string_view row[11];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each line is also offered to the next line's template and must fail there, so neighbouring
    // templates never accept each other's lines.
    EXPECT_TRUE(block.splitLine(i, lines[i], row)) << lines[i];
    EXPECT_FALSE(block.splitLine(i, lines[(i + 1) % lines.size()], row)) << lines[i];
  }
  EXPECT_EQ(std::vector<std::string>(row, row + 11),
            (std::vector<std::string>{"velkor.example.org", "Ann", "Mon Mar 01 09:15:45 2004",
                                      "Mon Mar 01 09:15:00 2004", "45", "10", "10", "10", "100",
                                      "A+", "22"}));
  EXPECT_EQ(block.firstField(2), 2u);
  EXPECT_EQ(block.firstField(10), 11u);
}

// Writes `fields` into a buffer of the fixed clock-text size and returns it as a string.
std::string clockText(std::tm fields) {
  char text[CLOCK_TEXT_SIZE];
  writeClockText(fields, text);
  return text;
}

TEST(ClockText, IsWrittenAndReadBackAlike) {
  std::tm fields{};
  fields.tm_year = 2004 - 1900;
  fields.tm_mon = 2;
  fields.tm_mday = 1;
  // The writer takes the day name from tm_wday, and 1 gives Mon.
  fields.tm_wday = 1;
  fields.tm_hour = 9;
  fields.tm_min = 15;
  fields.tm_sec = 5;
  const std::string text = clockText(fields);
  EXPECT_EQ(text, "Mon Mar 01 09:15:05 2004");
  LogTime time;
  ASSERT_TRUE(readClockText(text, time));
  EXPECT_EQ(time.year, 2004);
  EXPECT_EQ(time.month, 3);
  EXPECT_EQ(time.day, 1);
  EXPECT_EQ(time.hour * 3600 + time.minute * 60 + time.second, 9 * 3600 + 15 * 60 + 5);
  // The key counts seconds: 1078099200 at the start of the day plus 9*3600 + 15*60 + 5 = 33305
  // gives 1078132505.
  EXPECT_EQ(time.key.time_since_epoch().count(), 1078132505);

  fields.tm_year = 999 - 1900;
  fields.tm_wday = 9;  // out of range: no name to show
  // A three-digit year is padded with a blank to four places, and the reader accepts it in that
  // form.
  EXPECT_EQ(clockText(fields), "??? Mar 01 09:15:05  999");
  ASSERT_TRUE(readClockText("Mon Mar 01 09:15:05  999", time));
  EXPECT_EQ(time.year, 999);
}

TEST(ClockText, ReadsTheTimeOfDayAloneAfterATextOfTheSameDay) {
  struct Case {
    const char* before;
    const char* text;
    long long key;  // -1 if the text does not read
  };
  // 2004-03-01 00:00:00 is 1078099200 on the records' clock.
  const Case cases[] = {
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 09:15:45 2004", 1078132545},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 00:00:00 2004", 1078099200},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 23:59:60 2004", 1078185600},
      {"Mon Mar 01 23:59:60 2004", "Mon Mar 01 23:59:59 2004", 1078185599},
      {"Mon Mar 01 09:15:00 2004", "Tue Mar 02 09:15:00 2004", 1078218900},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 09:15:00 2010", 1267434900},
      {"", "Mon Mar 01 09:15:45 2004", 1078132545},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 24:00:00 2004", -1},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 09:60:00 2004", -1},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 09:15:61 2004", -1},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 0x:15:00 2004", -1},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 09-15:00 2004", -1},
      {"Mon Mar 01 09:15:00 2004", "Mon Mar 01 09:15:00 2004 ", -1},
  };
  // Each case reads `before` first and then reads `text` with it as the earlier time. Second 60
  // reads as one past 23:59:59, so 1078099200 + 86400 = 1078185600. A different day or year is
  // read in full, and an empty `before` still works. Hour 24, minute 60, second 61, a letter, a
  // wrong separator or a trailing blank all fail.
  for (const Case& c : cases) {
    LogTime time;
    ASSERT_TRUE(std::string_view(c.before).empty() || readClockText(c.before, time)) << c.before;
    const bool read = readClockTextAfter(c.text, c.before, time);
    EXPECT_EQ(read, c.key >= 0) << c.text;
    if (read) {
      EXPECT_EQ(time.key.time_since_epoch().count(), c.key) << c.text;
    }
  }
  LogTime time;
  ASSERT_TRUE(readClockText("Mon Mar 01 09:15:00 2004", time));
  // A later time on the same day must fill every calendar and clock field, not only the key.
  ASSERT_TRUE(readClockTextAfter("Mon Mar 01 17:42:08 2004", "Mon Mar 01 09:15:00 2004", time));
  EXPECT_EQ(time.year * 10000 + time.month * 100 + time.day, 20040301);
  EXPECT_EQ(time.hour * 10000 + time.minute * 100 + time.second, 174208);
}

TEST(ClockText, ReadsATextAfterAnotherAsItReadsItAlone) {
  // The text of the day before changed in one byte, at each place: what the shortcut for a text
  // of the same day reads, the whole reading reads, and what it refuses, that refuses too.
  const std::string before = "Mon Mar 01 09:15:00 2004";
  for (std::size_t at = 0; at < before.size(); ++at) {
    // Each byte is tried at each of the 24 places. Digits, separators, letters and a carriage
    // return are all covered, so any place where the two readers disagree shows up.
    for (const char byte : {' ', '0', '5', '9', 'x', ':', 'M', '\r'}) {
      std::string text = before;
      text[at] = byte;
      LogTime alone;
      LogTime after;
      ASSERT_TRUE(readClockText(before, after));
      const bool read = readClockText(text, alone);
      EXPECT_EQ(readClockTextAfter(text, before, after), read) << text;
      if (read) {
        EXPECT_EQ(after.key, alone.key) << text;
        EXPECT_EQ(after.second, alone.second) << text;
      }
    }
  }
}

// Each text differs from the written form in one way: a date its month or year lacks, an unpadded
// day, a trailing blank, an unknown day name, a letter in the year, or a sign or blank inside a
// number.
TEST(ClockText, ReadsOnlyWhatTheDrillWrites) {
  for (const char* text :
       {"Mon Feb 30 09:15:45 2004", "Mon Mar  1 09:15:45 2004", "Mon Mar 01 24:00:00 2004",
        "Mon Mar 01 09:15:45 2004 ", "Xyz Mar 01 09:15:45 2004", "Mon Mar 01 09:15:45 20O4",
        "Mon Mar 01 09:61:00 2004", "Sun Feb 29 09:00:00 2003", "Mon Mar 01 09:15:45 -004",
        "Mon Mar 01 +9:15:45 2004", "Mon Mar 01 09:15:45 2 04", "Mon Mar -1 09:15:45 2004"}) {
    LogTime time;
    EXPECT_FALSE(readClockText(text, time)) << text;
  }
  LogTime time;
  EXPECT_TRUE(readClockText("Sat Dec 31 23:59:60 2016", time));  // a leap second, as written
}

TEST(GradeLabel, FollowsTheGradeTableAtItsBorders) {
  struct Case {
    std::int32_t percent;
    const char* label;
  };
  // The cases sit at each border: 98 and above is A+, 90 to 97 is A, 88 and 89 are B+, 80 is B, 78
  // and 79 are C+, 70 is C, 68 and 69 are D+, 60 is D, and anything below 60 is F, negatives
  // included.
  const Case cases[] = {{100, "A+"}, {98, "A+"}, {97, "A"},  {90, "A"}, {89, "B+"}, {88, "B+"},
                        {80, "B"},   {79, "C+"}, {78, "C+"}, {70, "C"}, {69, "D+"}, {68, "D+"},
                        {60, "D"},   {59, "F"},  {50, "F"},  {0, "F"},  {-10, "F"}};
  for (const Case& c : cases) {
    char buffer[GRADE_TEXT_SIZE];
    EXPECT_STREQ(gradeLabel(c.percent, buffer), c.label) << c.percent;
    // gradeLabel writes into the caller's buffer and returns that same pointer.
    EXPECT_EQ(gradeLabel(c.percent, buffer), buffer);
  }
}

TEST(Grades, LabelsReadBackAreTheTablesOwn) {
  for (const int percent : {100, 97, 89, 80, 79, 70, 69, 60, 0}) {
    char label[GRADE_TEXT_SIZE];
    gradeLabel(percent, label);
    Grade grade{};
    // Every label gradeLabel writes must read back to a grade whose text is the same label.
    ASSERT_TRUE(readGrade(label, grade)) << label;
    EXPECT_STREQ(gradeText(grade), label);
  }
  // Labels with a null byte after them are not labels either.
  for (const std::string_view text :
       {""sv, "E"sv, "F+"sv, "A++"sv, "a"sv, "AB"sv, "F\0"sv, "A\0"sv, "A+\0"sv, "\0"sv}) {
    Grade grade{};
    EXPECT_FALSE(readGrade(text, grade)) << text;
  }
}

}  // namespace
