#include "progress/text_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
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
  // The figures of every row in one text, where each row's cells end beside it, and the name made
  // when the row is written: seven strings a learner, in a list that grew, took the table of
  // 100 MB of 100,000 learners from 55 to 84 MiB at its peak. Each row's cells are written in
  // place and appended at once: a text for each cell, appended, took 85 million instructions
  // more for 100,000 learners.
  constexpr std::size_t NUMBER_ROOM = 24;  // a whole number of up to 64 bits
  constexpr std::size_t DATE_ROOM = 16;    // as isoDate writes it
  constexpr std::size_t ROW_ROOM =
      NUMBER_ROOM + DATE_ROOM + ONE_DECIMAL_ROOM + NUMBER_ROOM + GRADE_TEXT_SIZE + ONE_DECIMAL_ROOM;
  static_assert(ROW_ROOM <= UINT16_MAX, "a row's cells end within 16 bits");
  const RoundsByLearner rounds = roundsOfEachLearner(list);
  // Room for rows of some 30 bytes made at once: grown as it filled, the text of 100,000 learners
  // took 550 page faults more, a sixteenth of the table's.
  std::string cells;
  cells.reserve(list.learners.size() * 32);
  std::vector<std::array<std::uint16_t, ALIGNED>> ends(list.learners.size());
  std::vector<bool> needsHelp(list.learners.size());
  IsoDates lastDates;
  std::size_t widths[ALIGNED] = {};
  for (std::size_t c = 0; c < ALIGNED; ++c) widths[c] = headings[c].size();
  for (std::size_t i = 0; i < list.learners.size(); ++i) {
    char row[ROW_ROOM];
    char* p = row;
    const auto cell = [&p, &row, &end = ends[i]](std::size_t c, char* after) {
      p = after;
      end[c] = static_cast<std::uint16_t>(p - row);
    };
    if (rounds[i].empty()) {  // a pupil chosen who has not practised: marked where figures stand
      *p++ = '0';
      for (std::size_t c = 0; c < ALIGNED; ++c) cell(c, p);
    } else {
      const LearnerSummary s = summarize(rounds[i]);
      cell(0, std::to_chars(p, std::end(row), s.rounds).ptr);
      const std::string& date = lastDates.of(s.lastEnded);
      cell(1, std::copy(date.begin(), date.end(), p));
      cell(2, writeOneDecimal(p, std::end(row), s.meanPercent));
      cell(3, std::to_chars(p, std::end(row), s.bestPercent).ptr);
      cell(4, std::copy_n(s.lastGrade, std::strlen(s.lastGrade), p));
      cell(5, s.hasTrend ? writeOneDecimal(p, std::end(row), s.trend, true) : p);
      needsHelp[i] = s.needsHelp;
    }
    for (std::size_t c = 0, begin = 0; c < ALIGNED; begin = ends[i][c++]) {
      widths[c] = std::max<std::size_t>(widths[c], ends[i][c] - begin);
    }
    cells.append(row, p);
  }
  static_assert(NO_ROUNDS_YET.size() + 2 <= 10 + 2 + 4 + 2 + 4 + 2 + 5 + 2 + 5 + 2,
                "the mark of a learner without rounds fits the headings' columns");
  // The rows written some 64 KiB at a time, each in place into room made once, blanks first and
  // then each cell at the end of its column: appending each cell, its blanks and the blanks after
  // it took 66 million instructions more on 100 MB of 100,000 learners, room made for each row 15
  // million more, and the blanks before and after each cell 30 million more.
  std::size_t columnEnds[ALIGNED] = {};  // of each cell in a row
  for (std::size_t c = 0, at = 0; c < ALIGNED; at += widths[c++] + 2)
    columnEnds[c] = at + widths[c];
  const std::size_t rowColumns = columnEnds[ALIGNED - 1] + 2;
  std::string lines(WRITE_BYTES + 256, ' ');
  std::size_t written = 0;  // of lines
  const auto writeRow = [&](const std::string_view* texts, bool noRounds, std::string_view name,
                            bool marked) {
    const std::size_t room = rowColumns + name.size() + 2 + NEEDS_HELP.size() + 1;
    if (lines.size() < written + room) lines.resize(written + room);
    char* const row = &lines[written];
    std::fill_n(row, rowColumns, ' ');
    for (std::size_t c = 0; c < ALIGNED; ++c) {
      std::copy(texts[c].begin(), texts[c].end(), row + columnEnds[c] - texts[c].size());
    }
    // Without rounds, the mark where the figures stand, after the rounds' column.
    if (noRounds) std::copy(NO_ROUNDS_YET.begin(), NO_ROUNDS_YET.end(), row + columnEnds[0] + 2);
    char* p = std::copy(name.begin(), name.end(), row + rowColumns);
    if (marked) p = std::copy(NEEDS_HELP.begin(), NEEDS_HELP.end(), std::fill_n(p, 2, ' '));
    *p++ = '\n';
    written = static_cast<std::size_t>(p - lines.data());
    if (written >= WRITE_BYTES) {
      std::fwrite(lines.data(), 1, written, out);
      written = 0;
    }
  };
  writeRow(headings.data(), false, "learner", false);
  std::string room;  // for a name not shown as it is
  const char* cell = cells.data();
  for (std::size_t i = 0; i < list.learners.size(); ++i) {
    std::array<std::string_view, ALIGNED> texts;
    for (std::size_t c = 0, begin = 0; c < ALIGNED; begin = ends[i][c++]) {
      texts[c] = std::string_view(cell + begin, ends[i][c] - begin);
    }
    cell += ends[i][ALIGNED - 1];
    const std::string_view name = shortenedLabel(list.learners[i].name, TABLE_NAME_COLUMNS, room);
    writeRow(texts.data(), rounds[i].empty(), name, needsHelp[i]);
  }
  std::fwrite(lines.data(), 1, written, out);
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
