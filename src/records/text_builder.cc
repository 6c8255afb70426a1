#include "records/text_builder.h"

#include <cstdarg>

void TextBuilder::character(char c) {
  if (length_ + 1 < size_) {
    buffer_[length_++] = c;
    buffer_[length_] = '\0';
  }
}

void TextBuilder::number(int value, int width, bool zeros) {
  // The magnitude, unsigned, so that INT_MIN has one too.
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  int padding = width - count - (value < 0 ? 1 : 0);
  for (; !zeros && padding > 0; --padding) character(' ');
  if (value < 0) character('-');
  for (; padding > 0; --padding) character('0');
  while (count > 0) character(digits[--count]);
}

TextBuilder& TextBuilder::format(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      character(*p);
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
    switch (*p) {
      case 'd':
      case 'i':
        number(va_arg(arguments, int), width, zeros);
        break;
      case 'c':
        character(static_cast<char>(va_arg(arguments, int)));
        break;
      case 's':
        for (const char* s = va_arg(arguments, const char*); *s != '\0' && precision != 0; ++s) {
          character(*s);
          if (precision > 0) --precision;
        }
        break;
      case '%':
        character('%');
        break;
      default:  // not a conversion this builder knows; the compiler has checked the template
        va_end(arguments);
        return *this;
    }
  }
  va_end(arguments);
  return *this;
}
