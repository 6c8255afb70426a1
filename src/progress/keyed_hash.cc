#include "progress/keyed_hash.h"

#include <chrono>
#include <cstring>
#include <random>

namespace {

std::uint64_t rotate(std::uint64_t value, int bits) { return value << bits | value >> (64 - bits); }

// The eight bytes at `bytes` as a little-endian word, as on every system we build for.
std::uint64_t wordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// One SipRound of `s`. Inline: called, the rounds took a seventh of the time of reading a log.
template <typename State>
inline void sipRound(State& s) {
  s.v0 += s.v1;
  s.v1 = rotate(s.v1, 13) ^ s.v0;
  s.v0 = rotate(s.v0, 32);
  s.v2 += s.v3;
  s.v3 = rotate(s.v3, 16) ^ s.v2;
  s.v0 += s.v3;
  s.v3 = rotate(s.v3, 21) ^ s.v0;
  s.v2 += s.v1;
  s.v1 = rotate(s.v1, 17) ^ s.v2;
  s.v2 = rotate(s.v2, 32);
}

// Takes one word of the text into `s`: one round a word and three at the end (SipHash-1-3, as
// the hash tables of Rust and of Python 3.11 take it, against crafted texts as here), where
// SipHash-2-4 took 970 instructions of the 4,500 that reading a block takes, 1-3 takes 560.
template <typename State>
inline void take(State& s, std::uint64_t word) {
  s.v3 ^= word;
  sipRound(s);
  s.v0 ^= word;
}

}  // namespace

HashKey randomHashKey() {
  try {
    std::random_device device;
    const auto draw = [&device] { return std::uint64_t{device()} << 32 | device(); };
    return HashKey{draw(), draw()};
  } catch (...) {  // no source of randomness: the clock is a poorer secret, but still one
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return HashKey{now, rotate(now, 29) ^ 0x9E3779B97F4A7C15};
  }
}

std::uint64_t keyedHash(std::string_view text, const HashKey& key) {
  KeyedHasher hasher(key);
  hasher.add(text);
  return hasher.hash();
}

KeyedHasher::KeyedHasher(const HashKey& key)
    : state_{key.first ^ 0x736f6d6570736575, key.second ^ 0x646f72616e646f6d,
             key.first ^ 0x6c7967656e657261, key.second ^ 0x7465646279746573} {}

void KeyedHasher::add(std::string_view bytes) {
  std::size_t at = 0;
  std::size_t filled = length_ % 8;  // bytes of tail_ in use
  length_ += bytes.size();
  if (filled > 0) {  // first the word begun before
    for (; at < bytes.size() && filled < 8; ++at, ++filled) {
      tail_ |= std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * filled);
    }
    if (filled < 8) return;
    take(state_, tail_);
    tail_ = 0;
  }
  State state = state_;  // in registers
  for (; bytes.size() - at >= 8; at += 8) take(state, wordAt(bytes.data() + at));
  state_ = state;
  for (std::size_t i = 0; at + i < bytes.size(); ++i) {
    tail_ |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
}

std::uint64_t KeyedHasher::hash() const {
  State state = state_;  // the rest of the bytes with the length in the top byte
  take(state, tail_ | std::uint64_t{length_ & 0xFF} << 56);
  state.v2 ^= 0xFF;
  for (int i = 0; i < 3; ++i) sipRound(state);
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}
