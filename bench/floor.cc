// The I/O floor for bench/run.sh: prints and reads what velkor does, in the same rhythm (prompt,
// flush, read, feedback, one append of a ten-line block per round), without generating or judging.
#include <cstdio>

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

constexpr const char* REPORT =
    "-------- velkor.exe freeware from velkor.example.org---------\n"
    "Test results for Ann:\n"
    "Ending time:    Mon Mar 01 09:18:20 2004\n"
    "Starting time:  Mon Mar 01 09:15:00 2004\n"
    "Elapsed time:   200 seconds.\n\n"
    "Test description: 10 problems, add/subtract mixed numbers\n"
    "Numerators 1-10, denominators 1-15, Answers are always positive\n"
    "You got 7 right out of 10.  Grade is 70% -- C\n"
    "Timed performance score is 2\n";

constexpr const char* BLOCK =
    "-------- velkor.exe freeware from velkor.example.org---------\n"
    "Test results for Ann:\n"
    "Ending time:    Mon Mar 01 09:18:20 2004\n"
    "Starting time:  Mon Mar 01 09:15:00 2004\n"
    "Elapsed time:   200 seconds.\n"
    "10 problems, add/subtract mixed numbers\n"
    "Problems/answers mixed numbers in lowest terms\n"
    "Operands = 1-10 / 1-15, answers are always positive\n"
    "Results: 7 right out of 10, grade 70% / C\n"
    "Time/performance rating: 2\n";

}  // namespace

int main() {
  char line[LINE_SIZE];
  int length = 0;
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
    std::fputs(REPORT, stdout);
    if (std::FILE* log = std::fopen("records.txt", "a")) {
      std::fputs(BLOCK, log);
      std::fclose(log);
    }
    std::fputs("\nDo you want to go again? (y or n) ", stdout);
    if (!prompt(line, length)) return 0;
  } while (line[0] == 'y' || line[0] == 'Y');
  return 0;
}
