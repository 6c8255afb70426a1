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

// SipHash-1-3 of texts given in pieces: the hash of all the pieces added so far, as one text, may
// be taken at any point, and more added after it.
class KeyedHasher {
 public:
  explicit KeyedHasher(const HashKey& key);

  // Adds `bytes` to the text.
  void add(std::string_view bytes);
  // keyedHash of the text added so far.
  std::uint64_t hash() const;

 private:
  struct State {
    std::uint64_t v0, v1, v2, v3;
  };
  State state_;
  std::uint64_t tail_ = 0;  // the bytes after the last whole word, as a little-endian word
  std::size_t length_ = 0;  // of the text
};

#endif  // VELKOR_PROGRESS_KEYED_HASH_H_
