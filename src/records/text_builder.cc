#include "records/text_builder.h"

#include <cstdarg>

void TextBuilder::number(int value, int width, bool zeros) {
  // The digits from the lowest; the magnitude is unsigned, so that INT_MIN has one too.
  char digits[12];
  int count = 0;
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  int padding = width - count - (value < 0 ? 1 : 0);
  for (; !zeros && padding > 0; --padding) put(' ');
  if (value < 0) put('-');
  for (; padding > 0; --padding) put('0');
  while (count > 0) put(digits[--count]);
}

// NOLINTNEXTLINE(cert-dcl50-cpp): a printf-style template, checked by the compiler.
TextBuilder& TextBuilder::format(const CheckedFormat& /*checked*/, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      put(*p);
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
      number(va_arg(arguments, int), width, zeros);
    } else if (*p == 'c') {
      put(static_cast<char>(va_arg(arguments, int)));
    } else if (*p == 's') {
      // The precision first: as printf, no character past it is read.
      for (const char* s = va_arg(arguments, const char*); precision != 0 && *s != '\0'; ++s) {
        put(*s);
        if (precision > 0) --precision;
      }
    } else if (*p == '%') {
      put('%');
    } else {
      break;  // not reached: TEXT_FORMAT has checked the template
    }
  }
  va_end(arguments);
  buffer_[length_] = '\0';
  return *this;
}
