// Integer arithmetic on numerator/denominator pairs: lowest terms and common denominators.
// Both routines search by trial; with denominators up to 15 neither takes more than a few hundred
// steps.
#ifndef VELKOR_FRACTIONS_FRACTION_MATH_H_
#define VELKOR_FRACTIONS_FRACTION_MATH_H_

#include <cstdint>

// Brings numerator/denominator to lowest terms in place, with a positive denominator.
// A zero numerator leaves 0/1; a zero denominator changes nothing.
// REQUIRES: denominator > INT32_MIN.
void reduceFraction(std::int32_t& numerator, std::int32_t& denominator);

// The least positive integer divisible by all four arguments.
// REQUIRES: all four positive, and their least common multiple fits in 32 bits.
std::int32_t commonMultiple(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

#endif  // VELKOR_FRACTIONS_FRACTION_MATH_H_
