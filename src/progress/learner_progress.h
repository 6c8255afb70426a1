// Each learner's progress over all rounds read: the running figures of one learner, and the table
// of all learners that velkor-progress prints.
#ifndef VELKOR_PROGRESS_LEARNER_PROGRESS_H_
#define VELKOR_PROGRESS_LEARNER_PROGRESS_H_

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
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
  char latestGrade_[ROUND_GRADE_SIZE] = {};
  std::int32_t firstPercents_[TREND_ROUNDS] = {};
  std::int32_t lastPercents_[TREND_ROUNDS] = {};  // a ring: round n goes to n % TREND_ROUNDS
};

// Hashes a learner's name eight bytes at a time; faster than the library's hash on short names.
struct NameHash {
  std::size_t operator()(const std::string& name) const {
    const char* bytes = name.data();
    std::size_t left = name.size();
    std::uint64_t hash = left * 0x9E3779B97F4A7C15u;
    while (left > 0) {
      std::uint64_t word = 0;
      const std::size_t taken = left < 8 ? left : 8;
      std::memcpy(&word, bytes, taken);
      hash = (hash ^ word) * 0xBF58476D1CE4E5B9u;
      hash ^= hash >> 31;
      bytes += taken;
      left -= taken;
    }
    return static_cast<std::size_t>(hash);
  }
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
  std::vector<LearnerProgress> learners_;
  std::unordered_map<std::string, std::size_t, NameHash> index_;
  std::size_t lastIndex_ = SIZE_MAX;  // a learner's rounds often come one after another
  std::uint64_t rounds_ = 0;
  std::int64_t earliestKey_ = 0;
  std::int64_t latestKey_ = 0;
};

#endif  // VELKOR_PROGRESS_LEARNER_PROGRESS_H_
