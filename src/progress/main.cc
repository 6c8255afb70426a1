// velkor-progress: wires the real command line and standard streams to the progress command.
#include <cstdio>
#include <new>

#include "platform/platform.h"
#include "progress/progress_command.h"

int main(int argc, char** argv) {
  prepareProcess();
  const WaitingOutput out(stdout);
  try {
    return runProgress(argc, argv, out.stream(), stderr);
  } catch (const std::bad_alloc&) {
    std::fputs("velkor-progress: out of memory\n", stderr);
    return EXIT_TROUBLE;
  }
}
