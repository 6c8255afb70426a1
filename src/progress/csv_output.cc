#include "progress/csv_output.h"

#include <charconv>
#include <vector>

#include "progress/display_text.h"
#include "progress/log_time.h"

namespace {

// Appends `,` and the number `value`.
template <typename Number>
void appendCell(std::string& row, Number value) {
  char digits[24];
  row += ',';
  row.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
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
    char ended[ISO_TIME_SIZE];
    formatIsoTime(logTimeFromKey(round.ended), ended);
    row = names[round.learner];
    row += ',';
    row += ended;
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
