#include "progress/display_text.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/utf8.h"
#include "progress/text_clusters.h"
#include "records/clock_text.h"
#include "records/text_builder.h"

namespace {

// The length of the valid UTF-8 character at the start of `text` and its code point, or 0.
std::size_t decodeCharacter(std::string_view text, char32_t& code) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  const std::size_t length = utf8CharacterLength(byte(0));
  if (length == 0 || text.size() < length) return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  // The second byte's range is narrower after some leads: no overlong forms, no surrogates and
  // nothing past U+10FFFF.
  const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  for (std::size_t i = 1; i < length; ++i) {
    if (byte(i) < (i == 1 ? low : 0x80) || byte(i) > (i == 1 ? high : 0xBF)) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return length;
}

// Whether `text` is all printable ASCII, as most names are: shown as it is, a column a byte.
bool isPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

std::string printableText(std::string_view text) {
  // Decoding printable ASCII a character at a time was a tenth of what the class report of
  // 100,000 learners adds to the table.
  if (isPrintableAscii(text)) return std::string(text);
  std::string out;
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = decodeCharacter(text, code);
    const bool control =
        code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0xFFFE || code == 0xFFFF;
    if (length > 0 && !control) {
      out.append(text.data(), length);
    } else {  // every byte of a control character, or the one byte that does not decode
      for (std::size_t i = 0; i < std::max<std::size_t>(length, 1); ++i) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i]));
        out += hex;
      }
    }
    text.remove_prefix(std::max<std::size_t>(length, 1));
  }
  return out;
}

bool isUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = decodeCharacter(text, code);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string counted(std::uint64_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string quotedName(std::string_view text) { return "'" + printableText(text) + "'"; }

std::size_t displayWidth(std::string_view printable) {
  std::size_t width = 0;
  for (std::size_t at = 0, columns = 0; at < printable.size(); width += columns) {
    at += firstCluster(printable.substr(at), columns);
  }
  return width;
}

std::string shortenedText(std::string_view text, std::size_t columns) {
  // Printable ASCII is shown as it is, a column a byte: a table of 100,000 learners took an eighth
  // of its time finding the characters of their names.
  if (text.size() <= columns && isPrintableAscii(text)) return std::string(text);
  std::string shown = printableText(text);
  if (displayWidth(shown) <= columns) return shown;
  // Whole characters up to one column short of `columns`, which the ellipsis takes.
  std::size_t at = 0;
  for (std::size_t width = 0, cluster = 0; at < shown.size(); at += cluster) {
    std::size_t wide = 0;
    cluster = firstCluster(std::string_view(shown).substr(at), wide);
    if (width + wide >= columns) break;
    width += wide;
  }
  return shown.replace(at, std::string::npos, "\u2026");
}

std::string isolatedText(std::string_view shown) {
  return "\u2068" + std::string(shown) + "\u2069";
}

std::string isolatedHtmlName(std::string_view name) {
  return "<bdi>" + xmlEscaped(printableText(name)) + "</bdi>";
}

std::string xmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Runs without a character to escape appended whole, not a byte at a time: this took a fifth
  // off the class report's rows of 100,000 learners. Each found by comparing, where find_first_of
  // looks each byte up in the list of five: 47 rather than 21 million instructions for the names
  // of 100,000 learners.
  const auto escaped = [](char c) {
    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'';
  };
  std::size_t plain = 0;  // where the run of text not yet appended begins
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (!escaped(c)) continue;
    out.append(text, plain, at - plain);
    out += c == '&'   ? "&amp;"
           : c == '<' ? "&lt;"
           : c == '>' ? "&gt;"
           : c == '"' ? "&quot;"
                      : "&apos;";
    plain = at + 1;
  }
  out.append(text, plain);
  return out;
}

