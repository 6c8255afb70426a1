#include "records/line_template.h"

namespace {

// The template characters that stand for the line character at `at`: two for "%%", else one.
std::size_t step(std::string_view piece, std::size_t at) { return piece[at] == '%' ? 2U : 1U; }

// The literal text at the start of `format`, up to its next conversion or its end.
std::string_view literalPiece(std::string_view format) {
  std::size_t at = 0;
  while (at < format.size() &&
         (format[at] != '%' || (at + 1 < format.size() && format[at + 1] == '%'))) {
    at += step(format, at);
  }
  return format.substr(0, at);
}

// Characters of `line` that the literal `piece` stands for ("%%" is one).
std::size_t literalLength(std::string_view piece) {
  std::size_t length = 0;
  for (std::size_t at = 0; at < piece.size(); at += step(piece, at)) ++length;
  return length;
}

// True if `line` begins with the literal `piece`.
bool startsWithLiteral(std::string_view line, std::string_view piece) {
  std::size_t at = 0;
  for (std::size_t p = 0; p < piece.size(); p += step(piece, p), ++at) {
    if (at >= line.size() || line[at] != piece[p]) return false;
  }
  return true;
}

// The length of the conversion at the start of `format` ("%d", "%lg", "%02d"), 0 if none.
std::size_t conversionLength(std::string_view format) {
  if (format.size() < 2 || format[0] != '%') return 0;
  std::size_t at = 1;
  while (at < format.size() &&
         std::string_view("0123456789.-+ #lhz").find(format[at]) != std::string_view::npos) {
    ++at;
  }
  return at < format.size() ? at + 1 : 0;
}

}  // namespace

bool splitByTemplate(std::string_view line, std::string_view format, std::string_view* fields,
                     std::size_t count) {
  if (!format.empty() && format.back() == '\n') format.remove_suffix(1);
  std::size_t found = 0;
  for (;;) {
    const std::string_view piece = literalPiece(format);
    if (!startsWithLiteral(line, piece)) return false;
    line.remove_prefix(literalLength(piece));
    format.remove_prefix(piece.size());
    if (format.empty()) return line.empty() && found == count;

    const std::size_t conversion = conversionLength(format);
    if (conversion == 0 || found == count) return false;
    format.remove_prefix(conversion);
    const std::string_view next = literalPiece(format);
    std::size_t end = 0;
    if (next.size() ==
        format.size()) {  // the last conversion: the rest of the template ends the line
      const std::size_t tail = literalLength(next);
      if (line.size() < tail) return false;
      end = line.size() - tail;
    } else if (next.empty()) {
      return false;  // two conversions in a row cannot be told apart
    } else {
      while (end < line.size() && !startsWithLiteral(line.substr(end), next)) ++end;
    }
    fields[found++] = line.substr(0, end);
    line.remove_prefix(end);
  }
}
