// A 64-bit hash of a text under a secret key (SipHash-2-4), for telling copies of a round apart
// from rounds that only look alike: without the key, nobody can write a text that hashes like
// another one.
#ifndef VELKOR_PROGRESS_KEYED_HASH_H_
#define VELKOR_PROGRESS_KEYED_HASH_H_

#include <cstdint>
#include <string_view>

struct HashKey {
  std::uint64_t first;
  std::uint64_t second;
};

// A key that no one can guess, drawn afresh by each run.
HashKey randomHashKey();

// SipHash-2-4 of `text` under `key`.
std::uint64_t keyedHash(std::string_view text, const HashKey& key);

#endif  // VELKOR_PROGRESS_KEYED_HASH_H_
