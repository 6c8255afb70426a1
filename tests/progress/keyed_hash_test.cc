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

TEST(KeyedHash, TakesEveryLengthOfText) {
  // Each length from none to three words and more, each byte and the length in its last word.
  std::uint64_t hashes[41];
  for (std::size_t length = 0; length <= 40; ++length) {
    hashes[length] = keyedHash(counting(length), REFERENCE_KEY);
    for (std::size_t shorter = 0; shorter < length; ++shorter) {
      EXPECT_NE(hashes[length], hashes[shorter]) << length << " " << shorter;
    }
  }
  // Against an independent reading of SipHash-1-3: a rest of one byte to seven after whole words,
  // and a text shorter than a word.
  EXPECT_EQ(hashes[7], 0xd3927d989bb11140u);
  EXPECT_EQ(hashes[9], 0x25a48eb36c063de4u);
  EXPECT_EQ(hashes[12], 0x78a384b157b4d9a2u);
  EXPECT_EQ(hashes[15], 0xd320d86d2a519956u);
  EXPECT_EQ(hashes[17], 0x9cf2689063dbd80cu);
  EXPECT_EQ(hashes[21], 0xb992abfe2b45f844u);
  EXPECT_EQ(hashes[23], 0x525a0e7fdae6c123u);
  EXPECT_NE(keyedHash(std::string(8, '\0'), REFERENCE_KEY), keyedHash("", REFERENCE_KEY));
}

}  // namespace
