// Writing short texts into fixed buffers from printf-style templates, for the texts written once
// per problem or per round, where glibc's printf would spend some 250 instructions on every
// number. It writes only part of what printf does, and a template with anything else does not
// build: each template goes through TEXT_FORMAT, which checks it when compiling, and the compiler
// then checks the arguments against it as it does for printf:
//
//   builder.format(TEXT_FORMAT("%d/%d"), num, den);
//
// What a template may hold, each written exactly as printf writes it:
//   %d, %i  an int, with the flag '0' and a width of up to three digits: "%02d", "%4d", "%2i"
//   %s      a text, with a precision of up to three digits: "%.3s"
//   %c      a character
//   %%      a percent sign
// Refused: every other conversion (%u, %x, %f, %p ...), length modifiers (%ld, %zu), the flags
// '-', '+', ' ' and '#', a width given as '*', a width on %s or %c ("%5s"), a precision on %d or
// %i ("%.3d"), anything between '%' and 'c' or '%', and a '%' that ends the template.
#ifndef VELKOR_RECORDS_TEXT_BUILDER_H_
#define VELKOR_RECORDS_TEXT_BUILDER_H_

#include <cstddef>

// Whether TextBuilder writes `format` as printf would: only the conversions listed above.
constexpr bool textBuilderWrites(const char* format) {
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    const bool zeros = *++p == '0';
    if (zeros) ++p;
    int widthDigits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) ++widthDigits;
    int precisionDigits = -1;  // none
    if (*p == '.') {
      precisionDigits = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) ++precisionDigits;
    }
    if (widthDigits > 3 || precisionDigits > 3) return false;
    if (*p == 'd' || *p == 'i') {
      if (precisionDigits >= 0) return false;
    } else if (*p == 's') {
      if (zeros || widthDigits > 0) return false;
    } else if (*p == 'c' || *p == '%') {
      if (zeros || widthDigits > 0 || precisionDigits >= 0) return false;
    } else {
      return false;  // another conversion, a length modifier, a flag or the end of the template
    }
  }
  return true;
}

// The proof that a template passed TEXT_FORMAT's check; only textFormatChecked makes one.
class CheckedFormat {
  explicit constexpr CheckedFormat() = default;
  template <bool WRITES>
  friend constexpr CheckedFormat textFormatChecked();
};

template <bool WRITES>
constexpr CheckedFormat textFormatChecked() {
  static_assert(WRITES,
                "TextBuilder cannot write this template as printf would: it takes %d and %i with "
                "'0' and a width, %s with a precision, %c and %%, nothing else (text_builder.h)");
  return CheckedFormat();
}

// A template for TextBuilder::format, checked when compiling: a literal, or a constexpr array.
// It stands for two arguments, the proof of the check and the template itself.
#define TEXT_FORMAT(format) textFormatChecked<textBuilderWrites(format)>(), (format)

// Appends to a buffer, keeping it terminated and dropping whatever does not fit, as snprintf
// does. The buffer must outlive the builder.
class TextBuilder {
 public:
  template <std::size_t N>
  explicit TextBuilder(char (&buffer)[N]) : buffer_(buffer), size_(N) {
    static_assert(N >= 1, "a text buffer needs room for its terminator");
    buffer_[0] = '\0';
  }

  // Appends `format`, given through TEXT_FORMAT, filled in as printf would. The proof comes by
  // reference: GCC for Windows laid out an empty class passed by value before `...` differently
  // in caller and callee, which shifted every argument by one.
  // NOLINTNEXTLINE(cert-dcl50-cpp): a printf-style template, checked by the compiler.
  TextBuilder& format(const CheckedFormat& checked, const char* format, ...)
      __attribute__((format(printf, 3, 4)));

  std::size_t length() const { return length_; }

 private:
  char* buffer_;
  std::size_t size_;
  std::size_t length_ = 0;
};

#endif  // VELKOR_RECORDS_TEXT_BUILDER_H_
