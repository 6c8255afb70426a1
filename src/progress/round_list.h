// The rounds of all the records files read: each round once, in the order the rounds ended, and
// the learners they belong to. Every output of velkor-progress is a loop over this one list.
#ifndef VELKOR_PROGRESS_ROUND_LIST_H_
#define VELKOR_PROGRESS_ROUND_LIST_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progress/keyed_hash.h"
#include "progress/records_reader.h"
#include "records/grades.h"
#include "records/times.h"

// One round as velkor-progress keeps it, in 32 bytes: a log of 1 GB holds 2.4 million rounds.
struct Round {
  WallTime ended;  // LogTime::key of its end
  std::chrono::seconds elapsedSeconds;
  std::uint32_t learner;  // its index in RoundList::learners
  std::int32_t score;
  std::int32_t performance;
  std::uint8_t percent;  // 0 to 100
  Grade grade;
};
static_assert(sizeof(Round) <= 32, "a round in 32 bytes");

// One learner: the names that differ only in blanks at either end, in runs of blanks inside, or
// in the case of ASCII letters ("Ann", " ann", "ANN").
struct Learner {
  std::string name;  // the spelling of the most rounds; of the latest round among those alike
  std::vector<std::string> spellings;  // every spelling found, in byte order
  std::uint64_t repeated = 0;          // copies of its rounds left out
};

// The days on the records' wall clock whose rounds count, both included; an end not given is
// open.
struct Period {
  std::optional<Day> first;
  std::optional<Day> last;
};

struct RoundList {
  std::vector<Learner> learners;  // by name, in byte order
  std::vector<Round> rounds;      // by their ends; those of one second as they were read
  std::uint64_t repeated = 0;     // copies of rounds left out, wherever they ended,
                                  // of all learners together
  Period period;                  // the days the rounds were kept to, if any
};

// Keeps in `list` only the rounds that ended within `period`, and the learners they belong to.
// The copies are settled first, by RoundCollector::finish over the whole files, so a round read
// twice counts once whatever the period; each learner keeps the spelling of the whole files.
void keepPeriod(RoundList& list, const Period& period);

// One learner's rounds, in the order they ended: a view of pointers to rounds, of a
// RoundsByLearner or of a list of the caller's own, which must outlive it.
class LearnerRounds {
 public:
  using iterator = const Round* const*;

  LearnerRounds() = default;
  LearnerRounds(iterator first, iterator last) : first_(first), last_(last) {}
  // The rounds of `rounds`; implicit, so that a list of the caller's own is passed as it is.
  // cppcheck-suppress noExplicitConstructor
  LearnerRounds(const std::vector<const Round*>& rounds)
      : first_(rounds.data()), last_(rounds.data() + rounds.size()) {}

  iterator begin() const { return first_; }
  iterator end() const { return last_; }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
  bool empty() const { return first_ == last_; }
  const Round* operator[](std::size_t i) const { return first_[i]; }
  // REQUIRES: !empty().
  const Round* front() const { return *first_; }
  const Round* back() const { return *(last_ - 1); }

 private:
  iterator first_ = nullptr;
  iterator last_ = nullptr;
};

// Each learner's rounds, in the order they ended, as pointers into a RoundList, which must outlive
// them: all in one list, learner after learner, made in one go. A list of pointers for each
// learner, an allocation each, took 29 million instructions to make for 100,000 learners (100 MB
// of records), their frees apart; the one list takes 8 million.
class RoundsByLearner {
 public:
  RoundsByLearner() = default;
  // Each learner's rounds of `list`, by their index in list.learners.
  explicit RoundsByLearner(const RoundList& list);
  // The rounds of `lists`, one list a learner; implicit, so that lists made one by one (as a test
  // makes them) are passed as they are.
  // cppcheck-suppress noExplicitConstructor
  RoundsByLearner(const std::vector<std::vector<const Round*>>& lists);

  // The learners.
  std::size_t size() const { return starts_.size() - 1; }
  // The rounds of learner `learner`. REQUIRES: learner < size().
  LearnerRounds operator[](std::size_t learner) const {
    return LearnerRounds(rounds_.data() + starts_[learner], rounds_.data() + starts_[learner + 1]);
  }

 private:
  std::vector<const Round*> rounds_;
  // Where each learner's rounds start in rounds_, and after the last learner's, their end.
  std::vector<std::size_t> starts_{0};
};

