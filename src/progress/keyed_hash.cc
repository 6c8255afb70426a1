#include "progress/keyed_hash.h"

#include <chrono>
#include <cstring>
#include <random>

namespace {

// The prime modulo which TextHasher sums.
constexpr std::uint64_t PRIME = (std::uint64_t{1} << 61) - 1;

std::uint64_t rotate(std::uint64_t value, int bits) { return value << bits | value >> (64 - bits); }

// The eight bytes at `bytes` as a little-endian word, as on every system we build for.
std::uint64_t wordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The state of SipHash.
struct State {
  std::uint64_t v0, v1, v2, v3;
};

// One SipRound of `s`. Inline: called, the rounds took a seventh of the time of reading a log.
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
  State s{key.first ^ 0x736f6d6570736575, key.second ^ 0x646f72616e646f6d,
          key.first ^ 0x6c7967656e657261, key.second ^ 0x7465646279746573};
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t at = 0; at < whole; at += 8) take(s, wordAt(text.data() + at));
  // The rest of the bytes, with the length in the top byte. Of a text of eight bytes or more they
  // end its last word, read at once: byte by byte they took a tenth of the time of the hash.
  const std::size_t rest = text.size() - whole;
  std::uint64_t last = 0;
  if (rest > 0 && text.size() >= 8) {
    last = wordAt(text.data() + text.size() - 8) >> (8 * (8 - rest));
  } else {
    for (std::size_t i = whole; i < text.size(); ++i) {
      last |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i - whole));
    }
  }
  take(s, last | std::uint64_t{text.size() & 0xFF} << 56);
  s.v2 ^= 0xFF;
  for (int i = 0; i < 3; ++i) sipRound(s);
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

TextHasher::TextHasher(const HashKey& key) : key_(key), keys_() {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    char index[sizeof(std::uint64_t)];
    const std::uint64_t number = i;
    std::memcpy(index, &number, sizeof index);
    keys_[i] = keyedHash(std::string_view(index, sizeof index), key) % PRIME;
  }
}

std::uint64_t TextHasher::operator()(std::string_view text) const {
  if (text.size() > SHORT_TEXT) return keyedHash(text, key_);
  // Products of keys below 2^61 and chunks below 2^56, fewer than 2^10 of them: the sum stays
  // below 2^128 and is taken modulo the prime once, at the end.
  __extension__ using Wide = unsigned __int128;
  constexpr std::uint64_t SEVEN_BYTES = (std::uint64_t{1} << 56) - 1;
  Wide sum = keys_[0];
  sum += Wide{keys_[1]} * text.size();
  const std::uint64_t* key = keys_.data() + 2;
  const char* at = text.data();
  std::size_t left = text.size();
  for (; left >= sizeof(std::uint64_t); at += CHUNK, left -= CHUNK) {
    sum += Wide{*key++} * (wordAt(at) & SEVEN_BYTES);
  }
  // The last one to seven bytes; of a text of a word or more, as the end of its last word.
  std::uint64_t last = 0;
  if (left > 0 && text.size() >= sizeof(std::uint64_t)) {
    last = wordAt(text.data() + text.size() - 8) >> (8 * (8 - left));
  } else {
    for (std::size_t i = 0; i < left; ++i) {
      last |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    }
  }
  sum += Wide{*key} * last;
  // Modulo 2^61 - 1, by 2^61 = 1: the sum's 61-bit pieces added, and those of that.
  const auto low = static_cast<std::uint64_t>(sum);
  const auto high = static_cast<std::uint64_t>(sum >> 64);
  std::uint64_t hash = (low & PRIME) + (low >> 61) + ((high << 3) & PRIME) + (high >> 58);
  hash = (hash & PRIME) + (hash >> 61);
  return hash >= PRIME ? hash - PRIME : hash;
}
