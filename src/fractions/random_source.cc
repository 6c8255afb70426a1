#include "fractions/random_source.h"

#include <cstdlib>

RandomSource RandomSource::standard() {
  return RandomSource([](void*, unsigned value) { std::srand(value); },
                      [](void*) { return std::rand(); }, nullptr);
}
