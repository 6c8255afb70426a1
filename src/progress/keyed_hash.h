// Hashes under a key that each run draws afresh, so that nobody can write a text that hashes like
// another: the hash that tells copies of a round apart and finds a learner's name.
#ifndef VELKOR_PROGRESS_KEYED_HASH_H_
#define VELKOR_PROGRESS_KEYED_HASH_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A key that no one can guess, drawn afresh by each run.
struct HashKey {
  std::uint64_t first;
  std::uint64_t second;
};
HashKey randomHashKey();

// SipHash-1-3 of `text` under `key`.
std::uint64_t keyedHash(std::string_view text, const HashKey& key);

// Hashes a text of up to SHORT_TEXT bytes as the sum, modulo the prime 2^61 - 1, of a key, the
// text's length times a key, and each seven bytes of the text (little-endian, the last ones
// short) times a key of their own. The keys come from SipHash-1-3 under the run's key. Drawn at
// random, they make the family strongly universal (Carter and Wegman, 1979): any two texts that
// differ hash alike under one key in 2^61, and each text's hash is spread evenly, as a hash
// table needs. A longer text is hashed by SipHash-1-3 alone. With SipHash alone, hashing the
// hundred bytes of a round's text and its learner's name took 470 of the 2,800 instructions of
// reading a block.
class TextHasher {
 public:
  static constexpr std::size_t SHORT_TEXT = 4096;

  explicit TextHasher(const HashKey& key);

  std::uint64_t operator()(std::string_view text) const;

 private:
  static constexpr std::size_t CHUNK = 7;

  HashKey key_;
  // The key added, the length's, then one for each chunk of a short text.
  std::array<std::uint64_t, 2 + (SHORT_TEXT + CHUNK - 1) / CHUNK> keys_;
};

#endif  // VELKOR_PROGRESS_KEYED_HASH_H_
