#include "fractions/random_source.h"

#include <cstdlib>

RandomSource RandomSource::standard() {
  // The problems need no more than rand's 0 to 32767, seeded from the clock.
  // NOLINTNEXTLINE(cert-msc30-c,cert-msc50-cpp)
  const DrawFunction drawRand = [](void*) { return std::rand(); };
  return RandomSource([](void*, unsigned value) { std::srand(value); }, drawRand, nullptr);
}
