// Learner names and file names made safe to show: on a terminal, in an SVG document and in a CSV
// field. A name in the log may hold any bytes.
#ifndef VELKOR_PROGRESS_DISPLAY_TEXT_H_
#define VELKOR_PROGRESS_DISPLAY_TEXT_H_

#include <string>
#include <string_view>

// `text` as valid UTF-8 without control characters: every control character (C0, DEL, C1),
// U+FFFE, U+FFFF and every byte that is not part of valid UTF-8 becomes "\xHH"; all else is kept.
std::string printableText(std::string_view text);

// `text` as messages show a name: printable, in single quotes.
std::string quotedName(std::string_view text);

// Columns that the printable text `text` takes on a terminal: two for wide East Asian characters,
// none for combining marks, one for any other character.
std::size_t displayWidth(std::string_view text);

// The start of the printable text `text` that takes at most `columns` columns, never cutting a
// character in two.
std::string_view leadingColumns(std::string_view text, std::size_t columns);

// Appends `text` with &, <, >, " and ' written as XML character references.
void appendXmlEscaped(std::string& out, std::string_view text);

// `text` as one CSV field by RFC 4180: in double quotes, with its quotes doubled, when it holds a
// comma, a quote or a line break, or begins or ends with a blank or a tab; as it is otherwise.
std::string csvField(std::string_view text);

#endif  // VELKOR_PROGRESS_DISPLAY_TEXT_H_
