// Reading one console line into a fixed buffer, whatever its length or bytes.
#ifndef VELKOR_DRILL_CONSOLE_LINE_H_
#define VELKOR_DRILL_CONSOLE_LINE_H_

#include <cstddef>
#include <cstdio>

// A console line holds at most 255 characters and a terminator.
constexpr std::size_t LINE_BUFFER_SIZE = 256;

// Reads one line from `in`, consuming it whole through its line feed, and keeps its first 255
// characters, terminated, in `line`. A carriage return right before the line feed is dropped.
// A longer line is cut after its 255th byte, or before a UTF-8 character that its 255th byte
// would split, so that what is kept never ends in part of a character; bytes that are not UTF-8
// are cut as bytes. `length` is the number of characters kept; bytes after a NUL in the line are
// kept but unseen by C-string readers. Returns false, with `line` empty, when input ends before
// any character, or when the line begins with the console's end-of-input character (Ctrl+Z on
// Windows, see endsConsoleInput); the rest of input is then left unread.
bool readConsoleLine(std::FILE* in, char (&line)[LINE_BUFFER_SIZE], std::size_t& length);

#endif  // VELKOR_DRILL_CONSOLE_LINE_H_
