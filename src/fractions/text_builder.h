// Appending text and decimal numbers to a fixed buffer, for the texts written once per problem
// or per round, where glibc's printf would spend some 250 instructions on every number.
#ifndef VELKOR_FRACTIONS_TEXT_BUILDER_H_
#define VELKOR_FRACTIONS_TEXT_BUILDER_H_

#include <cstddef>
#include <cstdint>

// Appends to `buffer`, keeping it terminated and dropping whatever does not fit, as snprintf
// does. `buffer` must outlive the builder.
template <std::size_t N>
class TextBuilder {
  static_assert(N >= 1, "a text buffer needs room for its terminator");

 public:
  explicit TextBuilder(char (&buffer)[N]) : buffer_(buffer) { buffer_[0] = '\0'; }

  TextBuilder& text(const char* piece) {
    while (*piece != '\0') character(*piece++);
    return *this;
  }
  TextBuilder& character(char c) {
    if (length_ + 1 < N) {
      buffer_[length_++] = c;
      buffer_[length_] = '\0';
    }
    return *this;
  }
  // Writes `value` as printf's "%d" does; with a `width`, padded as "%4d" (fill ' ') or "%02d"
  // (fill '0') pad it.
  TextBuilder& number(std::int64_t value, int width = 0, char fill = ' ') {
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char digits[20];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    int padding = width - count - (value < 0 ? 1 : 0);
    if (fill != '0') {
      for (; padding > 0; --padding) character(fill);
    }
    if (value < 0) character('-');
    for (; padding > 0; --padding) character('0');
    while (count > 0) character(digits[--count]);
    return *this;
  }

 private:
  char (&buffer_)[N];
  std::size_t length_ = 0;
};

#endif  // VELKOR_FRACTIONS_TEXT_BUILDER_H_
