// The velkor-progress command: reads records files and shows each learner's progress as a table,
// as CSV rows, and optionally as an SVG chart. It only ever reads the records files.
#ifndef VELKOR_PROGRESS_PROGRESS_COMMAND_H_
#define VELKOR_PROGRESS_PROGRESS_COMMAND_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "progress/round_list.h"
#include "records/times.h"

// Exit statuses.
constexpr int EXIT_OK = 0;
constexpr int EXIT_NO_ROUNDS = 1;  // no whole round in any file
constexpr int EXIT_TROUBLE = 2;    // a usage error, or a file that cannot be read or written

// Everything the command takes from outside but its command line. The streams must outlive the
// call to runProgress.
struct ProgressEnvironment {
  std::FILE* out;         // results
  std::FILE* err;         // messages
  std::FILE* outputFile;  // the file `out` writes to, which no chart may take the place of
  HashKey key;            // copies of rounds are told by their hash under it
  SystemTime now;         // when the command runs
  // The locale whose language names are sorted in ("sv_SE.UTF-8"); "" or "C" for Unicode's root
  // order (see Collation).
  std::string collationLocale;
};

// Runs `velkor-progress [--csv] [--svg FILE] [RECORDS...]` with `argv` as main receives it;
// returns the exit status.
int runProgress(int argc, const char* const* argv, const ProgressEnvironment& env);

#endif  // VELKOR_PROGRESS_PROGRESS_COMMAND_H_