namespace {

// Whether `format` converts nothing but %s, %d and %%.
bool convertsTextsAndWholeNumbers(const char* format) {
  for (const char* p = std::strchr(format, '%'); p != nullptr; p = std::strchr(p + 2, '%')) {
    if (p[1] != 's' && p[1] != 'd' && p[1] != '%') return false;
  }
  return true;
}

// Appends `format`, which converts nothing but %s, %d and %%, filled in from `arguments` as printf
// fills it.
void appendTextsAndWholeNumbers(std::string& out, const char* format, std::va_list arguments) {
  for (const char* p = format;;) {
    const char* percent = std::strchr(p, '%');
    out.append(p, percent == nullptr ? std::strlen(p) : static_cast<std::size_t>(percent - p));
    if (percent == nullptr) return;
    if (percent[1] == 's') {
      const char* text = va_arg(arguments, const char*);
      out.append(text == nullptr ? "(null)" : text);  // as glibc's printf writes it
    } else if (percent[1] == 'd') {
      char digits[16];
      out.append(digits, std::to_chars(digits, digits + sizeof digits, va_arg(arguments, int)).ptr);
    } else {
      out += '%';
    }
    p = percent + 2;
  }
}

}  // namespace

// NOLINTNEXTLINE(cert-dcl50-cpp): a printf-style template, checked by the compiler.
void appendFormat(std::string& out, const char* format, ...) {
  // A template of texts and whole numbers alone, such as a row of the class report, is filled in
  // by appending its pieces: vsnprintf took 40 ms of the class report of 100,000 learners.
  const bool plain = convertsTextsAndWholeNumbers(format);
  // Others are printed once into room made at the end of `out`, and a second time only when they
  // take more, rather than every one twice, measured first.
  constexpr std::size_t ROOM = 512;
  const std::size_t at = out.size();
  if (!plain) out.resize(at + ROOM);
  std::va_list arguments;
  va_start(arguments, format);
  if (plain) {
    appendTextsAndWholeNumbers(out, format, arguments);
    va_end(arguments);
    return;
  }
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(&out[at], ROOM, format, arguments);
  va_end(arguments);
  const std::size_t written = length > 0 ? static_cast<std::size_t>(length) : 0;
  if (written >= ROOM) {  // cut short: printed again into room enough, with its terminator
    out.resize(at + written + 1);
    std::vsnprintf(&out[at], written + 1, format, again);
  }
  va_end(again);
  out.resize(at + written);
}

void appendIsoTime(std::string& out, WallTime key) {
  out += isoDate(key);
  out += 'T';
  char time[8];
  writeTimeOfDay(time, (key - dayOf(key)).count());
  out.append(time, sizeof time);
}

char* writeTimeOfDay(char* at, std::int64_t second) {
  // Two digits at a time: a --csv row each, where printing them took a good part of the 31 ms that
  // --csv added to the table of 100 MB of 25 learners.
  const auto twoDigits = [&at](std::int64_t field) {
    *at++ = static_cast<char>('0' + field / 10);
    *at++ = static_cast<char>('0' + field % 10);
  };
  twoDigits(second / 3600);
  *at++ = ':';
  twoDigits(second / 60 % 60);
  *at++ = ':';
  twoDigits(second % 60);
  return at;
}

std::string isoDate(WallTime key) {
  const LogTime time = logTimeFromKey(key);
  char text[16];
  TextBuilder(text).format(TEXT_FORMAT("%04d-%02d-%02d"), time.year, time.month, time.day);
  return text;
}

const std::string& IsoDates::of(WallTime key) {
  if (day_ != dayOf(key)) {
    day_ = dayOf(key);
    date_ = isoDate(key);
  }
  return date_;
}

std::string isoTime(WallTime key) {
  std::string text;
  appendIsoTime(text, key);
  return text;
}

std::string periodText(const Period& period) {
  const std::string first = period.first ? isoDate(*period.first) : "";
  const std::string last = period.last ? isoDate(*period.last) : "";
  return first.empty() ? "up to " + last : last.empty() ? "from " + first : first + " to " + last;
}
