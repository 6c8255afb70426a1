/*
 * Builds the opening sentences of a parent's page from one learner's rounds, in the order they
 * ended. An empty list gives a single sentence. Otherwise summarize supplies the count, dates,
 * minutes and last grade, and meanPercent averages each end of the history for the trend sentence.
 */
#include "progress/parent_page.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "progress/class_list.h"
#include "progress/display_text.h"
#include "progress/in_words.h"
#include "progress/learner_figures.h"

namespace {

// The mean percent of `count` rounds from `first`.
double meanPercent(LearnerRounds::iterator first, std::size_t count) {
  // Summed in 64 bits so that many percents cannot overflow; count must be above zero, as the
  // caller's each always is.
  const std::int64_t sum = std::accumulate(
      first, first + static_cast<std::ptrdiff_t>(count), std::int64_t{0},
      [](std::int64_t total, const Round* round) { return total + round->percent; });
  return static_cast<double>(sum) / static_cast<double>(count);
}

}  // namespace

std::vector<std::string> parentSentences(std::string_view name, LearnerRounds rounds,
                                         const Period& period) {
  const bool inPeriod = period.first || period.last;
  const std::string periodWords = inPeriod ? "in the period " + periodText(period) : "";
  if (rounds.empty()) {
    return {std::string(name) + " has " + std::string(NO_ROUNDS_YET) +
            (inPeriod ? " " + periodWords : "") + "."};
  }
  const LearnerSummary s = summarize(rounds);
  const std::string first = isoDate(s.firstEnded);
  const std::string last = isoDate(s.lastEnded);
  // A period takes the place of the dates; otherwise rounds all on one day read "on 2026-09-01",
  // else a range.
  const std::string when = inPeriod        ? periodWords
                           : first == last ? "on " + first
                                           : "from " + first + " to " + last;
  std::vector<std::string> sentences = {
      std::string(name) + " practised " + counted(s.rounds, "round") + " " + when + ", " +
      counted(static_cast<std::uint64_t>(wholeMinutes(s.practised)), "minute") + " in all."};
  // The ends that the trend compares.
  const std::size_t each = std::min(TREND_ROUNDS, rounds.size() / 2);
  // each is zero only with a single round (1 / 2 = 0), so that round's own percent is given. 7
  // rounds give each = 3, leaving the middle round out so the ends never overlap.
  if (each == 0) {
    sentences.push_back("It scored " + std::to_string(rounds.front()->percent) + "%.");
  } else {
    const std::string words =
        each == 1 ? "" : " " + std::string(numberWord(static_cast<std::int64_t>(each)));
    sentences.push_back(
        "The first" + words + (each == 1 ? " round" : " rounds") + " scored " +
        oneDecimal(meanPercent(rounds.begin(), each)) + "%" + (each == 1 ? "" : " on average") +
        ", the last" + words + " " +
        oneDecimal(meanPercent(rounds.end() - static_cast<std::ptrdiff_t>(each), each)) + "%.");
  }
  sentences.push_back(std::string("The last round was graded ") + s.lastGrade + ".");
  return sentences;
}
