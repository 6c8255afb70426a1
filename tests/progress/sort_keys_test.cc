// Keys kept in one text and put in order by their prefixes first: the order is byte order.
#include "progress/sort_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The order of `texts` as SortKeys puts them, by prefix and then by compare.
std::vector<std::string> sortedByPrefixes(const std::vector<std::string>& texts) {
  SortKeys keys;
  for (const std::string& text : texts) {
    keys.text() += text;
    keys.endKey();
  }
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
    return keys.compare(keys.prefix(a), a, keys.prefix(b), b) < 0;
  });
  std::vector<std::string> sorted(order.size());
  std::transform(order.begin(), order.end(), sorted.begin(),
                 [&keys](std::size_t key) { return std::string(keys[key]); });
  return sorted;
}

TEST(SortKeys, PutKeysInByteOrder) {
  using namespace std::string_literals;
  const std::vector<std::vector<std::string>> cases = {
      // Twelve bytes shared, then keys that end within, at and past the next eight.
      {"learner key 9", "learner key 10", "learner key 100000002", "learner key 100000001",
       "learner key ", "learner key 1000000", "learner key 10000000"},
      // A zero byte against the end of a key, and bytes above 0x7F after those below.
      {"ab\0"s, "ab", "ab\0\0"s, "ab\x80", "ab\x7F", "ab\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01",
       "ab\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
      // Nothing shared, an empty key, and one key alone.
      {"b", "", "a", "ba"},
      {"only"},
      {},
  };
  for (const std::vector<std::string>& texts : cases) {
    std::vector<std::string> expected = texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedByPrefixes(texts), expected) << (texts.empty() ? "" : texts[0]);
  }
}

TEST(SortKeys, BytesSharedAndPrefix) {
  SortKeys keys;
  for (const char* text : {"learner 12", "learner 3", "learner 123456789"}) {
    keys.text() += text;
    keys.endKey();
  }
  EXPECT_EQ(keys.bytesShared(), 8u);
  EXPECT_EQ(keys.prefix(0), 0x3132000000000000u);  // "12", then zeros
  EXPECT_EQ(keys.prefix(2), 0x3132333435363738u);  // "12345678" of "123456789"
  EXPECT_EQ(keys[1], "learner 3");
}

}  // namespace
