// Writing short texts into fixed buffers from printf-style templates, for the texts written once
// per problem or per round, where glibc's printf would spend some 250 instructions on every
// number. The compiler checks each template against its arguments, as it does for printf.
#ifndef VELKOR_RECORDS_TEXT_BUILDER_H_
#define VELKOR_RECORDS_TEXT_BUILDER_H_

#include <cstddef>

// Appends to a buffer, keeping it terminated and dropping whatever does not fit, as snprintf
// does. The buffer must outlive the builder.
class TextBuilder {
 public:
  template <std::size_t N>
  explicit TextBuilder(char (&buffer)[N]) : buffer_(buffer), size_(N) {
    static_assert(N >= 1, "a text buffer needs room for its terminator");
    buffer_[0] = '\0';
  }

  // Appends `format` filled in as printf would, for the conversions %d and %i with an int, %c,
  // %s and %%, with the flag '0', a width, and a precision for %s ("%02d", "%4d", "%.3s").
  // NOLINTNEXTLINE(cert-dcl50-cpp): a printf-style template, checked by the compiler.
  TextBuilder& format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  std::size_t length() const { return length_; }

 private:
  // Adds one character if there is room; the terminator is written at the end of format().
  void put(char c) {
    if (length_ + 1 < size_) buffer_[length_++] = c;
  }
  void number(int value, int width, bool zeros);

  char* buffer_;
  std::size_t size_;
  std::size_t length_ = 0;
};

#endif  // VELKOR_RECORDS_TEXT_BUILDER_H_
