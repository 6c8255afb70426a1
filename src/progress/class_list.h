// Which learners velkor-progress shows: the pupils of a class list that a teacher writes in any
// editor (--class), or those named on the command line (--learner), or both. The pupils chosen
// are shown whether they have rounds or not; nothing of anyone else is kept.
#ifndef VELKOR_PROGRESS_CLASS_LIST_H_
#define VELKOR_PROGRESS_CLASS_LIST_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progress/round_list.h"

// How every output marks a chosen learner who has no round.
constexpr std::string_view NO_ROUNDS_YET = "no rounds yet";

// Names of learners left out for not being on the class list that its message names; the rest
// are counted.
constexpr std::size_t LEFT_OUT_NAMES_SHOWN = 20;

// The largest class list read: a school's names take far less, a device that never ends more.
constexpr std::size_t CLASS_LIST_MOST_BYTES = std::size_t{16} * 1024 * 1024;

// One pupil of a class list: a line of it.
struct ClassPupil {
  std::vector<std::string> spellings;  // as the line gives them, the first one the name shown
  std::size_t line;                    // from 1
};

// Reads the class list `text`, UTF-8 with or without a byte order mark, lines ending in LF or
// CR LF: one pupil a line, "Samuel | Sam" for a pupil who writes their name more than one way;
// blank lines and lines whose first character but blanks is '#' are no pupils. Names are matched
// by learnerKey. False, with `problem` set to a message, if a line is not UTF-8 or two lines name
// one pupil.
bool parseClassList(std::string_view text, std::vector<ClassPupil>& pupils, std::string& problem);

// Reads the class list in the file `path` as parseClassList does; false with `problem` set if it
// cannot be read or is no class list.
bool readClassList(const std::string& path, std::vector<ClassPupil>& pupils, std::string& problem);

// Which learners to show.
struct LearnerChoice {
  bool byClass = false;  // whether there is a class list
  std::string classPath;
  std::vector<ClassPupil> classList;
  std::vector<std::string> learners;  // names given with --learner
};

// Rounds of learners that were left out for not being on the class list.
struct LeftOut {
  std::uint64_t rounds = 0;
  std::vector<std::string> names;  // by name, in byte order
};

// Keeps in `list` only the learners that `choice` chooses: with a class list its pupils (only
// those also named with --learner, if any is), else the learners named with --learner; each
// shown by the name it is chosen by, its rounds and copies counted whatever it was spelt, and
// those without rounds kept too. Tells the rest in `leftOut`, when there is a class list and no
// --learner. False, with `problem` set to a message, if a learner named with --learner is not on
// the class list.
// REQUIRES: choice.byClass or choice.learners is not empty.
bool keepChosenLearners(RoundList& list, const LearnerChoice& choice, LeftOut& leftOut,
                        std::string& problem);

// The message on what was left out: "left out 3 rounds of 2 learners not on the class list:
// 'Bea', 'Cy'", the first LEFT_OUT_NAMES_SHOWN names and how many more.
std::string leftOutText(const LeftOut& leftOut);

#endif  // VELKOR_PROGRESS_CLASS_LIST_H_
