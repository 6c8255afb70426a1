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

TEST(TextHasher, SumsSevenBytesAtATimeUnderKeysModuloAPrime) {
  // Against an independent reading: the keys SipHash-1-3 of 0, 1, 2 ... modulo 2^61 - 1; a text
  // shorter than a word, of whole chunks, with a last chunk of one byte to seven, of the most
  // bytes, and one byte more, which SipHash alone hashes.
  const TextHasher hash(REFERENCE_KEY);
  EXPECT_EQ(hash(""), 0x1cb96f6ba2a4fcfeu);
  EXPECT_EQ(hash(counting(1)), 0x0f7f59c88717ee9bu);
  EXPECT_EQ(hash(counting(7)), 0x0f25113c8b9e8e99u);
  EXPECT_EQ(hash(counting(8)), 0x0a14adab69d285fau);
  EXPECT_EQ(hash(counting(13)), 0x0e29bb3e112c4d12u);
  EXPECT_EQ(hash(counting(14)), 0x0280b12b02180675u);
  EXPECT_EQ(hash(counting(15)), 0x1fb77f9a2616128cu);
  EXPECT_EQ(hash(counting(64)), 0x19d7540a4b1ebaa9u);
  EXPECT_EQ(hash(counting(100)), 0x16abc6c83b84b0c8u);
  EXPECT_EQ(hash(counting(TextHasher::SHORT_TEXT)), 0x016b3181702861a0u);
  EXPECT_EQ(hash(counting(TextHasher::SHORT_TEXT + 1)), 0x0f61de311de66dd5u);
  EXPECT_EQ(hash(counting(TextHasher::SHORT_TEXT + 1)),
            keyedHash(counting(TextHasher::SHORT_TEXT + 1), REFERENCE_KEY));
  EXPECT_EQ(hash("abc"), 0x0873497ea92da8abu);
  EXPECT_EQ(hash(std::string("abc\0", 4)), 0x1b3933db8da09a47u);
}

TEST(TextHasher, TellsTextsApartByEveryByteTheLengthAndTheKey) {
  const TextHasher hash(REFERENCE_KEY);
  const std::string text = counting(100);
  const std::uint64_t whole = hash(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string changed = text;
    changed[i] = static_cast<char>(changed[i] ^ 0x80);
    EXPECT_NE(hash(changed), whole) << i;
  }
  for (std::size_t length = 0; length < text.size(); ++length) {
    EXPECT_NE(hash(std::string_view(text).substr(0, length)), whole) << length;
  }
  EXPECT_NE(hash(std::string(8, '\0')), hash(std::string(7, '\0')));
  EXPECT_NE(TextHasher(HashKey{REFERENCE_KEY.first, REFERENCE_KEY.second + 1})(text), whole);
}

}  // namespace
