// The figures of one learner's rounds that the table, the class report and the learners' CSV
// show: how many, when, the mean and the best percent, the last grade, the trend, the minutes
// practised, whether the learner needs help; and how a figure is written.
#ifndef VELKOR_PROGRESS_LEARNER_FIGURES_H_
#define VELKOR_PROGRESS_LEARNER_FIGURES_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progress/in_words.h"
#include "progress/round_list.h"
#include "records/times.h"

// Rounds at each end of a learner's history that the trend compares.
constexpr std::size_t TREND_ROUNDS = 5;
static_assert(hasWords(TREND_ROUNDS), "the usage text says TREND_ROUNDS in words");

// A learner with at least HELP_FROM_ROUNDS rounds needs help when the mean percent of their last
// HELP_RECENT_ROUNDS rounds (or all, if fewer) is below HELP_BELOW_PERCENT and, where there are
// HELP_COMPARED_FROM or more, not above the mean of the HELP_RECENT_ROUNDS before those.
constexpr std::size_t HELP_FROM_ROUNDS = 5;
static_assert(hasWords(HELP_FROM_ROUNDS), "the report's rule says HELP_FROM_ROUNDS in words");
constexpr std::size_t HELP_RECENT_ROUNDS = 10;
static_assert(hasWords(HELP_RECENT_ROUNDS), "the report's rule says HELP_RECENT_ROUNDS in words");
constexpr std::int32_t HELP_BELOW_PERCENT = 60;
constexpr std::size_t HELP_COMPARED_FROM = 2 * HELP_RECENT_ROUNDS;
static_assert(hasWords(HELP_COMPARED_FROM), "the report's rule says HELP_COMPARED_FROM in words");
// The mark of a learner who needs help, in the table, the report and the learners' CSV's header.
constexpr std::string_view NEEDS_HELP = "needs help";

// The rule of NEEDS_HELP in one sentence, as the report and the manual say it.
std::string needsHelpRule();
// The trend in one sentence, as the report says it.
std::string trendRule();
// How many learners need help, as the report's heading says it: "1 needs help", "3 need help".
std::string needHelpCount(std::size_t learners);

// Each round counts as this much practice at most, and as none if its time is below zero: a round
// left open over lunch or a clock set back would otherwise count for hours.
constexpr std::chrono::minutes MOST_MINUTES_A_ROUND{30};

// The sentence that says how the minutes practised are counted, as the report says it.
std::string minutesRule();

// The figures of one learner's rounds.
struct LearnerSummary {
  std::size_t rounds = 0;
  WallTime firstEnded{};  // Round::ended of the first and of the last round
  WallTime lastEnded{};
  double meanPercent = 0;
  std::int32_t bestPercent = 0;
  const char* lastGrade = "";
  // The mean percent of the last TREND_ROUNDS rounds minus that of the first TREND_ROUNDS; with
  // fewer than twice that many rounds each end takes half of them, so the two never overlap.
  bool hasTrend = false;  // false with fewer than two rounds
  double trend = 0;
  // The rounds' elapsed times added up, each taken as 0 to MOST_MINUTES_A_ROUND.
  std::chrono::seconds practised{0};
  bool needsHelp = false;  // by the rule of NEEDS_HELP
};

// The figures of `rounds`, one learner's rounds in the order they ended. The result points at the
// grade of the last round, which must outlive it. Without rounds, all figures are 0 and none is
// marked: the outputs show such a learner as having no rounds yet.
LearnerSummary summarize(LearnerRounds rounds);

// `practised` in whole minutes, the nearest; half a minute and more counts as one.
std::int64_t wholeMinutes(std::chrono::seconds practised);

// The days the figures cover, both ends included: from the first day of the period `list` was kept
// to, or else the day of its first round, to `countTo` where a period was asked for (today, or the
// period's last day if earlier; the day of the last round if later still), or else the day of its
// last round; none if `list` holds no round.
Days daysShown(const RoundList& list, Day countTo);

// The rounds a week of `summary` over `days`, taken as one week if it is shorter.
double roundsPerWeek(const LearnerSummary& summary, Days days);

// `value` as "%.1f" writes it, or "%+.1f" if `withSign`.
std::string oneDecimal(double value, bool withSign = false);

// Room for oneDecimal of any value: a sign, 309 digits, the point and a digit, and to spare.
constexpr std::size_t ONE_DECIMAL_ROOM = 400;
// Writes oneDecimal(`value`, `withSign`) from `first`, as std::to_chars writes, and returns its
// end. REQUIRES: last - first >= ONE_DECIMAL_ROOM.
char* writeOneDecimal(char* first, char* last, double value, bool withSign = false);

#endif  // VELKOR_PROGRESS_LEARNER_FIGURES_H_
