#include "fractions/mixed_problem.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "fractions/fraction_math.h"

namespace {

// How a fraction is shown: a proper fraction "2/3", a whole number "5" or a mixed number "2 1/6".
enum Shape { FRACTION, WHOLE, MIXED };

// The shape of num/den with its whole part and the magnitude of its proper remainder.
struct Shown {
  Shape shape;
  std::int32_t whole;
  std::int32_t rest;
};

Shown show(std::int32_t num, std::int32_t den) {
  const std::int32_t whole = num / den;
  const std::int32_t rest = num % den;
  return {whole == 0 ? FRACTION : rest == 0 ? WHOLE : MIXED, whole, std::abs(rest)};
}

// Writes num/den as a mixed number: "2/3", "5", "2 1/6". Zero reads "0/1" once reduced.
template <std::size_t N>
void writeMixed(char (&text)[N], std::int32_t num, std::int32_t den) {
  const Shown s = show(num, den);
  switch (s.shape) {
    case FRACTION:
      std::snprintf(text, N, "%d/%d", num, den);
      break;
    case WHOLE:
      std::snprintf(text, N, "%d", s.whole);
      break;
    case MIXED:
      std::snprintf(text, N, "%d %d/%d", s.whole, s.rest, den);
      break;
  }
}

// Writes the question "<first>  <op>  <second> =   " with both operands as mixed numbers, in one
// snprintf: every number printf converts is costly, a call per operand would double that.
template <std::size_t N>
void writeQuestion(char (&text)[N], std::int32_t num1, std::int32_t den1, char op,
                   std::int32_t num2, std::int32_t den2) {
  const Shown a = show(num1, den1);
  const Shown b = show(num2, den2);
  switch (a.shape * 3 + b.shape) {
    case FRACTION * 3 + FRACTION:
      std::snprintf(text, N, "%d/%d  %c  %d/%d =   ", num1, den1, op, num2, den2);
      break;
    case FRACTION * 3 + WHOLE:
      std::snprintf(text, N, "%d/%d  %c  %d =   ", num1, den1, op, b.whole);
      break;
    case FRACTION * 3 + MIXED:
      std::snprintf(text, N, "%d/%d  %c  %d %d/%d =   ", num1, den1, op, b.whole, b.rest, den2);
      break;
    case WHOLE * 3 + FRACTION:
      std::snprintf(text, N, "%d  %c  %d/%d =   ", a.whole, op, num2, den2);
      break;
    case WHOLE * 3 + WHOLE:
      std::snprintf(text, N, "%d  %c  %d =   ", a.whole, op, b.whole);
      break;
    case WHOLE * 3 + MIXED:
      std::snprintf(text, N, "%d  %c  %d %d/%d =   ", a.whole, op, b.whole, b.rest, den2);
      break;
    case MIXED * 3 + FRACTION:
      std::snprintf(text, N, "%d %d/%d  %c  %d/%d =   ", a.whole, a.rest, den1, op, num2, den2);
      break;
    case MIXED * 3 + WHOLE:
      std::snprintf(text, N, "%d %d/%d  %c  %d =   ", a.whole, a.rest, den1, op, b.whole);
      break;
    default:
      std::snprintf(text, N, "%d %d/%d  %c  %d %d/%d =   ", a.whole, a.rest, den1, op, b.whole,
                    b.rest, den2);
      break;
  }
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void skipBlanks(const char*& p) {
  while (isBlank(*p)) ++p;
}

// Reads a decimal integer the way scanf's %d does (blanks skipped, optional sign, digits) and
// advances `p` past it. A number outside the 32-bit range is a mismatch, as is a missing number.
bool scanInt(const char*& p, std::int32_t& value) {
  const char* q = p;
  skipBlanks(q);
  const bool negative = *q == '-';
  if (*q == '-' || *q == '+') ++q;
  if (*q < '0' || *q > '9') return false;
  std::int64_t magnitude = 0;
  for (; *q >= '0' && *q <= '9'; ++q) {
    magnitude = magnitude * 10 + (*q - '0');
    if (magnitude > std::int64_t{INT32_MAX} + 1) return false;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT32_MAX) return false;
  value = static_cast<std::int32_t>(signedValue);
  p = q;
  return true;
}

bool scanSlash(const char*& p) {
  if (*p != '/') return false;
  ++p;
  return true;
}

// The typed parts of an answer: whole, numerator and denominator.
struct TypedAnswer {
  std::int32_t whole = 0;
  std::int32_t num = 0;
  std::int32_t den = 1;
};

// Tries "%d/%d", then " %d %d/%d", then " %d" at the start of `line`; the first that reads all
// its values decides.
bool scanAnswer(const char* line, TypedAnswer& typed) {
  const char* p = line;
  if (scanInt(p, typed.num) && scanSlash(p) && scanInt(p, typed.den)) return true;
  p = line;
  if (scanInt(p, typed.whole) && scanInt(p, typed.num) && scanSlash(p) && scanInt(p, typed.den)) {
    return true;
  }
  p = line;
  typed = TypedAnswer{};
  return scanInt(p, typed.whole);
}

}  // namespace

MixedProblem::MixedProblem(std::int32_t num1Min, std::int32_t num1Max, std::int32_t num2Min,
                           std::int32_t num2Max, std::int32_t den1Min, std::int32_t den1Max,
                           std::int32_t den2Min, std::int32_t den2Max, const RandomSource& random)
    : num1Min_(num1Min),
      num1Max_(num1Max),
      den1Min_(den1Min),
      den1Max_(den1Max),
      num2Min_(num2Min),
      num2Max_(num2Max),
      den2Min_(den2Min),
      den2Max_(den2Max),
      random_(random) {
  generate();
}

std::int32_t MixedProblem::drawWithin(std::int32_t min, std::int32_t max) const {
  const std::int64_t span = std::int64_t{max} - min + 1;
  return static_cast<std::int32_t>(min + random_.draw() % span);
}

void MixedProblem::generate() {
  num1_ = drawWithin(num1Min_, num1Max_);
  den1_ = drawWithin(den1Min_, den1Max_);
  num2_ = drawWithin(num2Min_, num2Max_);
  den2_ = drawWithin(den2Min_, den2Max_);
  op_ = random_.draw() % 2 != 0 ? '+' : '-';

  reduceFraction(num1_, den1_);
  reduceFraction(num2_, den2_);
  const std::int32_t common = commonMultiple(den1_, den2_, 1, 1);
  if (op_ == '-' && num1_ * (common / den1_) < num2_ * (common / den2_)) {
    std::swap(num1_, num2_);
    std::swap(den1_, den2_);
  }

  writeQuestion(question_, num1_, den1_, op_, num2_, den2_);

  ansDen_ = common;
  const std::int32_t part1 = common / den1_ * num1_;
  const std::int32_t part2 = common / den2_ * num2_;
  ansNum_ = op_ == '+' ? part1 + part2 : part1 - part2;
  reduceFraction(ansNum_, ansDen_);
  writeMixed(answer_, ansNum_, ansDen_);
}

MixedProblem& MixedProblem::nextProblem() {
  generate();
  return *this;
}

bool MixedProblem::check(const char* line) const {
  TypedAnswer typed;
  if (!scanAnswer(line, typed)) return false;
  const std::int64_t sign = typed.whole < 0 ? -1 : 1;
  return std::int64_t{typed.whole} * typed.den + sign * typed.num == ansNum_ &&
         typed.den == ansDen_ && ansNum_ / ansDen_ == typed.whole;
}
