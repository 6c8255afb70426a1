// The drill's one kind of exercise: the sum or difference of two random fractions, with its
// question text, its answer as a mixed number in lowest terms, and the judging of a typed answer.
#ifndef VELKOR_FRACTIONS_MIXED_PROBLEM_H_
#define VELKOR_FRACTIONS_MIXED_PROBLEM_H_

#include <cstdint>

#include "fractions/random_source.h"

// Inclusive bounds of the numerators, and of the denominators, of both operands: types of their
// own, so that a call site names which is which and the compiler refuses them swapped.
struct NumeratorBounds {
  std::int32_t min;
  std::int32_t max;
};
struct DenominatorBounds {
  std::int32_t min;
  std::int32_t max;
};

class MixedProblem {
 public:
  // Stores the inclusive bounds of the four drawn values and generates the first problem.
  // REQUIRES: min <= max for every pair, denominator minimums >= 1, and bounds small enough that
  // the texts fit their buffers and numerator times common denominator fits in 32 bits.
  // `random` must outlive this object.
  MixedProblem(std::int32_t num1Min, std::int32_t num1Max, std::int32_t num2Min,
               std::int32_t num2Max, std::int32_t den1Min, std::int32_t den1Max,
               std::int32_t den2Min, std::int32_t den2Max,
               const RandomSource& random = RandomSource::standard());
  // The same with the bounds named, both operands drawn within the same ones.
  MixedProblem(NumeratorBounds numerators, DenominatorBounds denominators,
               const RandomSource& random = RandomSource::standard())
      : MixedProblem(numerators.min, numerators.max, numerators.min, numerators.max,
                     denominators.min, denominators.max, denominators.min, denominators.max,
                     random) {}

  // Draws five values from the random source and prepares a new problem in place.
  void generate();
  // Generates a new problem and returns this object.
  MixedProblem& nextProblem();

  // True if `line` is the exact result written as a mixed number in lowest terms: "2 1/6",
  // "3/4" or "5". Blanks before a number and text after the last number are ignored, except
  // decimals right after it: "5.5", "5,5" and "2 1/6.5" are wrong, while "5." and "5 .5" count
  // as 5.
  bool check(const char* line) const;

  // The question as shown, e.g. "1 1/2  +  2/3 =   ".
  const char* question() const { return question_; }
  // The exact result in mixed-number form, e.g. "2 1/6"; zero reads "0/1".
  const char* answer() const { return answer_; }
  // The exact result in lowest terms; ansDen() >= 1.
  std::int32_t ansNum() const { return ansNum_; }
  std::int32_t ansDen() const { return ansDen_; }

 private:
  std::int32_t drawWithin(std::int32_t min, std::int32_t max) const;

  char question_[40] = {};
  char answer_[20] = {};
  std::int32_t num1_;
  std::int32_t den1_;
  std::int32_t num2_;
  std::int32_t den2_;
  std::int32_t ansNum_;
  std::int32_t ansDen_;
  char op_;
  std::int32_t num1Min_;
  std::int32_t num1Max_;
  std::int32_t den1Min_;
  std::int32_t den1Max_;
  std::int32_t num2Min_;
  std::int32_t num2Max_;
  std::int32_t den2Min_;
  std::int32_t den2Max_;
  RandomSource random_;
};

#endif  // VELKOR_FRACTIONS_MIXED_PROBLEM_H_
