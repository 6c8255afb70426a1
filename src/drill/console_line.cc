#include "drill/console_line.h"

#include "platform/platform.h"
#include "platform/utf8.h"

bool readConsoleLine(std::FILE* in, char (&line)[LINE_BUFFER_SIZE], std::size_t& length) {
  constexpr std::size_t KEPT_MAX = LINE_BUFFER_SIZE - 1;
  char following[3] = {};  // the first bytes past the kept ones: the rest of a split character
  std::size_t seen = 0;    // characters of the line, kept or not
  int previous = EOF;
  int c;
  while ((c = readConsoleByte(in)) != EOF && c != '\n') {
    if (seen == 0 && endsConsoleInput(c)) {
      c = EOF;  // the console's end of input, typed as a character
      break;
    }
    if (seen < KEPT_MAX) {
      line[seen] = static_cast<char>(c);
    } else if (seen - KEPT_MAX < sizeof following) {
      following[seen - KEPT_MAX] = static_cast<char>(c);
    }
    ++seen;
    previous = c;
  }
  // A carriage return that ends the line is not part of it.
  const std::size_t lineLength = c == '\n' && previous == '\r' ? seen - 1 : seen;
  if (lineLength <= KEPT_MAX) {
    length = lineLength;
  } else {
    const std::size_t cutOff = lineLength - KEPT_MAX;
    length = cutBetweenCharacters(line, KEPT_MAX, following,
                                  cutOff < sizeof following ? cutOff : sizeof following);
  }
  line[length] = '\0';
  return c == '\n' || seen > 0;
}
