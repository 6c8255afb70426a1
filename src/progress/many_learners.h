// A school's worth of learners: how many the chart and the report's panels draw at most, and the
// advice given for more, with the number in its words made from the constant.
#ifndef VELKOR_PROGRESS_MANY_LEARNERS_H_
#define VELKOR_PROGRESS_MANY_LEARNERS_H_

#include <cstddef>
#include <string>

// The most learners whose rounds are drawn: a chart of more is refused, and a report of more has
// its table without the panels and sparklines.
constexpr std::size_t MOST_LEARNERS_DRAWN = 100;

// Whether the rounds of `learners` learners are drawn.
constexpr bool learnersDrawn(std::size_t learners) { return learners <= MOST_LEARNERS_DRAWN; }

// Why `learners` learners are not drawn and what to do instead: "150 learners are more than 100
// to draw: pick a class with --class or --learner". REQUIRES: !learnersDrawn(learners).
std::string tooManyLearnersToDraw(std::size_t learners);

#endif  // VELKOR_PROGRESS_MANY_LEARNERS_H_
