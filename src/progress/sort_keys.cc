/*
 * Keys sit back to back in text_ with their end offsets in ends_, and are compared past the
 * leading bytes they all share, first as 64-bit prefixes.
 */
#include "progress/sort_keys.h"

#include <algorithm>

void SortKeys::reserve(std::size_t keys, std::size_t bytes) {
  ends_.reserve(keys);
  text_.reserve(bytes);
}

std::size_t SortKeys::bytesShared() const {
  // SIZE_MAX marks that the shared length is not yet worked out.
  if (shared_ != SIZE_MAX) return shared_;
  shared_ = 0;
  if (ends_.empty()) return shared_;
  shared_ = ends_[0];
  const std::string_view first = (*this)[0];
  for (std::size_t key = 1; key < ends_.size() && shared_ > 0; ++key) {
    const std::string_view other = (*this)[key];
    // Mostly the same as far as before, which compares at once.
    if (other.substr(0, shared_) == first.substr(0, shared_)) continue;
    // The shared length shrinks to where the keys first differ: "apple" against "apply" turns 5
    // into 4.
    shared_ = static_cast<std::size_t>(
        std::mismatch(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(shared_),
                      other.begin(), other.end())
            .first -
        first.begin());
  }
  return shared_;
}

std::uint64_t SortKeys::prefix(std::size_t key) const {
  const std::string_view rest = (*this)[key].substr(bytesShared());
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < sizeof number; ++i) {
    // The bytes go in big-endian, zero-padded: a rest of "ab" gives 0x6162000000000000.
    number = number << 8 | (i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0U);
  }
  return number;
}

int SortKeys::compare(std::size_t a, std::size_t b) const {
  return (*this)[a].substr(bytesShared()).compare((*this)[b].substr(bytesShared()));
}
