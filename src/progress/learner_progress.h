// Each learner's progress over all rounds read: the running figures of one learner, and the table
// of all learners that velkor-progress prints.
#ifndef VELKOR_PROGRESS_LEARNER_PROGRESS_H_
#define VELKOR_PROGRESS_LEARNER_PROGRESS_H_

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "progress/records_reader.h"

// Where a round stands in the order in which the rounds of all files ended: by the latest end so
// far in its own file, then by when it was read. Within a file the rounds keep their order, also
// where the clock was set back; rounds of different files that ended in the same second come in
// the order of the files. This is the order of taking each time the earliest next round of all
// files, without holding them all open.
struct RoundOrder {
  std::int64_t key = 0;        // the latest LogTime::key of its file up to this round
  std::uint64_t sequence = 0;  // rounds read before it, in all files
  bool operator<(const RoundOrder& other) const {
    return std::tie(key, sequence) < std::tie(other.key, other.sequence);
  }
};

// Rounds at each end of a learner's history that the trend compares.
constexpr int TREND_ROUNDS = 5;

// The figures of one learner; its size does not grow with the rounds, which may come in any order.
class LearnerProgress {
 public:
  // Takes in one of the learner's rounds.
  void add(const RoundRecord& round, const RoundOrder& order);

  std::uint64_t rounds() const { return rounds_; }
  // The end of the first and of the last round.
  const LogTime& firstEnded() const { return firstEnded_; }
  const LogTime& lastEnded() const { return lastEnded_; }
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
  struct Mark {
    RoundOrder order;
    std::int32_t percent;
  };

  std::uint64_t rounds_ = 0;
  LogTime firstEnded_;
  LogTime lastEnded_;
  std::uint64_t percentSum_ = 0;
  double elapsedSum_ = 0;
  std::int32_t bestPercent_ = 0;
  std::int32_t bestPerformance_ = 0;
  const char* latestGrade_ = "";
  // The first and the last TREND_ROUNDS rounds so far, each in order; both hold the same rounds
  // while there are no more than TREND_ROUNDS.
  Mark first_[TREND_ROUNDS] = {};
  Mark last_[TREND_ROUNDS] = {};
};

// All learners met so far, by name, with the span of time their rounds cover.
class ProgressTable {
 public:
  using Learners = std::map<std::string, LearnerProgress, std::less<>>;

  // Takes in a round.
  void add(const RoundRecord& round, const RoundOrder& order);

  // Ordered by name byte for byte.
  const Learners& learners() const { return learners_; }

  std::uint64_t rounds() const { return rounds_; }
  // The earliest and the latest end of any round; meaningful once rounds() > 0.
  std::int64_t earliestKey() const { return earliestKey_; }
  std::int64_t latestKey() const { return latestKey_; }

  // Prints one row per learner, ordered by name, under a heading row. The name comes last, so
  // a name of any length leaves the other columns aligned; its control characters and bytes
  // that are not UTF-8 are shown as "\xHH".
  void print(std::FILE* out) const;

 private:
  Learners learners_;
  std::uint64_t rounds_ = 0;
  std::int64_t earliestKey_ = 0;
  std::int64_t latestKey_ = 0;
};

#endif  // VELKOR_PROGRESS_LEARNER_PROGRESS_H_
