#include "drill/drill_loop.h"

#include <cstdint>

#include "drill/console_line.h"
#include "drill/round_report.h"
#include "fractions/mixed_problem.h"
#include "platform/platform.h"

namespace {

constexpr const char* BANNER =
    "velkor: practise adding and subtracting fractions and mixed numbers.\n"
    "Answer each problem as a mixed number in lowest terms, like '2 1/6', '3/4' or '5'.\n"
    "\n";

// The console of one run, with the line most recently read.
class Console {
 public:
  explicit Console(const DrillEnvironment& env) : in_(env.in), out_(env.out) {}

  // Shows everything printed so far, then reads the next line; false at end of input.
  bool readLine() {
    std::fflush(out_);
    return readConsoleLine(in_, line_, length_);
  }
  // Reads lines until one is not empty; false at end of input.
  bool readAnswer() {
    do {
      if (!readLine()) return false;
    } while (length_ == 0);
    return true;
  }
  const char* line() const { return line_; }

 private:
  std::FILE* in_;
  std::FILE* out_;
  char line_[LINE_BUFFER_SIZE] = {};
  std::size_t length_ = 0;
};

// Plays one round of PROBLEMS_PER_ROUND problems and prints its report; false if input ended
// before the last answer.
bool playRound(const DrillEnvironment& env, Console& console, MixedProblem& problem,
               const char* learnerName) {
  std::int32_t score = 0;
  const ClockValue startTime = env.clock.now();
  char startText[CLOCK_TEXT_SIZE];
  formatClockText(startTime, startText);
  std::fprintf(env.out,
               "Starting time:  %s\n\n\nOk, GO!!!   Good luck!!!\n\n"
               "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n",
               startText);
  for (std::int32_t i = 1; i <= PROBLEMS_PER_ROUND; ++i) {
    std::fprintf(env.out, "%2i.   %s", i, problem.question());
    if (!console.readAnswer()) return false;
    if (problem.check(console.line())) {
      ++score;
      std::fprintf(env.out, "That is right, %s!  Now you have %d out of %d\n\n", learnerName, score,
                   i);
    } else {
      std::fprintf(env.out, "Sorry ... the correct answer is   %s\n\n", problem.answer());
    }
    problem.nextProblem();
  }
  printRoundReport(env.out, env.err, env.recordsPath, learnerName, score, startTime,
                   env.clock.now());
  return true;
}

// Leaves the shell prompt on a fresh line when input ends mid-dialogue.
int endOfInput(std::FILE* out) {
  std::fputs("\n", out);
  std::fflush(out);
  return 0;
}

}  // namespace

int runDrill(const DrillEnvironment& env) {
  env.random.seed(static_cast<unsigned>(env.clock.now().time_since_epoch().count()));
  std::fputs(BANNER, env.out);
  std::fputs("What is your name? ", env.out);
  Console console(env);
  if (!console.readLine()) return endOfInput(env.out);
  char learnerName[LINE_BUFFER_SIZE];
  std::snprintf(learnerName, sizeof learnerName, "%s", console.line());

  MixedProblem problem(NumeratorBounds{NUMERATOR_MIN, NUMERATOR_MAX},
                       DenominatorBounds{DENOMINATOR_MIN, DENOMINATOR_MAX}, env.random);
  do {
    if (!playRound(env, console, problem, learnerName)) return endOfInput(env.out);
    std::fputs("\nDo you want to go again? (y or n) ", env.out);
    if (!console.readLine()) return endOfInput(env.out);
  } while (console.line()[0] == 'y' || console.line()[0] == 'Y');
  std::fflush(env.out);
  return 0;
}
