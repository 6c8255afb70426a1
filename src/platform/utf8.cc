#include "platform/utf8.h"

#include <algorithm>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t FIRST_HALVES = 0xD800;   // the first halves of pairs, 0xD800 to 0xDBFF
constexpr char32_t SECOND_HALVES = 0xDC00;  // the second, 0xDC00 to 0xDFFF
constexpr char32_t PAIRED = 0x10000;        // the first character that a pair stands for

bool continuesCharacter(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isFirstHalf(char16_t unit) { return unit >= FIRST_HALVES && unit < SECOND_HALVES; }
bool isSecondHalf(char16_t unit) { return unit >= SECOND_HALVES && unit < SECOND_HALVES + 0x400; }

// Writes the UTF-8 of `code`, a code point that is not a surrogate, at `bytes`; returns its length.
std::size_t encode(char32_t code, char* bytes) {
  const auto byte = [](char32_t bits) {
    return static_cast<char>(static_cast<unsigned char>(bits));
  };
  if (code < 0x80) {
    bytes[0] = byte(code);
    return 1;
  }
  if (code < 0x800) {
    bytes[0] = byte(0xC0 | code >> 6);
    bytes[1] = byte(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    bytes[0] = byte(0xE0 | code >> 12);
    bytes[1] = byte(0x80 | (code >> 6 & 0x3F));
    bytes[2] = byte(0x80 | (code & 0x3F));
    return 3;
  }
  bytes[0] = byte(0xF0 | code >> 18);
  bytes[1] = byte(0x80 | (code >> 12 & 0x3F));
  bytes[2] = byte(0x80 | (code >> 6 & 0x3F));
  bytes[3] = byte(0x80 | (code & 0x3F));
  return 4;
}

}  // namespace

std::size_t Utf8FromUtf16::put(char16_t unit, char (&bytes)[MAX_BYTES]) {
  if (waiting_ != 0 && isSecondHalf(unit)) {
    const char32_t code =
        PAIRED + ((char32_t{waiting_} - FIRST_HALVES) << 10) + (char32_t{unit} - SECOND_HALVES);
    waiting_ = 0;
    return encode(code, bytes);
  }
  const std::size_t written = finish(bytes);  // a first half that no second half followed
  if (isFirstHalf(unit)) {
    waiting_ = unit;
    return written;
  }
  return written + encode(isSecondHalf(unit) ? REPLACEMENT : unit, bytes + written);
}

std::size_t Utf8FromUtf16::finish(char (&bytes)[MAX_BYTES]) {
  if (waiting_ == 0) return 0;
  waiting_ = 0;
  return encode(REPLACEMENT, bytes);
}

std::size_t utf8CharacterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::size_t wholeCharactersLength(const char* text, std::size_t size) {
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t start = size;  // the start of the last character: at most three bytes back
  while (start > 0 && size - start < 3 && continuesCharacter(byte(start - 1))) --start;
  if (start == 0) return size;
  return utf8CharacterLength(byte(start - 1)) > size - start + 1 ? start - 1 : size;
}

std::size_t cutBetweenCharacters(const char* text, std::size_t size, const char* following,
                                 std::size_t followingSize) {
  const std::size_t start = wholeCharactersLength(text, size);
  if (start == size) return size;
  // The bytes from `start` begin a character; the cut splits it only if the rest of it follows.
  const std::size_t missing =
      utf8CharacterLength(static_cast<unsigned char>(text[start])) - (size - start);
  if (missing > followingSize) return size;
  const bool continued = std::all_of(following, following + missing, [](char c) {
    return continuesCharacter(static_cast<unsigned char>(c));
  });
  return continued ? start : size;
}