// Each learner's rounds of `list`, which must outlive them.
RoundsByLearner roundsOfEachLearner(const RoundList& list);

// The key under which the names of one learner are the same: blanks at either end dropped, runs
// of blanks inside made one blank, ASCII letters in lower case, and the first bytes of a UTF-8
// character at the very end left out: the drill once cut a long name at byte 255 whatever it
// split, and now cuts it before that character.
std::string learnerKey(std::string_view name);

// Gathers the rounds of one file after another, and recognises copies. One drill cannot write
// two blocks of the same text that took time, since each round starts when or after the one
// before it ended: blocks of the same text whose elapsed time is above 0 seconds are one round,
// wherever and however often they are read. Blocks of the same text of 0 seconds or less (only a
// script finishes a round in no time; a clock set back gives less) count as often as the drill
// wrote them: as often as they are found in any one stretch of a file whose times never go back.
// Files put together go back in time where the second begins.
class RoundCollector {
 public:
  // Texts are told apart by their hash under `key`.
  explicit RoundCollector(const HashKey& key) : hash_(key) {}

  // Marks the start of the next file.
  void startFile() {
    ++stretch_;
    latest_ = WallTime::min();
  }
  // Makes room at once for the rounds that `bytes` more of records files may hold, so that the
  // list does not grow by steps, at each of which it held its rounds three times over.
  void expect(std::uint64_t bytes);
  // Takes the next round of the file; `blockText` is its text as RecordsReader gives it.
  void add(const RoundRecord& record, std::string_view blockText);
  // The list of all rounds taken. Called once, after the last round.
  RoundList finish();

 private:
  // Rounds of the same text end in the same second and have the same keyed hash.
  using Fingerprint = std::pair<WallTime, std::uint64_t>;
  // How often a text of no time was found.
  struct Tally {
    std::uint32_t first;    // the stretch it was first found in
    std::uint32_t count;    // the most in one stretch
    std::uint32_t counted;  // the last stretch that holds it that often
    std::uint32_t found;    // in `stretch`
    std::uint32_t stretch;  // the stretch it was last found in
  };
  // A text of no time found again: its index in texts_, its stretch and the texts read before.
  struct Repeat {
    std::uint32_t text;
    std::uint32_t stretch;
    std::uint32_t after;
  };
  // Texts next to one another in texts_ whose ends never go back (or, `backwards`, never on).
  struct Run {
    std::uint32_t begin;
    std::uint32_t end;
    int direction;  // 1 on, -1 back, 0 not yet known (a single text)
  };

  // The index in texts_ of the text of `fingerprint`, texts_.size() if it is new.
  std::uint32_t find(const Fingerprint& fingerprint) const;
  // Keeps the fingerprint of the text just added to texts_ where find looks.
  void keep(const Fingerprint& fingerprint);
  // The index in spellings_ of `name`, whose keyed hash is `hash`, added if it is new.
  std::uint32_t spellingOf(std::string_view name, std::uint64_t hash);

  TextHasher hash_;
  // Each text taken, in the order first read, with its learner's spelling as its learner, and
  // the keyed hash of each. Kept apart so that a round takes 40 bytes here.
  std::vector<Round> texts_;
  std::vector<std::uint64_t> hashes_;
  // Where find looks: a few runs of texts_, searched by halves, which is all a log needs whose
  // rounds come in order, reversed or as files one after another; the rest in a map.
  std::vector<Run> runs_;
  std::map<Fingerprint, std::uint32_t> otherFingerprints_;
  WallTime earliest_ = WallTime::max();  // of all texts: a text outside them is new
  WallTime last_ = WallTime::min();
  // The texts of no time, by index, and their repeats in the order read.
  std::map<std::uint32_t, Tally> tallies_;
  std::vector<Repeat> repeats_;
  std::uint64_t copies_ = 0;           // rounds that took time read again
  std::uint32_t stretch_ = 0;          // the stretch being read
  WallTime latest_ = WallTime::min();  // the end of the round before in it
  // The copies left out of the rounds of each spelling, by its index.
  std::vector<std::uint64_t> copiesOf_;
  // Each spelling of a learner's name, by index, and a table of their indexes by their keyed
  // hash, open addressing with linear probing, at most half full: a learner's name is found
  // with one look in most blocks, where a node-based map took a fifth of the time of a log of
  // 100,000 learners.
  std::deque<std::string> spellings_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> spellingSlots_;
};

#endif  // VELKOR_PROGRESS_ROUND_LIST_H_
