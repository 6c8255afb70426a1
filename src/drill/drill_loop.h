// The drill's whole console dialogue: banner, the learner's name, rounds of ten problems with
// immediate feedback and a report, and the offer of another round.
#ifndef VELKOR_DRILL_DRILL_LOOP_H_
#define VELKOR_DRILL_DRILL_LOOP_H_

#include <cstdio>

#include "drill/clock.h"
#include "fractions/random_source.h"

// Everything the drill takes from outside. All of it must outlive the call to runDrill.
struct DrillEnvironment {
  std::FILE* in;            // the learner's lines
  std::FILE* out;           // the console text
  std::FILE* err;           // where a round that could not be logged is named
  Clock clock;              // seeds the random source and times the rounds
  RandomSource random;      // draws the problems
  const char* recordsPath;  // where each finished round is appended
};

// Runs the dialogue until the learner declines another round or input ends; returns the exit
// status, 0. At end of input it prints one line break and returns; an unfinished round is
// neither reported nor logged.
int runDrill(const DrillEnvironment& env);

#endif  // VELKOR_DRILL_DRILL_LOOP_H_
