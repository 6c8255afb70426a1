#include "progress/text_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <numeric>
#include <string_view>
#include <vector>

#include "progress/class_list.h"
#include "progress/display_text.h"
#include "progress/learner_figures.h"
#include "progress/learner_label.h"
#include "records/grades.h"

void printTable(std::FILE* out, const RoundList& list) {
  constexpr std::size_t ALIGNED = 6;  // columns before the name, right-aligned
  const std::array<std::string_view, ALIGNED> headings = {"rounds", "last round", "mean",
                                                          "best",   "grade",      "trend"};
  // The figures of every row in one text, each row's cells' ends beside it, and the name made
  // when the row is written: seven strings a learner, in a list that grew, took the table of
  // 100 MB of 100,000 learners from 55 to 84 MiB at its peak.
  const RoundsByLearner rounds = roundsOfEachLearner(list);
  std::string cells;
  std::vector<std::array<std::size_t, ALIGNED>> ends(list.learners.size());
  std::vector<bool> needsHelp(list.learners.size());
  IsoDates lastDates;
  std::size_t widths[ALIGNED] = {};
  for (std::size_t c = 0; c < ALIGNED; ++c) widths[c] = headings[c].size();
  for (std::size_t i = 0; i < list.learners.size(); ++i) {
    std::size_t begin = cells.size();
    const auto cell = [&](std::size_t c, std::string_view text) {
      cells += text;
      ends[i][c] = cells.size();
      widths[c] = std::max(widths[c], cells.size() - begin);
      begin = cells.size();
    };
    if (rounds[i].empty()) {  // a pupil chosen who has not practised: marked where figures stand
      cell(0, "0");
      for (std::size_t c = 1; c < ALIGNED; ++c) cell(c, "");
      continue;
    }
    const LearnerSummary s = summarize(rounds[i]);
    cell(0, std::to_string(s.rounds));
    cell(1, lastDates.of(s.lastEnded));
    cell(2, oneDecimal(s.meanPercent));
    cell(3, std::to_string(s.bestPercent));
    cell(4, s.lastGrade);
    cell(5, s.hasTrend ? oneDecimal(s.trend, true) : "");
    needsHelp[i] = s.needsHelp;
  }
  // The columns from the last round's date to the trend, with the blanks after each.
  std::size_t figureColumns = 0;
  for (std::size_t c = 1; c < ALIGNED; ++c) figureColumns += widths[c] + 2;
  static_assert(NO_ROUNDS_YET.size() + 2 <= 10 + 2 + 4 + 2 + 4 + 2 + 5 + 2 + 5 + 2,
                "the mark of a learner without rounds fits the headings' columns");
  // The rows written some 64 KiB at a time, each in place into room made for it: appending each
  // cell, its blanks and the blanks after it took 66 million instructions more on 100 MB of
  // 100,000 learners.
  const std::size_t rowColumns = widths[0] + 2 + figureColumns;
  std::string lines;
  char* p = nullptr;
  const auto startRow = [&lines, &p, rowColumns](std::string_view name) {
    const std::size_t at = lines.size();
    lines.resize(at + rowColumns + name.size() + 2 + NEEDS_HELP.size() + 1);
    p = &lines[at];
  };
  const auto aligned = [&p, &widths](std::size_t c, std::string_view text) {
    p = std::fill_n(p, widths[c] - text.size(), ' ');
    p = std::copy(text.begin(), text.end(), p);
    p = std::fill_n(p, 2, ' ');
  };
  const auto endRow = [&lines, &p](std::string_view name, bool marked) {
    p = std::copy(name.begin(), name.end(), p);
    if (marked) p = std::copy(NEEDS_HELP.begin(), NEEDS_HELP.end(), std::fill_n(p, 2, ' '));
    *p++ = '\n';
    lines.resize(static_cast<std::size_t>(p - lines.data()));
  };
  startRow("learner");
  for (std::size_t c = 0; c < ALIGNED; ++c) aligned(c, headings[c]);
  endRow("learner", false);
  for (std::size_t i = 0; i < list.learners.size(); ++i) {
    const std::string name = shortenedLabel(list.learners[i].name, TABLE_NAME_COLUMNS);
    std::size_t begin = i == 0 ? 0 : ends[i - 1][ALIGNED - 1];
    const auto cell = [&](std::size_t c) {
      const std::string_view text(cells.data() + begin, ends[i][c] - begin);
      begin = ends[i][c];
      return text;
    };
    startRow(name);
    aligned(0, cell(0));
    if (rounds[i].empty()) {
      p = std::fill_n(std::copy(NO_ROUNDS_YET.begin(), NO_ROUNDS_YET.end(), p),
                      figureColumns - NO_ROUNDS_YET.size(), ' ');
    } else {
      for (std::size_t c = 1; c < ALIGNED; ++c) aligned(c, cell(c));
    }
    endRow(name, needsHelp[i]);
    if (lines.size() >= WRITE_BYTES) {
      std::fwrite(lines.data(), 1, lines.size(), out);
      lines.clear();
    }
  }
  std::fwrite(lines.data(), 1, lines.size(), out);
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
  // The rows gathered and written some 64 KiB at a time, each written in place, with each day's
  // date worked out once: a write, a date and a dozen appends a row had --csv take 31 ms more
  // than the table on 100 MB of 25 learners; 8 ms more since. The room for them is made once, for
  // the longest name: made for each row, it was cleared for each row (2% of --csv).
  constexpr std::size_t ROW_BYTES = 256;  // a row but the name: five numbers, an ISO time, a grade
  const std::size_t longestName = std::accumulate(
      names.begin(), names.end(), std::size_t{0},
      [](std::size_t most, const std::string& name) { return std::max(most, name.size()); });
  std::vector<char> rows(WRITE_BYTES + ROW_BYTES + longestName);
  char* const first = rows.data();
  char* p = first;
  IsoDates dates;
  for (const Round& round : list.rounds) {
    const std::string& name = names[round.learner];
    p = std::copy(name.begin(), name.end(), p);
    *p++ = ',';
    const std::string& date = dates.of(round.ended);
    p = std::copy(date.begin(), date.end(), p);
    *p++ = 'T';
    p = writeTimeOfDay(p, (round.ended - dayOf(round.ended)).count());
    *p++ = ',';
    const auto cell = [&p](auto value) {
      p[-1] = ',';  // after the field before
      p = std::to_chars(p, p + 24, value).ptr;
      *p++ = ',';
    };
    cell(round.elapsedSeconds.count());
    cell(round.score);
    cell(round.percent);
    const char* const grade = gradeText(round.grade);
    p = std::copy_n(grade, std::strlen(grade), p);
    *p++ = ',';
    cell(round.performance);
    p[-1] = '\n';
    if (static_cast<std::size_t>(p - first) >= WRITE_BYTES) {
      std::fwrite(first, 1, static_cast<std::size_t>(p - first), out);
      p = first;
    }
  }
  std::fwrite(first, 1, static_cast<std::size_t>(p - first), out);
}
