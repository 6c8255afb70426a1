// Scripted stand-ins for the drill's outside world: random values and clock readings, and the
// whole dialogue run in-process on a given input (scratch files come from support/).
#ifndef VELKOR_TESTS_FAKES_H_
#define VELKOR_TESTS_FAKES_H_

#include <cstdio>
#include <string>
#include <vector>

#include "drill/clock.h"
#include "drill/drill_loop.h"
#include "fractions/random_source.h"
#include "support/scratch_file.h"

// Replays a list of values, then zeros; counts the draws and remembers the seed.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<int> values = {}) : values_(std::move(values)) {}

  RandomSource source() {
    return RandomSource(
        [](void* self, unsigned seed) {
          static_cast<ScriptedRandom*>(self)->seeds.push_back(seed);
        },
        [](void* self) { return static_cast<ScriptedRandom*>(self)->next(); }, this);
  }
  void append(const std::vector<int>& more) {
    values_.insert(values_.end(), more.begin(), more.end());
  }

  std::size_t drawn = 0;
  std::vector<unsigned> seeds;

 private:
  int next() { return drawn < values_.size() ? values_[drawn++] : (++drawn, 0); }
  std::vector<int> values_;
};

// The five raw values that make a MixedProblem of the drill's bounds (numerators 1 to 10,
// denominators 1 to 15) draw these operands.
inline std::vector<int> drawsFor(int num1, int den1, int num2, int den2, char op) {
  return {num1 - 1, den1 - 1, num2 - 1, den2 - 1, op == '+' ? 1 : 0};
}

// A clock value the scripted sessions start at: Mon Mar 01 09:15:00 2004 UTC.
constexpr ClockValue START{std::chrono::seconds{1078132500}};

// Replays a list of clock values; the last one repeats.
class ScriptedClock {
 public:
  explicit ScriptedClock(std::vector<ClockValue> values) : values_(std::move(values)) {}
  Clock clock() {
    return Clock([](void* self) { return static_cast<ScriptedClock*>(self)->next(); }, this);
  }
  std::size_t reads = 0;

 private:
  ClockValue next() {
    const ClockValue value = values_[reads < values_.size() ? reads : values_.size() - 1];
    ++reads;
    return value;
  }
  std::vector<ClockValue> values_;
};

// Runs the whole dialogue in-process on `input`, returning what it printed on its console and
// error streams.
struct DrillRun {
  std::string output;
  std::string errors;
  int status;
};
DrillRun runDrillOn(const std::string& input, Clock clock, RandomSource random,
                    const std::string& recordsPath);

#endif  // VELKOR_TESTS_FAKES_H_
