#include "records/text_builder.h"

#include <cstdarg>

namespace {

// The text being written, held in format()'s locals rather than read from the builder: as
// members, every character stored through the buffer's char pointer would make the compiler
// load them all again. With the digits written in place below, this brings a problem from 6,303
// to 6,058 instructions (bench/run.sh).
struct Output {
  char* text;
  std::size_t room;  // characters that fit before the terminator
  std::size_t length;

  // Adds one character if there is room; the terminator is written at the end of format().
  void put(char c) {
    if (length < room) text[length++] = c;
  }

  // Adds `value` as printf's %d with `width`, padded with zeros if `zeros`, with blanks otherwise.
  void number(int value, int width, bool zeros) {
    // The magnitude is unsigned, so that INT_MIN has one too.
    unsigned magnitude =
        value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    int count = 1;
    for (unsigned rest = magnitude; rest >= 10; rest /= 10) ++count;
    int padding = width - count - (value < 0 ? 1 : 0);
    for (; !zeros && padding > 0; --padding) put(' ');
    if (value < 0) put('-');
    for (; padding > 0; --padding) put('0');
    // The digits straight into their places, from the lowest; those past the room are dropped.
    const std::size_t end = length + static_cast<std::size_t>(count);
    for (std::size_t at = end; at > length; magnitude /= 10) {
      if (--at < room) text[at] = static_cast<char>('0' + magnitude % 10);
    }
    length = end < room ? end : room;
  }
};

}  // namespace

// NOLINTNEXTLINE(cert-dcl50-cpp): a printf-style template, checked by the compiler.
TextBuilder& TextBuilder::format(const CheckedFormat& /*checked*/, const char* format, ...) {
  Output out{buffer_, size_ - 1, length_};
  std::va_list arguments;
  va_start(arguments, format);
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out.put(*p);
      continue;
    }
    const bool zeros = *++p == '0';
    if (zeros) ++p;
    int width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
    int precision = -1;
    if (*p == '.') {
      precision = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
    }
    if (*p == 'd' || *p == 'i') {
      out.number(va_arg(arguments, int), width, zeros);
    } else if (*p == 'c') {
      out.put(static_cast<char>(va_arg(arguments, int)));
    } else if (*p == 's') {
      // The precision first: as printf, no character past it is read.
      for (const char* s = va_arg(arguments, const char*); precision != 0 && *s != '\0'; ++s) {
        out.put(*s);
        if (precision > 0) --precision;
      }
    } else if (*p == '%') {
      out.put('%');
    } else {
      break;  // not reached: TEXT_FORMAT has checked the template
    }
  }
  va_end(arguments);
  length_ = out.length;
  buffer_[length_] = '\0';
  return *this;
}
