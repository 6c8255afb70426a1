// How velkor-progress's table, chart and report name a learner to a reader: the name as it can be
// shown, a visible label in place of a blank one, and the words that name a learner's panel to a
// screen reader. The CSV keeps names as they were recorded and takes none of this.
#ifndef VELKOR_PROGRESS_LEARNER_LABEL_H_
#define VELKOR_PROGRESS_LEARNER_LABEL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "progress/learner_figures.h"

// What stands for a name that is empty or blank, so that no heading is empty.
constexpr std::string_view NO_NAME_LABEL = "(no name)";

// Whether `name` shows as NO_NAME_LABEL: it is empty or holds only white space (what learnerKey
// leaves empty).
bool isBlankName(std::string_view name);

// `name` as the outputs show it: printableText(name), or NO_NAME_LABEL for a blank name.
std::string learnerLabel(std::string_view name);

// learnerLabel(`name`) within `columns` as shortenedText shortens it. REQUIRES: columns >= 1.
std::string shortenedLabel(std::string_view name, std::size_t columns);
// The same as a view: of `name` itself where that is shown as it is, else of `room`, which then
// holds the label; the view lives as long as both. REQUIRES: columns >= 1.
std::string_view shortenedLabel(std::string_view name, std::size_t columns, std::string& room);

// A name set apart from the text around it: between U+2068 and U+2069 for plain text
// (isolatedText), shortened to `columns` as shortenedText shortens it, and escaped in an element
// <bdi> for HTML (isolatedHtmlName); NO_NAME_LABEL, our own words, as it is.
// REQUIRES: columns >= 1.
std::string isolatedLabel(std::string_view name, std::size_t columns = SIZE_MAX);
std::string isolatedHtmlLabel(std::string_view name);

// What a learner's panel and sparkline show, as a screen reader says it: "Ann: 252 rounds, mean
// 62%, rising", the name isolated, the mean rounded to a whole percent and the trend's direction
// ("rising", "falling", "level") left out with fewer than two rounds; "needs help" after them for
// a learner so marked. Not escaped.
std::string panelLabel(std::string_view name, const LearnerSummary& summary);

#endif  // VELKOR_PROGRESS_LEARNER_LABEL_H_
