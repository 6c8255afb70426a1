// The I/O floor for bench/run.sh: prints and reads what velkor does, in the same rhythm (prompt,
// flush, read, feedback, one append of a ten-line block per round), without generating or judging.
#include <algorithm>
#include <cstdio>

#include "records/records_format.h"

namespace {

constexpr int LINE_SIZE = 256;

// One line without its line feed, its first 255 characters kept; false at end of input.
bool readLine(char (&line)[LINE_SIZE], int& length) {
  int c;
  int seen = 0;
  while ((c = getc_unlocked(stdin)) != EOF && c != '\n') {
    if (seen < LINE_SIZE - 1) line[seen] = static_cast<char>(c);
    ++seen;
  }
  length = seen < LINE_SIZE - 1 ? seen : LINE_SIZE - 1;
  line[length] = '\0';
  return c == '\n' || seen > 0;
}

bool prompt(char (&line)[LINE_SIZE], int& length) {
  std::fflush(stdout);
  return readLine(line, length);
}

// The round's report and its block in records.txt, from the drill's own templates with the same
// figures every round. Filled in once, at the end of the first round, so that neither starting
// nor a round costs more than the drill's I/O; with their lengths, so that a round writes them as
// a literal is written, without counting them again.
struct RoundTexts {
  char report[1024];
  char block[1024];
  std::size_t reportLength;
  std::size_t blockLength;
};

RoundTexts filledRoundTexts() {
  constexpr const char* ENDED = "Mon Mar 01 09:18:20 2004";
  constexpr const char* STARTED = "Mon Mar 01 09:15:00 2004";
  RoundTexts texts{};
  const int report =
      std::snprintf(texts.report, sizeof texts.report,
                    SEPARATOR_LINE NAME_LINE ENDING_LINE STARTING_LINE REPORT_ELAPSED_LINE
                        REPORT_DESCRIPTION REPORT_RESULTS_LINE REPORT_RATING_LINE,
                    PUBLISHER_HOST, "Ann", ENDED, STARTED, 200.0, PROBLEMS_PER_ROUND, 7,
                    PROBLEMS_PER_ROUND, 70, "C", 2);
  const int block =
      std::snprintf(texts.block, sizeof texts.block, LOG_BLOCK, PUBLISHER_HOST, "Ann", ENDED,
                    STARTED, 200.0, PROBLEMS_PER_ROUND, 7, PROBLEMS_PER_ROUND, 70, "C", 2);
  texts.reportLength = std::min(static_cast<std::size_t>(report), sizeof texts.report - 1);
  texts.blockLength = std::min(static_cast<std::size_t>(block), sizeof texts.block - 1);
  return texts;
}

}  // namespace

int main() {
  char line[LINE_SIZE];
  int length = 0;
  RoundTexts texts;
  bool filled = false;
  std::fputs(
      "velkor: practise adding and subtracting fractions and mixed numbers.\n"
      "Answer each problem as a mixed number in lowest terms, like '2 1/6', '3/4' or '5'.\n\n"
      "What is your name? ",
      stdout);
  if (!prompt(line, length)) return 0;
  do {
    std::fputs(
        "Starting time:  Mon Mar 01 09:15:00 2004\n\n\nOk, GO!!!   Good luck!!!\n\n"
        "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n",
        stdout);
    for (int i = 1; i <= 10; ++i) {
      std::printf("%2i.   %s", i, "1 1/2  +  2/3 =   ");
      do {
        if (!prompt(line, length)) return 0;
      } while (length == 0);
      std::printf("Sorry ... the correct answer is   %s\n\n", "2 1/6");
    }
    if (!filled) {
      texts = filledRoundTexts();
      filled = true;
    }
    std::fwrite(texts.report, 1, texts.reportLength, stdout);
    if (std::FILE* log = std::fopen("records.txt", "a")) {
      std::fwrite(texts.block, 1, texts.blockLength, log);
      std::fclose(log);
    }
    std::fputs("\nDo you want to go again? (y or n) ", stdout);
    if (!prompt(line, length)) return 0;
  } while (line[0] == 'y' || line[0] == 'Y');
  return 0;
}
