/*
 * Fills the drill's own records format with a test's figures to build the block a test expects.
 */
#include "support/records_block.h"

#include <cstdio>
#include <vector>

#include "records/grades.h"

BlockLines& BlockLines::withScore(std::int32_t right) {
  score = right;
  // Integer division: with ten problems, 7 right gives 70.
  percent = right * 100 / PROBLEMS_PER_ROUND;
  char label[GRADE_TEXT_SIZE];
  grade = gradeLabel(percent, label);
  return *this;
}

std::string block(const BlockLines& lines, const std::string& lineEnd) {
  // The drill writes LOG_HEADING, LOG_RESULTS_LINE and LOG_RATING_LINE one after the other, which
  // together are LOG_BLOCK.
  const auto fill = [&lines](char* buffer, std::size_t size) {
    return std::snprintf(buffer, size, LOG_BLOCK, lines.host.c_str(), lines.name.c_str(),
                         lines.ending.c_str(), lines.starting.c_str(), lines.elapsed,
                         PROBLEMS_PER_ROUND, lines.score, PROBLEMS_PER_ROUND, lines.percent,
                         lines.grade.c_str(), lines.rating);
  };
  // A null buffer makes snprintf return only the length needed; a negative result means formatting
  // failed.
  const int length = fill(nullptr, 0);
  if (length < 0) return "";
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  fill(text.data(), text.size());
  std::string filled(text.data(), static_cast<std::size_t>(length));
  // Stepping past each inserted lineEnd keeps a lineEnd that holds '\n' from being replaced again.
  for (std::size_t at = 0; (at = filled.find('\n', at)) != std::string::npos; at += lineEnd.size())
    filled.replace(at, 1, lineEnd);
  return filled;
}
