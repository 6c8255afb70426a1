#include "progress/text_output.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "progress/class_list.h"
#include "progress/display_text.h"
#include "progress/learner_figures.h"
#include "progress/learner_label.h"

namespace {

// Appends ',' and `value`.
template <typename Number>
void appendCell(std::string& row, Number value) {
  char digits[24];
  row.append(1, ',').append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

void printTable(std::FILE* out, const RoundList& list) {
  constexpr std::size_t ALIGNED = 6;  // columns before the name, right-aligned
  std::vector<std::array<std::string, ALIGNED + 1>> rows = {
      {"rounds", "last round", "mean", "best", "grade", "trend", "learner"}};
  const auto rounds = roundsOfEachLearner(list);
  for (std::size_t i = 0; i < list.learners.size(); ++i) {
    const LearnerSummary s = summarize(rounds[i]);
    const std::string name = shortenedLabel(list.learners[i].name, TABLE_NAME_COLUMNS);
    if (rounds[i].empty()) {  // a pupil chosen who has not practised: marked where figures stand
      rows.push_back({"0", "", "", "", "", "", name});
      continue;
    }
    rows.push_back({std::to_string(s.rounds), isoDate(s.lastEnded), oneDecimal(s.meanPercent),
                    std::to_string(s.bestPercent), s.lastGrade,
                    s.hasTrend ? oneDecimal(s.trend, true) : "",
                    name + (s.needsHelp ? "  " + std::string(NEEDS_HELP) : "")});
  }
  std::size_t widths[ALIGNED] = {};
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < ALIGNED; ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  // The columns from the last round's date to the trend, with the blanks after each.
  std::size_t figureColumns = 0;
  for (std::size_t c = 1; c < ALIGNED; ++c) figureColumns += widths[c] + 2;
  static_assert(NO_ROUNDS_YET.size() + 2 <= 10 + 2 + 4 + 2 + 4 + 2 + 5 + 2 + 5 + 2,
                "the mark of a learner without rounds fits the headings' columns");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[r];
    std::string line;
    line.append(widths[0] - row[0].size(), ' ') += row[0] + "  ";
    if (r > 0 && rounds[r - 1].empty()) {
      line.append(NO_ROUNDS_YET).append(figureColumns - NO_ROUNDS_YET.size(), ' ');
    } else {
      for (std::size_t c = 1; c < ALIGNED; ++c)
        line.append(widths[c] - row[c].size(), ' ') += row[c] + "  ";
    }
    line += row[ALIGNED] + '\n';
    std::fwrite(line.data(), 1, line.size(), out);
  }
}

std::string csvLearnerField(std::string_view name) {
  std::string field =
      !name.empty() && std::string_view("=+-@\t\r").find(name[0]) != std::string_view::npos
          ? "'" + std::string(name)
          : std::string(name);
  // Quoted, its quotes doubled, when it holds a comma, a quote or a line break, or begins or ends
  // with a blank or a tab.
  if (field.find_first_of(",\"\r\n") == std::string::npos &&
      (field.empty() ||
       (field.find_first_of(" \t") != 0 && field.find_last_of(" \t") != field.size() - 1))) {
    return field;
  }
  std::string quoted = "\"";
  for (const char c : field) quoted.append(c == '"' ? 2 : 1, c);
  return quoted += '"';
}

void writeCsv(std::FILE* out, const RoundList& list) {
  std::vector<std::string> names(list.learners.size());
  std::transform(list.learners.begin(), list.learners.end(), names.begin(),
                 [](const Learner& learner) { return csvLearnerField(learner.name); });
  std::fputs("learner,ended,elapsed_seconds,score,percent,grade,performance\n", out);
  std::string row;
  for (const Round& round : list.rounds) {
    row.assign(names[round.learner]).push_back(',');
    appendIsoTime(row, round.ended);
    appendCell(row, round.elapsedSeconds.count());
    appendCell(row, round.score);
    appendCell(row, round.percent);
    row.append(1, ',').append(round.grade);
    appendCell(row, round.performance);
    row += '\n';
    std::fwrite(row.data(), 1, row.size(), out);
  }
}
