// The order in which every output of velkor-progress lists learners (--sort): by name as people
// of the user's language sort names, or by a figure with the names breaking ties. The list of
// learners is put in order once; every output is a loop over it.
#ifndef VELKOR_PROGRESS_LEARNER_ORDER_H_
#define VELKOR_PROGRESS_LEARNER_ORDER_H_

#include <optional>
#include <string>
#include <string_view>

#include "progress/collation.h"
#include "progress/round_list.h"

enum class LearnerOrder {
  NAME,   // by name
  MEAN,   // lowest mean percent first
  TREND,  // lowest trend first
  LAST,   // longest without practice first: the earliest last round
};

// The order that `--sort` names with `word`: "name", "mean", "trend" or "last"; none for any
// other word.
std::optional<LearnerOrder> learnerOrderNamed(std::string_view word);

// The words that --sort takes, as a message lists them: "name, mean, trend or last".
std::string learnerOrderWords();

// How a list in `order` reads, as the report's table says it: "by name", "lowest mean first",
// "lowest trend first" or "longest without practice first".
std::string_view learnerOrderInWords(LearnerOrder order);

// Puts `list.learners` in `order`, and points the rounds at their learners' new places. Names are
// compared by their keys under `collation`, then byte for byte. Learners without the figure
// (without rounds, or a trend) come last, and for LAST, learners without rounds come first.
void sortLearners(RoundList& list, LearnerOrder order, const Collation& collation);

#endif  // VELKOR_PROGRESS_LEARNER_ORDER_H_
