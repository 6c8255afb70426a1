// The few sentences in plain words that open the report of one learner, the page a parent is
// shown: how much they practised, how their first rounds compare with their last, the last grade.
#ifndef VELKOR_PROGRESS_PARENT_PAGE_H_
#define VELKOR_PROGRESS_PARENT_PAGE_H_

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "progress/round_list.h"

// A round counts as this much practice at most, and as none if its time is below zero: a round
// left open over lunch, or a clock set back, would otherwise count for hours.
constexpr std::chrono::minutes PARENT_PAGE_MOST_MINUTES{30};

// Three sentences on the learner `name` and their `rounds`, in the order they ended; at least one
// round. "Ann practised 12 rounds from 2026-09-01 to 2026-12-11, 40 minutes in all. The first
// five rounds scored 58.0% on average, the last five 76.0%. The last round was graded B." The
// name is as given: the caller makes it printable and escapes it.
std::vector<std::string> parentSentences(std::string_view name,
                                         const std::vector<const Round*>& rounds);

#endif  // VELKOR_PROGRESS_PARENT_PAGE_H_
