/*
 * Builds the advice for too many learners from the count and MOST_LEARNERS_DRAWN.
 */
#include "progress/many_learners.h"

std::string tooManyLearnersToDraw(std::size_t learners) {
  return std::to_string(learners) + " learners are more than " +
         std::to_string(MOST_LEARNERS_DRAWN) + " to draw: pick a class with --class or --learner";
}
