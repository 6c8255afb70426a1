// The pseudo-random source that problems are drawn from: integers from 0 to at least 32767.
// A non-owning handle, so tests can hand in a generator that replays scripted values.
#ifndef VELKOR_FRACTIONS_RANDOM_SOURCE_H_
#define VELKOR_FRACTIONS_RANDOM_SOURCE_H_

class RandomSource {
 public:
  using SeedFunction = void (*)(void* state, unsigned seed);
  using DrawFunction = int (*)(void* state);

  // `state` is passed to both functions and must outlive every copy of this handle.
  constexpr RandomSource(SeedFunction seedFunction, DrawFunction drawFunction, void* state)
      : seed_(seedFunction), draw_(drawFunction), state_(state) {}

  // The C library's generator: std::srand and std::rand.
  static RandomSource standard();

  void seed(unsigned value) const { seed_(state_, value); }
  // The next value, from 0 up.
  int draw() const { return draw_(state_); }

 private:
  SeedFunction seed_;
  DrawFunction draw_;
  void* state_;
};

#endif  // VELKOR_FRACTIONS_RANDOM_SOURCE_H_
