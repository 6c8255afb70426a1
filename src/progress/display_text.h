// Texts as velkor-progress shows them: names of any bytes made safe for a terminal, a message and
// an XML document, and times in ISO 8601 form.
#ifndef VELKOR_PROGRESS_DISPLAY_TEXT_H_
#define VELKOR_PROGRESS_DISPLAY_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "progress/round_list.h"
#include "records/times.h"

// The bytes that each output gathers before it writes them out: its rows or panels are made in
// memory this much at a time, never the whole output.
constexpr std::size_t WRITE_BYTES = std::size_t{64} * 1024;

// `text` as valid UTF-8 without control characters: every control character (C0, DEL, C1),
// U+FFFE, U+FFFF and every byte that is not part of valid UTF-8 becomes "\xHH".
std::string printableText(std::string_view text);

// Whether `text` is all valid UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool isUtf8(std::string_view text);

// `count` and the name of what is counted, plural but for 1: "1 round", "2 rounds".
std::string counted(std::uint64_t count, const char* thing);

// `text` as messages show a name: printable, in single quotes.
std::string quotedName(std::string_view text);

// The columns that `printable` takes on a terminal or in a browser: two for each East Asian wide
// character, none for a combining mark. REQUIRES: `printable` is as printableText gives it.
std::size_t displayWidth(std::string_view printable);

// printableText(`text`), or where that is wider than `columns`, as many of its whole
// user-perceived characters as fit in `columns` with an ellipsis after them. REQUIRES: columns
// >= 1.
std::string shortenedText(std::string_view text, std::size_t columns);

// A name as the text around it shows it whatever its writing direction, so that the dates and
// numbers beside a right-to-left name keep their order: `shown` between U+2068 FIRST STRONG
// ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, for plain text such as SVG's; and for HTML,
// printableText(`name`) escaped in an element <bdi>.
std::string isolatedText(std::string_view shown);
std::string isolatedHtmlName(std::string_view name);

// `text` with &, <, >, " and ' written as XML character references.
std::string xmlEscaped(std::string_view text);

// Appends `format` filled in as printf fills it.
// NOLINTNEXTLINE(cert-dcl50-cpp): a printf-style template, checked by the compiler.
void appendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The time of LogTime::key `key` as "YYYY-MM-DDThh:mm:ss", and the same appended to `out`; its
// date as "YYYY-MM-DD".
std::string isoTime(WallTime key);
std::string isoDate(WallTime key);
void appendIsoTime(std::string& out, WallTime key);

// isoDate of one key after another, worked out again only for a key of another day than the one
// before: the learners' last rounds of a log fall on a few days, and a date worked out for each
// learner was 3% of the table's instructions on 100 MB of 100,000 learners.
class IsoDates {
 public:
  // isoDate(`key`), valid until the next call.
  const std::string& of(WallTime key);

 private:
  std::optional<Day> day_;
  std::string date_;
};

// Writes the time of day `second` seconds after midnight (0 to 86399) as "hh:mm:ss", the 8
// characters of an ISO time after its 'T', at `at`, and returns their end.
char* writeTimeOfDay(char* at, std::int64_t second);

// The days of `period`, which has at least one end: "2004-03-01 to 2004-03-31", "from
// 2004-03-01", "up to 2004-03-31".
std::string periodText(const Period& period);

#endif  // VELKOR_PROGRESS_DISPLAY_TEXT_H_
