/*
 * Checks reduceFraction, which rewrites its numerator and denominator in place, and
 * commonMultiple.
 */
#include "fractions/fraction_math.h"

#include <gtest/gtest.h>

TEST(ReduceFraction, BringsFractionsToLowestTerms) {
  struct Case {
    std::int32_t num, den, wantNum, wantDen;
  };
  // The sign ends up on the numerator (3/-6 gives -1/2, -13/-6 gives 13/6), zero becomes 0/1, and
  // a zero denominator leaves 5/0 as it was.
  const Case cases[] = {
      {4, 6, 2, 3}, {8, 12, 2, 3},  {6, 3, 2, 1},       {7, 1, 7, 1},
      {0, 6, 0, 1}, {3, -6, -1, 2}, {-4, 8, -1, 2},     {10, 15, 2, 3},
      {9, 9, 1, 1}, {5, 0, 5, 0},   {210, 1950, 7, 65}, {-13, -6, 13, 6},
  };
  for (const Case& c : cases) {
    std::int32_t num = c.num;
    std::int32_t den = c.den;
    reduceFraction(num, den);
    EXPECT_EQ(num, c.wantNum) << c.num << "/" << c.den;
    EXPECT_EQ(den, c.wantDen) << c.num << "/" << c.den;
  }
}

TEST(CommonMultiple, IsTheLeastPositiveMultipleOfAllFour) {
  struct Case {
    std::int32_t a, b, c, d, want;
  };
  // 14 and 15 share no factor, so their least common multiple is 210.
  const Case cases[] = {
      {4, 6, 1, 1, 12}, {14, 15, 1, 1, 210}, {5, 5, 1, 1, 5},
      {1, 1, 1, 1, 1},  {2, 3, 5, 7, 210},   {1, 1, 1, 9, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commonMultiple(c.a, c.b, c.c, c.d), c.want)
        << c.a << " " << c.b << " " << c.c << " " << c.d;
  }
}
