// SipHash-1-3 under a key that each run draws afresh, so that nobody can write a text that hashes
// like another: the hash that tells copies of a round apart and finds a learner's name.
#ifndef VELKOR_PROGRESS_KEYED_HASH_H_
#define VELKOR_PROGRESS_KEYED_HASH_H_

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

#endif  // VELKOR_PROGRESS_KEYED_HASH_H_
