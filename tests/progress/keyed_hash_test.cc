#include <gtest/gtest.h>

#include <string>

#include "progress/round_list.h"

namespace {

// The key 00 01 02 ... 0f of SipHash's reference vectors, as two little-endian words.
constexpr HashKey REFERENCE_KEY{0x0706050403020100, 0x0f0e0d0c0b0a0908};

// The bytes 00 01 02 ... up to `length`.
std::string counting(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(i);
  return text;
}

TEST(KeyedHash, IsSipHash13) {
  EXPECT_EQ(keyedHash("", REFERENCE_KEY), 0xabac0158050fc4dcu);
  EXPECT_EQ(keyedHash(counting(15), REFERENCE_KEY), 0xd320d86d2a519956u);
  EXPECT_EQ(keyedHash(counting(64), REFERENCE_KEY), 0xf17997ec4b4a6065u);
}

TEST(KeyedHash, DependsOnTheKeyAndEveryByte) {
  const std::string text = counting(64);
  const std::uint64_t hash = keyedHash(text, REFERENCE_KEY);
  EXPECT_NE(keyedHash(text, HashKey{REFERENCE_KEY.first + 1, REFERENCE_KEY.second}), hash);
  EXPECT_NE(keyedHash(text, HashKey{REFERENCE_KEY.first, REFERENCE_KEY.second + 1}), hash);
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string changed = text;
    changed[i] = static_cast<char>(changed[i] ^ 1);
    EXPECT_NE(keyedHash(changed, REFERENCE_KEY), hash) << i;
  }
  const HashKey one = randomHashKey();
  const HashKey two = randomHashKey();
  EXPECT_FALSE(one.first == two.first && one.second == two.second);
}

TEST(KeyedHash, TakesATextInPiecesAsAWhole) {
  const std::string text = counting(41);
  for (std::size_t first = 0; first <= text.size(); ++first) {
    for (std::size_t second = first; second <= text.size(); ++second) {
      KeyedHasher hasher(REFERENCE_KEY);
      hasher.add(text.substr(0, first));
      EXPECT_EQ(hasher.hash(), keyedHash(text.substr(0, first), REFERENCE_KEY)) << first;
      hasher.add(text.substr(first, second - first));
      hasher.add(text.substr(second));
      ASSERT_EQ(hasher.hash(), keyedHash(text, REFERENCE_KEY)) << first << " " << second;
    }
  }
  KeyedHasher fifteen(REFERENCE_KEY);
  for (char c : counting(15)) fifteen.add(std::string(1, c));
  EXPECT_EQ(fifteen.hash(), 0xd320d86d2a519956u);
}

}  // namespace
