// velkor-progress: wires the real command line, standard streams, a random key, the clock and the
// user's locale to the progress command.
#include <cstdio>
#include <ctime>
#include <new>

#include "platform/platform.h"
#include "progress/collation.h"
#include "progress/progress_command.h"

namespace {

// Runs the command with `argv` in UTF-8.
int runWithArguments(int argc, const char* const* argv) {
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

}  // namespace

#ifdef _WIN32

// The C runtime expands each argument with * or ? in its last part, such as usb\*.txt, into the
// names of the files it matches, as shells do on other systems; one that matches nothing stays
// as it is. Read by the start-up code of MinGW-w64, which looks for it by this name.
extern "C" {
int _dowildcard = -1;
}

// The arguments in UTF-16 (linked with -municode), expanded by the runtime with the system's
// wide file functions, so that names in any language arrive whole.
int wmain(int argc, wchar_t** argv) {
  const Utf8Arguments arguments(argc, argv);
  return runWithArguments(arguments.count(), arguments.values());
}

#else

int main(int argc, char** argv) { return runWithArguments(argc, argv); }

#endif
