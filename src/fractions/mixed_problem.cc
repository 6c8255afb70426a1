#include "fractions/mixed_problem.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "fractions/fraction_math.h"
#include "records/text_builder.h"

namespace {

// Appends num/den as a mixed number: a proper fraction "2/3", a whole number "5", otherwise the
// whole part and the proper remainder "2 1/6". Zero reads "0/1" once reduced.
void writeMixed(TextBuilder& out, std::int32_t num, std::int32_t den) {
  const std::int32_t whole = num / den;
  const std::int32_t rest = num % den;
  if (whole == 0) {
    out.format(TEXT_FORMAT("%d/%d"), num, den);
  } else if (rest == 0) {
    out.format(TEXT_FORMAT("%d"), whole);
  } else {
    out.format(TEXT_FORMAT("%d %d/%d"), whole, std::abs(rest), den);
  }
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
  if (!isDigit(*q)) return false;
  std::int64_t magnitude = 0;
  for (; isDigit(*q); ++q) {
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
// its values decides. `rest` is left where the last number read ends.
bool scanAnswer(const char* line, TypedAnswer& typed, const char*& rest) {
  rest = line;
  if (scanInt(rest, typed.num) && scanSlash(rest) && scanInt(rest, typed.den)) return true;
  rest = line;
  if (scanInt(rest, typed.whole) && scanInt(rest, typed.num) && scanSlash(rest) &&
      scanInt(rest, typed.den)) {
    return true;
  }
  rest = line;
  typed = TypedAnswer{};
  return scanInt(rest, typed.whole);
}

// True if `rest`, what follows the last number read, goes on with its decimals: a decimal point
// or comma and a digit at once ("5.5", "5,5"), which make the typed value another number.
bool continuesAsDecimal(const char* rest) {
  return (rest[0] == '.' || rest[0] == ',') && isDigit(rest[1]);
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
  // Both operands over their common denominator; a difference puts the larger first.
  const std::int32_t common = commonMultiple(den1_, den2_, 1, 1);
  std::int32_t part1 = common / den1_ * num1_;
  std::int32_t part2 = common / den2_ * num2_;
  if (op_ == '-' && part1 < part2) {
    std::swap(num1_, num2_);
    std::swap(den1_, den2_);
    std::swap(part1, part2);
  }

  TextBuilder questionText(question_);
  writeMixed(questionText, num1_, den1_);
  questionText.format(TEXT_FORMAT("  %c  "), op_);
  writeMixed(questionText, num2_, den2_);
  questionText.format(TEXT_FORMAT(" =   "));

  ansDen_ = common;
  ansNum_ = op_ == '+' ? part1 + part2 : part1 - part2;
  reduceFraction(ansNum_, ansDen_);
  TextBuilder answerText(answer_);
  writeMixed(answerText, ansNum_, ansDen_);
}

MixedProblem& MixedProblem::nextProblem() {
  generate();
  return *this;
}

bool MixedProblem::check(const char* line) const {
  TypedAnswer typed;
  const char* rest = nullptr;
  if (!scanAnswer(line, typed, rest) || continuesAsDecimal(rest)) return false;
  const std::int64_t sign = typed.whole < 0 ? -1 : 1;
  return std::int64_t{typed.whole} * typed.den + sign * typed.num == ansNum_ &&
         typed.den == ansDen_ && ansNum_ / ansDen_ == typed.whole;
}
