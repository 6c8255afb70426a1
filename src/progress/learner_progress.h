// Each learner's progress over all rounds read: the running figures of one learner, and the table
// of all learners that velkor-progress prints.
#ifndef VELKOR_PROGRESS_LEARNER_PROGRESS_H_
#define VELKOR_PROGRESS_LEARNER_PROGRESS_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "progress/records_reader.h"

// Rounds at each end of a learner's history that the trend compares.
constexpr int TREND_ROUNDS = 5;

// The running figures of one learner; its size does not grow with the rounds.
class LearnerProgress {
 public:
  explicit LearnerProgress(std::string name) : name_(std::move(name)) {}

  // Takes in the learner's next round.
  void add(const RoundRecord& round);

  const std::string& name() const { return name_; }
  std::uint64_t rounds() const { return rounds_; }
  const LogTime& firstEnded() const { return first_; }
  const LogTime& lastEnded() const { return last_; }
  double meanPercent() const;
  std::int32_t bestPercent() const { return bestPercent_; }
  std::int32_t bestPerformance() const { return bestPerformance_; }
  double meanElapsedSeconds() const;
  const char* latestGrade() const { return latestGrade_; }
  // The mean percent of the last TREND_ROUNDS rounds minus that of the first TREND_ROUNDS; with
  // fewer than twice that many rounds each end takes half of them, so the two never overlap.
  // False with fewer than two rounds.
  bool trend(double& points) const;

 private:
  std::string name_;
  std::uint64_t rounds_ = 0;
  LogTime first_;
  LogTime last_;
  std::uint64_t percentSum_ = 0;
  double elapsedSum_ = 0;
  std::int32_t bestPercent_ = 0;
  std::int32_t bestPerformance_ = 0;
  const char* latestGrade_ = "";
  std::int32_t firstPercents_[TREND_ROUNDS] = {};
  std::int32_t lastPercents_[TREND_ROUNDS] = {};  // a ring: round n goes to n % TREND_ROUNDS
};

// All learners met so far, by name, with the span of time their rounds cover.
class ProgressTable {
 public:
  // Takes in a round and returns its learner's index in learners().
  std::size_t add(const RoundRecord& round);

  // The index of the learner of this name, or SIZE_MAX.
  std::size_t find(const std::string& name) const;

  // Learners in the order of their first round.
  const std::vector<LearnerProgress>& learners() const { return learners_; }
  // Indexes into learners(), ordered by name byte for byte.
  std::vector<std::size_t> byName() const;

  std::uint64_t rounds() const { return rounds_; }
  // The earliest and the latest end of any round; meaningful once rounds() > 0.
  std::int64_t earliestKey() const { return earliestKey_; }
  std::int64_t latestKey() const { return latestKey_; }

  // Prints one row per learner, ordered by name, under a heading row. The name comes last, so
  // a name of any length leaves the other columns aligned; its control characters and bytes
  // that are not UTF-8 are shown as "\xHH".
  void print(std::FILE* out) const;

 private:
  // Where a name's hash leads to its learner: open addressing, a power of two of slots, at most
  // half of them used. Quicker than a node-based map for the one lookup of every round.
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t learner = SIZE_MAX;  // SIZE_MAX: empty
  };

  // The slot that holds `name`, or the empty slot where it belongs.
  const Slot& slotFor(const std::string& name, std::uint64_t hash) const;
  void grow();

  std::vector<LearnerProgress> learners_;
  std::vector<Slot> slots_ = std::vector<Slot>(64);
  std::uint64_t rounds_ = 0;
  std::int64_t earliestKey_ = 0;
  std::int64_t latestKey_ = 0;
};

#endif  // VELKOR_PROGRESS_LEARNER_PROGRESS_H_
