/*
 * Checks MixedProblem, which draws five values per problem from a RandomSource in the order num1,
 * den1, num2, den2, operator, then builds the question and answer texts and judges typed lines
 * with check(). Most tests script the draws through drawsFor with the drill's bounds. Others reach
 * extreme or negative bounds, every combination of the drill's bounds, and the standard generator.
 * nextProblem() draws the next five values into the same object.
 */
#include "fractions/mixed_problem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fakes.h"
#include "fractions/fraction_math.h"

namespace {

// Uses the drill's bounds so drawsFor values map back to the listed operands.
MixedProblem problemFrom(ScriptedRandom& random) {
  return MixedProblem(NumeratorBounds{1, 10}, DenominatorBounds{1, 15}, random.source());
}

TEST(MixedProblem, WorkedProblems) {
  struct Case {
    int num1, den1, num2, den2;
    char op;
    const char* question;
    std::int32_t ansNum, ansDen;
    const char* answer;
  };
  // Operands are reduced before showing (2/4 as 1/2, 10/5 as 2, 7/7 as 1), and subtraction puts
  // the larger first. A result with a zero whole part keeps the fraction form, so 0 is '0/1'.
  const Case cases[] = {
      {3, 2, 2, 3, '+', "1 1/2  +  2/3 =   ", 13, 6, "2 1/6"},
      {3, 4, 5, 6, '-', "5/6  -  3/4 =   ", 1, 12, "1/12"},
      {1, 2, 2, 4, '-', "1/2  -  1/2 =   ", 0, 1, "0/1"},
      {10, 5, 3, 1, '+', "2  +  3 =   ", 5, 1, "5"},
      {10, 15, 7, 7, '+', "2/3  +  1 =   ", 5, 3, "1 2/3"},
      {3, 2, 3, 2, '+', "1 1/2  +  1 1/2 =   ", 3, 1, "3"},
      {10, 3, 1, 7, '-', "3 1/3  -  1/7 =   ", 67, 21, "3 4/21"},
      {1, 14, 1, 15, '+', "1/14  +  1/15 =   ", 29, 210, "29/210"},
      {1, 15, 10, 7, '-', "1 3/7  -  1/15 =   ", 143, 105, "1 38/105"},
      {1, 2, 3, 2, '+', "1/2  +  1 1/2 =   ", 2, 1, "2"},
      {2, 1, 1, 3, '+', "2  +  1/3 =   ", 7, 3, "2 1/3"},
      {4, 2, 3, 2, '-', "2  -  1 1/2 =   ", 1, 2, "1/2"},
      {5, 3, 3, 1, '+', "1 2/3  +  3 =   ", 14, 3, "4 2/3"},
  };
  for (const Case& c : cases) {
    ScriptedRandom random(drawsFor(c.num1, c.den1, c.num2, c.den2, c.op));
    const MixedProblem problem = problemFrom(random);
    const std::string name = std::to_string(c.num1) + "/" + std::to_string(c.den1) + " " + c.op +
                             " " + std::to_string(c.num2) + "/" + std::to_string(c.den2);
    EXPECT_STREQ(problem.question(), c.question) << name;
    EXPECT_EQ(problem.ansNum(), c.ansNum) << name;
    EXPECT_EQ(problem.ansDen(), c.ansDen) << name;
    EXPECT_STREQ(problem.answer(), c.answer) << name;
  }
}

TEST(MixedProblem, EachGenerationDrawsFiveValuesInOrder) {
  // Raw values far above the ranges: each is taken modulo its own range, in the order
  // num1, den1, num2, den2, operator.
  ScriptedRandom random({32767, 100 * 15 + 2, 10 * 10 + 4, 15 * 7 + 5, 32767});
  MixedProblem problem = problemFrom(random);
  EXPECT_EQ(random.drawn, 5u);
  EXPECT_STREQ(problem.question(), "2 2/3  +  5/6 =   ");
  EXPECT_STREQ(problem.answer(), "3 1/2");

  // append extends the same script, so nextProblem() reads the next five values and the count
  // moves from 5 to 10.
  random.append(drawsFor(1, 2, 1, 3, '-'));
  EXPECT_STREQ(problem.nextProblem().question(), "1/2  -  1/3 =   ");
  EXPECT_EQ(random.drawn, 10u);
}

TEST(MixedProblem, StoresBoundsPerDrawnValue) {
  // Numerator ranges come first in the constructor, the denominator ranges after: numerators 1-2
  // and 3-5, denominators 6-9 and 10-14, ranges of four lengths. Each value is drawn at its least
  // (0) and then at its most (59, one less than a multiple of each length), so that any bound in
  // another's place shows.
  ScriptedRandom random({0, 0, 0, 0, 1, 59, 59, 59, 59, 1});
  MixedProblem problem(1, 2, 3, 5, 6, 9, 10, 14, random.source());
  EXPECT_STREQ(problem.question(), "1/6  +  3/10 =   ");
  // 59 % 2, % 4, % 3 and % 5 give the top of each range: 2, 9, 5 and 14.
  EXPECT_STREQ(problem.nextProblem().question(), "2/9  +  5/14 =   ");
  // Named bounds hold for both operands.
  ScriptedRandom named({0, 0, 0, 0, 1, 9, 14, 9, 14, 1});
  MixedProblem drill(NumeratorBounds{1, 10}, DenominatorBounds{1, 15}, named.source());
  EXPECT_STREQ(drill.question(), "1  +  1 =   ");
  EXPECT_STREQ(drill.nextProblem().question(), "2/3  +  2/3 =   ");
}

// Judging tables: the result, then spellings that count and spellings that don't.
struct JudgingCase {
  int num1, den1, num2, den2;
  char op;
  std::vector<const char*> right;
  std::vector<const char*> wrong;
};

// Checks that each case's problem judges its right answers right and its wrong ones wrong.
template <std::size_t N>
void expectJudgedAsListed(const JudgingCase (&cases)[N]) {
  // Failure messages show the expected answer text and the line typed.
  for (const JudgingCase& c : cases) {
    ScriptedRandom random(drawsFor(c.num1, c.den1, c.num2, c.den2, c.op));
    const MixedProblem problem = problemFrom(random);
    for (const char* line : c.right)
      EXPECT_TRUE(problem.check(line)) << problem.answer() << " <- '" << line << "'";
    for (const char* line : c.wrong)
      EXPECT_FALSE(problem.check(line)) << problem.answer() << " <- '" << line << "'";
  }
}

// Right spellings show leading blanks or tabs, extra spaces, leading zeros, a '+' sign, and any
// text after a complete answer. Wrong ones include improper or unreduced forms, negatives, zero
// denominators, a blank before the slash and a sign split from its number. A whole part followed
// by text that is not a fraction counts as the whole alone, so '1 /2' is 1 against the result 1/2,
// and '2 1 /2' is 2.
TEST(MixedProblem, JudgesOnlyTheMixedNumberInLowestTerms) {
  // clang-format off
  const JudgingCase cases[] = {
      // 1 + 1/2 = 3/2
      {1, 1, 1, 2, '+',
       {"1 1/2", " 1 1/2", "1   1/2", "1 1/ 2", "01 01/02", "+1 1/2", "1 1/2 and more", "\t1\t1/2",
        "1 1/2\r"},
       {"3/2", "1 2/4", "0 3/2", "1 /2", "1 1 /2", "1/0", "x", "   ", "", "1 1/0", "-1 1/2",
        "1 -1/2", "2 -1/2", "1 1/-2", "1.5", "/2", "1 1/", "+ 1 1/2"}},
      // 1 + 1 = 2
      {1, 1, 1, 1, '+',
       {"2", "+2", "2 0/1", "  2", "2 abc", "2 0/1/3", "2 1 /2", "\v2", "\f2",
        "2 2147483648/1"},
       {"2/1", "4/2", "1 1/1", "3", "-2", "2 0/2", "0 2/1", "two", "2 -2147483648/1", "2.5"}},
      // 1/4 + 1/4 = 1/2
      {1, 4, 1, 4, '+',
       {"1/2", "1/ 2", "+1/2", "0 1/2", "1/2 1/2", "0 1/2abc"},
       {"2/4", "1 /2", "-1/2", "1/3", "0", "0 -1/2"}},
      // 1 - 1 = 0
      {1, 1, 1, 1, '-',
       {"0", "-0", "0/1", "0 0/1", "00", "+0", "0/1 junk"},
       {"0/5", "0/0", "0/-1", "1", "0 0/0"}},
  };
  // clang-format on
  expectJudgedAsListed(cases);
}

// A digit straight after '.' or ',' following the last number read makes the line wrong, while
// '5..5', '5.x' or a decimal after a space leave the answer right. '5 4294967298.5' passes because
// the out-of-range number ends the scan before its decimal.
TEST(MixedProblem, DecimalsRightAfterTheLastNumberMakeTheAnswerWrong) {
  // clang-format off
  const JudgingCase cases[] = {
      // 2 + 3 = 5
      {10, 5, 3, 1, '+',
       {"5", "5.", "5,", "5. ", "5.x", "5,x", "5 .5", "5 ,5", "5..5", "5.,5", "5.-5", "5.+5",
        "5 0/1.", "5 0/1 .5", "5/", "5 1", "5 I think", "+5", "05", "5 4294967298.5"},
       {"5.5", "5,5", "5.0", "5,0", "5.9", "5.00", "5.5 and more", "+5.5", "05.0", "5 0/1.5",
        "5 0/1,0", " 5.5"}},
      // 1 1/2 + 2/3 = 2 1/6
      {3, 2, 2, 3, '+',
       {"2 1/6", "2 1/6.", "2 1/6 .5", "2 1/6 I think", "02 01/06", "+2 1/6", "2 1/6/5"},
       {"2 1/6.5", "2 1/6,5", "2 1/6.0", "2 1/6.05"}},
      // 5/6 - 3/4 = 1/12
      {3, 4, 5, 6, '-',
       {"1/12", "1/12.", "1/12,", "0 1/12", "1/12 .0"},
       {"1/12.0", "1/12,5", "0 1/12.9"}},
  };
  // clang-format on
  expectJudgedAsListed(cases);
}

TEST(MixedProblem, NumbersBeyond32BitsAreNeverReadAsOthers) {
  // 4294967298 wraps to 2 in a 32-bit scan; it must not pass for the result 2.
  ScriptedRandom two(drawsFor(1, 1, 1, 1, '+'));
  const MixedProblem problem = problemFrom(two);
  for (const char* line :
       {"4294967298", "-4294967294", "4294967298/1", "0 4294967298/1", "1 4294967297/1",
        "99999999999999999999999", "2147483648", "-2147483649"}) {
    EXPECT_FALSE(problem.check(line)) << line;
  }
  // A number out of range ends the scan where it starts; what was read before it still counts.
  EXPECT_TRUE(problem.check("2 4294967298/1"));
  EXPECT_TRUE(problem.check("2 0/4294967297"));
  EXPECT_TRUE(problem.check("2 0/1 99999999999999999999"));

  ScriptedRandom half(drawsFor(1, 4, 1, 4, '+'));
  const MixedProblem halfProblem = problemFrom(half);
  // 1/4294967298 would wrap to 1/2 in a 32-bit scan and must not pass.
  EXPECT_FALSE(halfProblem.check("1/4294967298"));
  EXPECT_FALSE(halfProblem.check("-2147483648 1/2"));
  EXPECT_FALSE(halfProblem.check("2147483647 1/2"));
}

TEST(MixedProblem, EveryOperandCombinationGivesAnAnswerJudgedRight) {
  // All 10 * 15 * 10 * 15 * 2 draws of the drill's bounds.
  int problems = 0;
  int zeros = 0;
  for (int n1 = 1; n1 <= 10; ++n1)
    for (int d1 = 1; d1 <= 15; ++d1)
      for (int n2 = 1; n2 <= 10; ++n2)
        for (int d2 = 1; d2 <= 15; ++d2)
          for (char op : {'+', '-'}) {
            ScriptedRandom random(drawsFor(n1, d1, n2, d2, op));
            const MixedProblem problem = problemFrom(random);
            ASSERT_TRUE(problem.check(problem.answer())) << problem.question();
            ASSERT_GE(problem.ansNum(), 0) << problem.question();
            ASSERT_LE(std::string(problem.question()).size(), 20u) << problem.question();
            ASSERT_LE(std::string(problem.answer()).size(), 9u) << problem.answer();
            ++problems;
            if (problem.ansNum() == 0) ++zeros;
          }
  EXPECT_GT(zeros, 0);
  // Zero results occur, but in fewer than 1 in 100 of the 45000 problems.
  EXPECT_LT(zeros * 100, problems);
}

// The mixed-number form as the printf templates write it: "%d/%d", "%d" or "%d %d/%d".
std::string printfMixed(std::int32_t num, std::int32_t den) {
  char text[64];
  // Division truncates toward zero, so -7/3 gives whole -2 and rest -1, printed '-2 1/3' through
  // std::abs. A zero whole keeps the fraction form even for 0, giving '0/1'.
  const std::int32_t whole = num / den;
  const std::int32_t rest = num % den;
  if (whole == 0) {
    std::snprintf(text, sizeof text, "%d/%d", num, den);
  } else if (rest == 0) {
    std::snprintf(text, sizeof text, "%d", whole);
  } else {
    std::snprintf(text, sizeof text, "%d %d/%d", whole, std::abs(rest), den);
  }
  return text;
}

TEST(MixedProblem, TextsMatchThePrintfTemplates) {
  // Numerators from -12 to 12 reach every shape of operand and result, negative ones included.
  for (int n1 = 0; n1 <= 24; ++n1)
    for (int d1 = 0; d1 < 15; ++d1)
      for (int n2 = 0; n2 <= 24; ++n2)
        for (int d2 = 0; d2 < 15; ++d2)
          for (int op = 0; op < 2; ++op) {
            ScriptedRandom random({n1, d1, n2, d2, op});
            // Each numerator draw from 0 to 24 lands on n - 12, covering -12 to 12.
            const MixedProblem problem(NumeratorBounds{-12, 12}, DenominatorBounds{1, 15},
                                       random.source());
            std::int32_t num1 = n1 - 12;
            std::int32_t den1 = d1 + 1;
            std::int32_t num2 = n2 - 12;
            std::int32_t den2 = d2 + 1;
            reduceFraction(num1, den1);
            reduceFraction(num2, den2);
            // For subtraction (op 0) the larger operand goes first. Cross-multiplying compares
            // them correctly because both denominators stay positive after reducing.
            if (op == 0 && num1 * den2 < num2 * den1) {
              std::swap(num1, num2);
              std::swap(den1, den2);
            }
            const std::string question = printfMixed(num1, den1) + "  " + (op == 1 ? '+' : '-') +
                                         "  " + printfMixed(num2, den2) + " =   ";
            ASSERT_EQ(problem.question(), question);
            ASSERT_EQ(problem.answer(), printfMixed(problem.ansNum(), problem.ansDen()))
                << question;
          }
  ScriptedRandom extremes({0, 0, 0, 0, 1});
  // Single-value ranges pin num1 to INT32_MIN and num2 to INT32_MAX, with both denominators 1, so
  // the texts must show both extremes whole and their sum -1.
  const MixedProblem problem(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1, 1, 1, 1,
                             extremes.source());
  EXPECT_STREQ(problem.question(), "-2147483648  +  2147483647 =   ");
  EXPECT_STREQ(problem.answer(), "-1");
}

TEST(MixedProblem, AnswersFromTheStandardGeneratorAreJudgedRight) {
  // With a fixed std::srand seed and no RandomSource given, the problem draws from the standard
  // generator, and each of 5000 answers must pass check().
  std::srand(20041);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same problems every run
  MixedProblem problem(NumeratorBounds{1, 10}, DenominatorBounds{1, 15});
  for (int i = 0; i < 5000; ++i) {
    ASSERT_TRUE(problem.check(problem.answer())) << problem.question() << problem.answer();
    problem.nextProblem();
  }
}

}  // namespace
