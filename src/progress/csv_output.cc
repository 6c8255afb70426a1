#include "progress/csv_output.h"

#include <algorithm>

#include "progress/display_text.h"

namespace {

// Appends `value` in decimal, with at least `places` digits.
void appendNumber(std::string& out, std::int64_t value, int places = 1) {
  if (value < 0) out += '-';
  // The magnitude, computed unsigned so that the most negative value has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::size_t first = out.size();
  do {
    out += static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 || static_cast<int>(out.size() - first) < places);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace

void appendCsvRow(std::string& out, const RoundRecord& round) {
  out += csvField(round.learner);
  out += ',';
  const LogTime& ended = round.ended;
  appendNumber(out, ended.year, 4);
  out += '-';
  appendNumber(out, ended.month, 2);
  out += '-';
  appendNumber(out, ended.day, 2);
  out += 'T';
  appendNumber(out, ended.hour, 2);
  out += ':';
  appendNumber(out, ended.minute, 2);
  out += ':';
  appendNumber(out, ended.second, 2);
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
