/*
 * Works out each learner's figures from their rounds and prints them as a table aligned in
 * columns. summarize reduces one learner's rounds, in the order they ended, to count, dates, mean,
 * best, last grade and trend. printTable runs it over roundsOfEachLearner and turns each figure
 * into text, then pads every column but the last to its widest cell.
 */
#include "progress/progress_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "progress/display_text.h"

namespace {

std::string isoDate(std::int64_t key) { return isoTime(key).substr(0, 10); }

}  // namespace

// The 400-byte buffer holds any double in fixed notation with one decimal. With withSign, zero
// reads "+0.0" while a negative value keeps its own '-'.
std::string oneDecimal(double value, bool withSign) {
  char text[400];  // room for any double
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  std::string cell(text, written.ptr);
  if (withSign && cell.front() != '-') cell.insert(0, 1, '+');
  return cell;
}

// rounds must not be empty: front and back are read unchecked.
LearnerSummary summarize(const std::vector<const Round*>& rounds) {
  LearnerSummary summary;
  summary.rounds = rounds.size();
  summary.firstEnded = rounds.front()->ended;
  summary.lastEnded = rounds.back()->ended;
  summary.lastGrade = rounds.back()->grade;
  std::int64_t sum = 0;
  for (const Round* round : rounds) {
    sum += round->percent;
    summary.bestPercent = std::max(summary.bestPercent, round->percent);
  }
  summary.meanPercent = static_cast<double>(sum) / static_cast<double>(rounds.size());
  // Each end takes min(5, size / 2) rounds: 12 rounds compare the first 5 with the last 5, and 3
  // rounds the first with the last. The difference of the two sums divided by each is the
  // difference of the two means.
  const std::size_t each = std::min(TREND_ROUNDS, rounds.size() / 2);
  summary.hasTrend = each > 0;
  std::int64_t firstSum = 0;
  std::int64_t lastSum = 0;
  for (std::size_t i = 0; i < each; ++i) {
    firstSum += rounds[i]->percent;
    lastSum += rounds[rounds.size() - 1 - i]->percent;
  }
  if (each > 0) summary.trend = static_cast<double>(lastSum - firstSum) / static_cast<double>(each);
  return summary;
}

void printTable(std::FILE* out, const RoundList& list) {
  using Row = std::array<std::string, 8>;  // the learner's name last
  std::vector<Row> rows = {
      {"rounds", "first", "last", "mean %", "best %", "last grade", "trend", "learner"}};
  const std::vector<std::vector<const Round*>> rounds = roundsOfEachLearner(list);
  for (std::size_t i = 0; i < list.learners.size(); ++i) {
    const LearnerSummary s = summarize(rounds[i]);
    rows.push_back({std::to_string(s.rounds), isoDate(s.firstEnded), isoDate(s.lastEnded),
                    oneDecimal(s.meanPercent), std::to_string(s.bestPercent), s.lastGrade,
                    s.hasTrend ? oneDecimal(s.trend, true) : std::string(),
                    printableText(list.learners[i].name)});
  }
  constexpr std::size_t ALIGNED = 7;  // columns before the name
  std::size_t widths[ALIGNED] = {};
  for (const Row& cells : rows) {
    for (std::size_t column = 0; column < ALIGNED; ++column) {
      widths[column] = std::max(widths[column], cells[column].size());
    }
  }
  std::string line;
  for (const Row& cells : rows) {
    line.clear();
    for (std::size_t column = 0; column < ALIGNED; ++column) {
      // Widths and padding count bytes; the name, last, is never padded.
      line.append(widths[column] - cells[column].size(), ' ');  // numbers and dates to the right
      line += cells[column];
      line += "  ";
    }
    line += cells[ALIGNED];
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
  }
}
