// The velkor-progress command: reads records files and shows each learner's progress as a table,
// as CSV rows, and optionally as an SVG chart. It only ever reads the records files.
#ifndef VELKOR_PROGRESS_PROGRESS_COMMAND_H_
#define VELKOR_PROGRESS_PROGRESS_COMMAND_H_

#include <cstdio>

#include "progress/keyed_hash.h"

// Exit statuses.
constexpr int EXIT_OK = 0;
constexpr int EXIT_NO_ROUNDS = 1;  // no whole round in any file
constexpr int EXIT_TROUBLE = 2;    // a usage error, or a file that cannot be read or written

// Runs `velkor-progress [--csv] [--svg FILE] [RECORDS...]` with `argv` as main receives it,
// writing results to `out` and messages to `err`, and telling copies of rounds by their hash
// under `key`; returns the exit status.
int runProgress(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                const HashKey& key);

#endif  // VELKOR_PROGRESS_PROGRESS_COMMAND_H_
