// How velkor-progress's table, chart and report name a learner to a reader: the name as it can be
// shown, a visible label in place of a blank one, and the words that name a learner's panel to a
// screen reader. The CSV keeps names as they were recorded and takes none of this.
#ifndef VELKOR_PROGRESS_LEARNER_LABEL_H_
#define VELKOR_PROGRESS_LEARNER_LABEL_H_

#include <string>
#include <string_view>

#include "progress/learner_figures.h"

// What stands for a name that is empty or blank, so that no heading is empty.
constexpr std::string_view NO_NAME_LABEL = "(no name)";

// `name` as the outputs show it: printableText(name), or NO_NAME_LABEL where the name is empty or
// holds only blanks and tabs (what learnerKey leaves empty).
std::string learnerLabel(std::string_view name);

// What a learner's panel and sparkline show, as a screen reader says it: "Ann: 252 rounds, mean
// 62%, rising", the mean rounded to a whole percent and the trend's direction ("rising",
// "falling", "level") left out with fewer than two rounds. Not escaped.
std::string panelLabel(std::string_view name, const LearnerSummary& summary);

#endif  // VELKOR_PROGRESS_LEARNER_LABEL_H_
