// The manual pages and the README say the numbers that the programs keep as constants: the
// rounds of the trend and of the chart's line, the line's break, the idle mark, the panels of a
// printed page, the rule of who needs help, the minutes a round counts for at most, the problems
// of a round and the grade table. A constant changed without its documents fails here, with the
// document and the words it should hold.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "progress/chart_model.h"
#include "progress/class_report.h"
#include "progress/in_words.h"
#include "progress/learner_figures.h"
#include "progress/many_learners.h"
#include "progress/text_output.h"
#include "records/grades.h"
#include "records/records_format.h"

namespace {

// The lines of the document `name` in the source folder.
std::vector<std::string> linesOf(const std::string& name) {
  std::ifstream file(std::string(VELKOR_SOURCE_DIR) + "/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The document `name` as one line, with every run of blanks and line breaks one blank.
std::string textOf(const std::string& name) {
  std::string text;
  for (const std::string& line : linesOf(name)) text += line + " ";
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

std::string word(std::int64_t number) { return std::string(numberWord(number)); }

TEST(Documents, SayVelkorProgressThresholds) {
  const std::vector<std::string> said = {
      "the last " + word(TREND_ROUNDS) + " rounds minus that of the first " + word(TREND_ROUNDS),
      "fewer than " + word(2 * TREND_ROUNDS) + " rounds",
      "shows the mean of the last " + word(LINE_ROUNDS) + " rounds",
      "did not practise for more than " +
          daysInWords(std::chrono::duration_cast<Days>(LINE_BREAK_SECONDS).count()),
      "not practised for " + word(IDLE_DAYS) + " days or more",
      word(PANELS_PER_PAGE) + " panels a page",
      "at least " + word(HELP_FROM_ROUNDS) + " rounds " + std::string(NEEDS_HELP),
      "the mean of their last " + word(HELP_RECENT_ROUNDS) + " rounds",
      "is below " + std::to_string(HELP_BELOW_PERCENT) + "% and, with " + word(HELP_COMPARED_FROM) +
          " or more, not above the mean of the " + word(HELP_RECENT_ROUNDS) + " before",
      "each taken as 0 to " + std::to_string(MOST_MINUTES_A_ROUND.count()) + " minutes",
      "at most " + std::to_string(TABLE_NAME_COLUMNS) + " columns of the terminal",
      "takes at most " + std::to_string(80 - TABLE_MARK_COLUMNS) + " columns",
      "chart of more than " + std::to_string(MOST_LEARNERS_DRAWN) + " learners is refused",
      "report of more than " + std::to_string(MOST_LEARNERS_DRAWN) + " learners has its table",
  };
  for (const char* document : {"man/velkor-progress.1", "README.md"}) {
    const std::string text = textOf(document);
    ASSERT_FALSE(text.empty()) << document;
    for (const std::string& words : said) {
      EXPECT_NE(text.find(words), std::string::npos) << document << " should say: " << words;
    }
  }
}

TEST(Documents, SayTheProblemsOfARound) {
  for (const char* document : {"man/velkor.6", "README.md"}) {
    const std::string text = textOf(document);
    ASSERT_FALSE(text.empty()) << document;
    for (const std::string& words : {"rounds of " + word(PROBLEMS_PER_ROUND),
                                     "With " + word(PROBLEMS_PER_ROUND) + " problems only"}) {
      EXPECT_NE(text.find(words), std::string::npos) << document << " should say: " << words;
    }
  }
}

// Checks that `table`, the grade of each percent from 0 to 100 as a document gives it, is the
// grade table's.
void expectGradeTable(const std::vector<std::string>& table, const char* document) {
  for (std::int32_t percent = 0; percent <= 100; ++percent) {
    char label[GRADE_TEXT_SIZE];
    EXPECT_EQ(table[static_cast<std::size_t>(percent)], gradeLabel(percent, label))
        << document << " at " << percent << "%";
  }
}

// Gives the grade `grade` to the percents `from` to `to` of `table`, each only once.
void give(std::vector<std::string>& table, int from, int to, const std::string& grade) {
  for (int percent = from; percent <= to && percent <= 100; ++percent) {
    std::string& entry = table[static_cast<std::size_t>(percent)];
    EXPECT_EQ(entry, "") << percent << "% twice in the table";
    entry = grade;
  }
}

TEST(Documents, StateTheGradeTable) {
  // The manual page: "98 or more    A+", "90 to 97      A" ... "below 60      F".
  std::vector<std::string> manual(101);
  const std::regex row("(?:(\\d+) or more|(\\d+) to (\\d+)|below (\\d+)) +(\\S+)");
  for (const std::string& line : linesOf("man/velkor.6")) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    if (m[1].matched) give(manual, std::stoi(m[1]), 100, m[5]);
    if (m[2].matched) give(manual, std::stoi(m[2]), std::stoi(m[3]), m[5]);
    if (m[4].matched) give(manual, 0, std::stoi(m[4]) - 1, m[5]);
  }
  expectGradeTable(manual, "man/velkor.6");

  // The README: a row of percents, "| percent | 98–100 | 90–97 | ... | below 60 |", and one of
  // grades under it.
  std::vector<std::string> readme(101);
  const std::vector<std::string> lines = linesOf("README.md");
  const std::regex cell(" *([^|]*[^| ]) *\\|");
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i].rfind("| percent |", 0) != 0) continue;
    std::vector<std::string> percents;
    std::vector<std::string> grades;
    for (std::sregex_iterator c(lines[i].begin() + 1, lines[i].end(), cell), end; c != end; ++c)
      percents.push_back((*c)[1]);
    for (std::sregex_iterator c(lines[i + 2].begin() + 1, lines[i + 2].end(), cell), end; c != end;
         ++c)
      grades.push_back((*c)[1]);
    ASSERT_EQ(percents.size(), grades.size());
    const std::regex range("(\\d+)\xE2\x80\x93(\\d+)|below (\\d+)");  // "98–100", "below 60"
    for (std::size_t j = 1; j < percents.size(); ++j) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(percents[j], m, range)) << percents[j];
      if (m[1].matched) give(readme, std::stoi(m[1]), std::stoi(m[2]), grades[j]);
      if (m[3].matched) give(readme, 0, std::stoi(m[3]) - 1, grades[j]);
    }
  }
  expectGradeTable(readme, "README.md");
}

}  // namespace
