// velkor-progress: wires the real command line, standard streams, a random key, the clock and the
// user's locale to the progress command.
#include <cstdio>
#include <ctime>
#include <new>

#include "platform/platform.h"
#include "progress/collation.h"
#include "progress/progress_command.h"

int main(int argc, char** argv) {
  prepareProcess();
  const WaitingOutput out(stdout);
  try {
    return runProgress(
        argc, argv,
        ProgressEnvironment{out.stream(), stderr, stdout, randomHashKey(),
                            systemTimeOf(std::time(nullptr)), userCollationLocale()});
  } catch (const std::bad_alloc&) {
    std::fputs("velkor-progress: out of memory\n", stderr);
    return EXIT_TROUBLE;
  }
}
