// The few sentences in plain words that open the report of one learner, the page a parent is
// shown: how much they practised, how their first rounds compare with their last, the last grade.
#ifndef VELKOR_PROGRESS_PARENT_PAGE_H_
#define VELKOR_PROGRESS_PARENT_PAGE_H_

#include <string>
#include <string_view>
#include <vector>

#include "progress/round_list.h"

// Two or three sentences on the learner `name` and their `rounds`, in the order they ended, within
// `period` (the days asked for, if any). "Ann practised 12 rounds from 2026-09-01 to 2026-12-11,
// 40 minutes in all. The first five rounds scored 58.0% on average, the last five 76.0%. The last
// round was graded B." With a period given it is named in place of the first and last rounds'
// dates; without rounds, one sentence says there are none yet. The minutes are those of
// summarize, the rounds compared those of the trend. The name is put in as given, so the caller
// may give it as HTML; the rest holds no character that HTML escapes.
std::vector<std::string> parentSentences(std::string_view name, LearnerRounds rounds,
                                         const Period& period);

#endif  // VELKOR_PROGRESS_PARENT_PAGE_H_
