// Texts to be put in order, many of them: kept one after another in one text, and compared
// mostly as numbers, each by its first eight bytes after those that every one of them begins
// with. Learners are sorted by their collation keys and their spellings grouped by their keys so:
// for 100,000 learners, comparing the keys themselves took 68 and 56 million instructions, this
// 29 and 20.
#ifndef VELKOR_PROGRESS_SORT_KEYS_H_
#define VELKOR_PROGRESS_SORT_KEYS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SortKeys {
 public:
  // Makes room for `keys` keys of `bytes` bytes in all, as far as they are known.
  void reserve(std::size_t keys, std::size_t bytes);

  // The text that the next key is appended to; endKey() then ends it. No key may be appended
  // after bytesShared() or prefix() is called.
  std::string& text() { return text_; }
  void endKey() { ends_.push_back(text_.size()); }

  std::size_t size() const { return ends_.size(); }
  // Key `key`, by the order in which it was appended; the view lives until the next key is
  // appended. REQUIRES: key < size().
  std::string_view operator[](std::size_t key) const {
    const std::size_t begin = key == 0 ? 0 : ends_[key - 1];
    return std::string_view(text_).substr(begin, ends_[key] - begin);
  }

  // The bytes that every key begins with, worked out once.
  std::size_t bytesShared() const;
  // Key `key`'s eight bytes after bytesShared(), the first in the highest byte, those beyond its
  // end as zeros: keys whose prefixes differ compare as their prefixes do, in byte order.
  // REQUIRES: key < size().
  std::uint64_t prefix(std::size_t key) const;
  // Less than 0, 0 or more than 0 as key `a` comes before key `b` in byte order, is the same or
  // comes after it. REQUIRES: a, b < size().
  int compare(std::size_t a, std::size_t b) const;
  // As compare, by the keys' prefixes `prefixA` and `prefixB` first, as prefix() gave them:
  // where they differ, neither key is looked at.
  int compare(std::uint64_t prefixA, std::size_t a, std::uint64_t prefixB, std::size_t b) const {
    return prefixA != prefixB ? (prefixA < prefixB ? -1 : 1) : compare(a, b);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;          // of each key in text_
  mutable std::size_t shared_ = SIZE_MAX;  // bytesShared(), once worked out
};

#endif  // VELKOR_PROGRESS_SORT_KEYS_H_
