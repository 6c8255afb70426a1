#include "progress/csv_output.h"

#include <charconv>
#include <vector>

#include "progress/display_text.h"

namespace {

// Appends `,` and the number `value`.
template <typename Number>
void appendCell(std::string& row, Number value) {
  char digits[24];
  row += ',';
  row.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// `text` as one CSV field by RFC 4180: in double quotes, with its quotes doubled, when it holds a
// comma, a quote or a line break, or begins or ends with a blank or a tab; as it is otherwise.
std::string csvField(std::string_view text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                         text.back() == ' ' || text.back() == '\t'));
  if (!quoted) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out += '"';
}

}  // namespace

std::string csvLearnerField(std::string_view name) {
  const bool formula =
      !name.empty() && std::string_view("=+-@\t\r").find(name.front()) != std::string_view::npos;
  return formula ? csvField("'" + std::string(name)) : csvField(name);
}

void writeCsv(std::FILE* out, const RoundList& list) {
  std::vector<std::string> names;
  for (const Learner& learner : list.learners) names.push_back(csvLearnerField(learner.name));
  std::fputs(CSV_HEADER, out);
  std::string row;
  for (const Round& round : list.rounds) {
    row = names[round.learner];
    row += ',';
    row += isoTime(round.ended);
    appendCell(row, round.elapsedSeconds);
    appendCell(row, round.score);
    appendCell(row, round.percent);
    row += ',';
    row += round.grade;
    appendCell(row, round.performance);
    row += '\n';
    std::fwrite(row.data(), 1, row.size(), out);
  }
}
