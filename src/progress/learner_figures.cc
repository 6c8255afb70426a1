#include "progress/learner_figures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace {

// The sum of the percents of `count` rounds of `rounds` that end `fromEnd` rounds before its last.
std::int64_t percentSum(LearnerRounds rounds, std::size_t count, std::size_t fromEnd) {
  const auto* const end = rounds.end() - static_cast<std::ptrdiff_t>(fromEnd);
  return std::accumulate(end - static_cast<std::ptrdiff_t>(count), end, std::int64_t{0},
                         [](std::int64_t sum, const Round* round) { return sum + round->percent; });
}

// Whether a learner of `rounds` needs help by the rule of NEEDS_HELP; sums compare exactly where
// means might not.
bool needsHelp(LearnerRounds rounds) {
  if (rounds.size() < HELP_FROM_ROUNDS) return false;
  const std::size_t recent = std::min(HELP_RECENT_ROUNDS, rounds.size());
  const std::int64_t recentSum = percentSum(rounds, recent, 0);
  if (recentSum >= std::int64_t{HELP_BELOW_PERCENT} * static_cast<std::int64_t>(recent))
    return false;
  return rounds.size() < HELP_COMPARED_FROM ||
         recentSum <= percentSum(rounds, HELP_RECENT_ROUNDS, HELP_RECENT_ROUNDS);
}

std::string word(std::size_t number) {
  return std::string(numberWord(static_cast<std::int64_t>(number)));
}

}  // namespace

std::string needsHelpRule() {
  return "A learner with at least " + word(HELP_FROM_ROUNDS) + " rounds " +
         std::string(NEEDS_HELP) + " when the mean of their last " + word(HELP_RECENT_ROUNDS) +
         " rounds is below " + std::to_string(HELP_BELOW_PERCENT) + "% and, with " +
         word(HELP_COMPARED_FROM) + " or more, not above the mean of the " +
         word(HELP_RECENT_ROUNDS) + " before.";
}

std::string trendRule() {
  return "Trend is the mean percent of the last " + word(TREND_ROUNDS) +
         " rounds minus that of the first " + word(TREND_ROUNDS) + " (with fewer than " +
         word(2 * TREND_ROUNDS) + " rounds, of the last half minus the first half).";
}

std::string needHelpCount(std::size_t learners) {
  return std::to_string(learners) + (learners == 1 ? " " + std::string(NEEDS_HELP) : " need help");
}

std::string minutesRule() {
  return "Minutes add up the rounds' times, each taken as 0 to " +
         std::to_string(MOST_MINUTES_A_ROUND.count()) +
         " minutes, so that a round left open over lunch or a clock set back does not count.";
}

LearnerSummary summarize(LearnerRounds rounds) {
  if (rounds.empty()) return LearnerSummary{};  // a learner chosen who has not practised
  LearnerSummary s{rounds.size(), rounds.front()->ended, rounds.back()->ended};
  s.lastGrade = gradeText(rounds.back()->grade);
  std::int64_t sum = 0;
  for (const Round* round : rounds) {
    sum += round->percent;
    s.bestPercent = std::max<std::int32_t>(s.bestPercent, round->percent);
    s.practised += std::clamp(round->elapsedSeconds, std::chrono::seconds{0},
                              std::chrono::seconds{MOST_MINUTES_A_ROUND});
  }
  s.meanPercent = static_cast<double>(sum) / static_cast<double>(rounds.size());
  const std::size_t each = std::min(TREND_ROUNDS, rounds.size() / 2);
  for (std::size_t i = 0; i < each; ++i) {
    s.trend += rounds[rounds.size() - 1 - i]->percent - rounds[i]->percent;
  }
  s.hasTrend = each > 0;
  if (s.hasTrend) s.trend /= static_cast<double>(each);
  s.needsHelp = needsHelp(rounds);
  return s;
}

std::int64_t wholeMinutes(std::chrono::seconds practised) {
  return std::chrono::floor<std::chrono::minutes>(practised + std::chrono::seconds{30}).count();
}

Days daysShown(const RoundList& list, Day countTo) {
  if (list.rounds.empty()) return Days{0};
  const Day first = list.period.first.value_or(dayOf(list.rounds.front().ended));
  const Day lastRound = dayOf(list.rounds.back().ended);
  const bool inPeriod = list.period.first || list.period.last;
  const Day last = inPeriod ? std::max(countTo, lastRound) : lastRound;
  return std::max(last - first + Days{1}, Days{0});
}

double roundsPerWeek(const LearnerSummary& summary, Days days) {
  constexpr Days WEEK{7};
  return static_cast<double>(summary.rounds) * static_cast<double>(WEEK.count()) /
         static_cast<double>(std::max(days, WEEK).count());
}

std::string oneDecimal(double value, bool withSign) {
  char cell[ONE_DECIMAL_ROOM];
  return std::string(cell, writeOneDecimal(cell, cell + sizeof cell, value, withSign));
}

char* writeOneDecimal(char* first, char* last, double value, bool withSign) {
  // The tenths worked out as a whole number where `value` is clearly off a halfway point between
  // two of them, which then round as to_chars rounds the exact value: to_chars took some 700
  // instructions a figure, 6% of the table's instructions on 100 MB of 100,000 learners. Below
  // 1e9 tenths the product is within 1.2e-7 of the exact tenths, far within the 1e-6 kept from a
  // halfway point; the rest, infinities and NaN too, go to to_chars.
  char* at = first;
  // A minus sign where the sign bit is set, as printf and to_chars write it.
  if (withSign && !std::signbit(value)) *at++ = '+';
  const double tenths = std::abs(value) * 10;
  // Below 1e9 the whole tenths are the tenths cut: with a call to floor a figure took 105
  // instructions, without it 86.
  const auto whole = tenths < 1e9 ? static_cast<std::int64_t>(tenths) : 0;
  const double fraction = tenths - static_cast<double>(whole);
  if (tenths < 1e9 && std::abs(fraction - 0.5) > 1e-6) {
    const std::int64_t rounded = whole + (fraction > 0.5 ? 1 : 0);
    if (std::signbit(value)) *at++ = '-';
    at = std::to_chars(at, last, rounded / 10).ptr;
    *at++ = '.';
    *at++ = static_cast<char>('0' + rounded % 10);
    return at;
  }
  return std::to_chars(at, last, value, std::chars_format::fixed, 1).ptr;
}
