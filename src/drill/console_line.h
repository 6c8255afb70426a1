// Reading one console line into a fixed buffer, whatever its length or bytes.
#ifndef VELKOR_DRILL_CONSOLE_LINE_H_
#define VELKOR_DRILL_CONSOLE_LINE_H_

#include <cstddef>
#include <cstdio>

// A console line holds at most 255 characters and a terminator.
constexpr std::size_t LINE_BUFFER_SIZE = 256;

// Where a line longer than 255 bytes is cut: after its 255th byte, or, for the UTF-8 of what
// was typed at a console that gives characters (see readsConsoleCharacters), before a character
// that its 255th byte would split, so that what is kept ends with a whole character.
enum class LineCut { ANY_BYTE, WHOLE_CHARACTER };

// Reads one line from `in`, consuming it whole through its line feed, and keeps its first 255
// characters, terminated, in `line`. A carriage return right before the line feed is dropped.
// `length` is the number of characters kept; bytes after a NUL in the line are kept but unseen
// by C-string readers. Returns false, with `line` empty, when input ends before any character,
// or when the line begins with the console's end-of-input character (Ctrl+Z on Windows, see
// endsConsoleInput); the rest of input is then left unread.
bool readConsoleLine(std::FILE* in, char (&line)[LINE_BUFFER_SIZE], std::size_t& length,
                     LineCut cut = LineCut::ANY_BYTE);

#endif  // VELKOR_DRILL_CONSOLE_LINE_H_
