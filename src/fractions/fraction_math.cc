/*
 * Both routines count up by one, so their steps grow with the values.
 */
#include "fractions/fraction_math.h"

void reduceFraction(std::int32_t& numerator, std::int32_t& denominator) {
  if (denominator < 0) {
    denominator = -denominator;
    numerator = -numerator;
  }
  std::int32_t t = 2;
  while (t <= denominator) {
    if (numerator % t == 0 && denominator % t == 0) {
      numerator /= t;
      denominator /= t;
    } else {
      ++t;
    }
  }
}

// Tries 1, 2, 3, ... until all four divide it: (4, 6, 1, 1) stops at 12.
std::int32_t commonMultiple(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  std::int32_t counter = 1;
  while (counter % a != 0 || counter % b != 0 || counter % c != 0 || counter % d != 0) {
    ++counter;
  }
  return counter;
}
