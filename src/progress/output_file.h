// The files that velkor-progress writes where the user names them, such as the chart: written
// only where nothing is lost but an earlier one of its own, and replaced whole or not at all.
#ifndef VELKOR_PROGRESS_OUTPUT_FILE_H_
#define VELKOR_PROGRESS_OUTPUT_FILE_H_

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The mark that every file velkor-progress writes holds near its start, by which it knows a file
// it may write over.
constexpr std::string_view OUTPUT_MARK =
    "<!-- Written by velkor-progress, which may write over this file. -->";

// Where an output file goes, and what it must never be written over.
struct OutputTarget {
  std::string path;
  const char* what;                        // "the chart", for messages
  const std::vector<std::string>* inputs;  // the records files read
  std::FILE* out;                          // standard output
};

// Why the file at `target.path` may not take the output now, as a message; empty if it may. It
// may be a new path, an empty file, or a file that velkor-progress wrote (it holds OUTPUT_MARK),
// but none of the inputs nor the file that standard output goes to.
std::string outputRefusal(const OutputTarget& target);

// True if the paths `a` and `b` lead to one place, whether a file is there yet or not.
bool samePlace(const std::string& a, const std::string& b);

// Writes what `write` writes into a file at `target.path`, if outputRefusal allows it when the
// file is complete. A file on a disk is written beside its place, flushed to the disk and then
// renamed over it; anything else (a terminal, a pipe) is written to directly. False, with
// `problem` set to a message and the file at the path as it was, if it was not written.
bool writeOutputFile(const OutputTarget& target, const std::function<void(std::FILE*)>& write,
                     std::string& problem);

#endif  // VELKOR_PROGRESS_OUTPUT_FILE_H_
