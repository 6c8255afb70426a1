#include "drill/console_line.h"

#include "platform/platform.h"
#include "platform/utf8.h"

bool readConsoleLine(std::FILE* in, char (&line)[LINE_BUFFER_SIZE], std::size_t& length,
                     LineCut cut) {
  std::size_t seen = 0;  // characters of the line, kept or not
  int previous = EOF;
  int c;
  while ((c = readConsoleByte(in)) != EOF && c != '\n') {
    if (seen == 0 && endsConsoleInput(c)) {
      c = EOF;  // the console's end of input, typed as a character
      break;
    }
    if (seen < LINE_BUFFER_SIZE - 1) line[seen] = static_cast<char>(c);
    ++seen;
    previous = c;
  }
  length = seen < LINE_BUFFER_SIZE - 1 ? seen : LINE_BUFFER_SIZE - 1;
  // A carriage return that ends the line is dropped when it is among the kept characters.
  if (c == '\n' && previous == '\r' && seen < LINE_BUFFER_SIZE) --length;
  // Typed text that was cut keeps only whole characters.
  if (cut == LineCut::WHOLE_CHARACTER && seen >= LINE_BUFFER_SIZE) {
    length = wholeCharactersLength(line, length);
  }
  line[length] = '\0';
  return c == '\n' || seen > 0;
}
