#include "progress/text_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "progress/class_list.h"
#include "progress/display_text.h"
#include "progress/learner_figures.h"
#include "progress/learner_label.h"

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
  // The rows gathered and written some 64 KiB at a time, each written in place into room made for
  // it, with each day's date worked out once: a write, a date and a dozen appends a row had --csv
  // take 31 ms more than the table on 100 MB of 25 learners; 8 ms more since.
  constexpr std::size_t WRITE_BYTES = std::size_t{64} * 1024;
  constexpr std::size_t ROW_BYTES = 256;  // a row but the name: five numbers, a time, a grade
  std::string rows;
  rows.reserve(WRITE_BYTES + ROW_BYTES);
  std::string date;  // of `day`, with the 'T' after it
  Day day{};
  for (const Round& round : list.rounds) {
    if (date.empty() || dayOf(round.ended) != day) {
      day = dayOf(round.ended);
      date = isoDate(WallTime{day}) + 'T';
    }
    const std::string& name = names[round.learner];
    const std::size_t at = rows.size();
    rows.resize(at + name.size() + date.size() + ROW_BYTES);
    char* p = std::copy(name.begin(), name.end(), &rows[at]);
    *p++ = ',';
    p = std::copy(date.begin(), date.end(), p);
    const std::int64_t second = (round.ended - day).count();  // of the day: 0 to 86399
    p = writeTimeOfDay(p, second);
    *p++ = ',';
    const auto cell = [&p](auto value) {
      p[-1] = ',';  // after the field before
      p = std::to_chars(p, p + 24, value).ptr;
      *p++ = ',';
    };
    cell(round.elapsedSeconds.count());
    cell(round.score);
    cell(round.percent);
    p = std::copy_n(round.grade, std::strlen(round.grade), p);
    *p++ = ',';
    cell(round.performance);
    p[-1] = '\n';
    rows.resize(static_cast<std::size_t>(p - rows.data()));
    if (rows.size() >= WRITE_BYTES) {
      std::fwrite(rows.data(), 1, rows.size(), out);
      rows.clear();
    }
  }
  std::fwrite(rows.data(), 1, rows.size(), out);
}
