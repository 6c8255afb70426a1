#include "progress/learner_figures.h"

#include <algorithm>
#include <charconv>

LearnerSummary summarize(const std::vector<const Round*>& rounds) {
  LearnerSummary s{rounds.size(), rounds.front()->ended, rounds.back()->ended};
  s.lastGrade = rounds.back()->grade;
  std::int64_t sum = 0;
  for (const Round* round : rounds) {
    sum += round->percent;
    s.bestPercent = std::max(s.bestPercent, round->percent);
  }
  s.meanPercent = static_cast<double>(sum) / static_cast<double>(rounds.size());
  const std::size_t each = std::min(TREND_ROUNDS, rounds.size() / 2);
  for (std::size_t i = 0; i < each; ++i) {
    s.trend += rounds[rounds.size() - 1 - i]->percent - rounds[i]->percent;
  }
  s.hasTrend = each > 0;
  if (s.hasTrend) s.trend /= static_cast<double>(each);
  return s;
}

std::string oneDecimal(double value, bool withSign) {
  char text[400];  // room for any double
  std::string cell(text,
                   std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr);
  return withSign && cell.front() != '-' ? "+" + cell : cell;
}
