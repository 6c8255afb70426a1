#include "progress/csv_output.h"

#include <algorithm>
#include <charconv>

#include "progress/display_text.h"
#include "progress/log_time.h"

namespace {

// Rows gathered before they are written, when they come in order.
constexpr std::size_t BATCH_SIZE = std::size_t{64} * 1024;

template <typename Number>
void appendNumber(std::string& out, Number value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

}  // namespace

std::string csvLearnerField(std::string_view name) {
  const bool formula =
      !name.empty() && std::string_view("=+-@\t\r").find(name.front()) != std::string_view::npos;
  return formula ? csvField("'" + std::string(name)) : csvField(name);
}

void appendCsvRow(std::string& out, const RoundRecord& round) {
  out += csvLearnerField(round.learner);
  char ended[ISO_TIME_SIZE];
  formatIsoTime(round.ended, ended);
  out += ',';
  out += ended;
  out += ',';
  appendNumber(out, round.elapsedSeconds);
  out += ',';
  appendNumber(out, round.score);
  out += ',';
  appendNumber(out, round.percent);
  out += ',';
  out += round.grade;
  out += ',';
  appendNumber(out, round.performance);
  out += '\n';
}

void CsvRows::add(const RoundRecord& round, const RoundOrder& order) {
  if (!started_) {
    started_ = true;
    if (inOrder_) text_ = CSV_HEADER;
  }
  const std::size_t at = text_.size();
  appendCsvRow(text_, round);
  if (!inOrder_) held_.push_back(Held{order, at, text_.size() - at});
  if (inOrder_ && text_.size() >= BATCH_SIZE) {
    std::fwrite(text_.data(), 1, text_.size(), out_);
    text_.clear();
  }
}

void CsvRows::finish() {
  if (inOrder_ || held_.empty()) {
    std::fwrite(text_.data(), 1, text_.size(), out_);
  } else {
    std::sort(held_.begin(), held_.end(),
              [](const Held& a, const Held& b) { return a.order < b.order; });
    std::fputs(CSV_HEADER, out_);
    for (const Held& row : held_) std::fwrite(text_.data() + row.at, 1, row.length, out_);
  }
  text_.clear();
  held_.clear();
}
