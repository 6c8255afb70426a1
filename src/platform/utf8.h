// UTF-8, the text of velkor on every system, as a Windows console needs it: made from the UTF-16
// that the console gives, and split only between whole characters. Plain code without system
// calls, so that it is built and tested everywhere.
#ifndef VELKOR_PLATFORM_UTF8_H_
#define VELKOR_PLATFORM_UTF8_H_

#include <cstddef>

// Turns UTF-16 code units, given one at a time, into UTF-8. A character made of two units (a
// surrogate pair) comes out whole once its second unit is given, wherever the text was split. A
// surrogate without its partner comes out as U+FFFD, the replacement character, so the result
// is always UTF-8.
class Utf8FromUtf16 {
 public:
  // The most bytes that put or finish writes at once: a replacement character for a waiting
  // first half of a pair, then a character of three bytes.
  static constexpr std::size_t MAX_BYTES = 6;

  // Writes to `bytes` the UTF-8 of what `unit` completes and returns how many bytes that is:
  // none for the first half of a pair, which waits for the second.
  std::size_t put(char16_t unit, char (&bytes)[MAX_BYTES]);
  // Writes what still waits at the end of the text (a first half of a pair, as U+FFFD) and
  // returns how many bytes that is.
  std::size_t finish(char (&bytes)[MAX_BYTES]);

 private:
  char16_t waiting_ = 0;  // the first half of a pair, or 0
};

// The number of bytes of the UTF-8 character that begins with `lead`: 1 for ASCII, 2 to 4 for the
// first byte of a longer character, 0 for a byte that begins none.
std::size_t utf8CharacterLength(unsigned char lead);

// The number of bytes of `text`, of `size` bytes, before the UTF-8 character that they end in
// the middle of: `size` unless the last bytes are the first of a longer character. Bytes that
// are not UTF-8 count as whole characters.
std::size_t wholeCharactersLength(const char* text, std::size_t size);

// The number of bytes of `text` kept when it is cut after `size` bytes and `following`, of
// `followingSize` bytes, are the first of those cut off: `size`, or the start of the UTF-8
// character that the cut would split, when its first bytes end `text` and the rest of its bytes
// begin `following`. Bytes that are not UTF-8 are cut as bytes, after `size`.
std::size_t cutBetweenCharacters(const char* text, std::size_t size, const char* following,
                                 std::size_t followingSize);

#endif  // VELKOR_PLATFORM_UTF8_H_
