// The files that velkor-progress writes where the user names them, such as the chart: written
// only where nothing is lost but an earlier one of its own, and replaced whole or not at all.
#ifndef VELKOR_PROGRESS_OUTPUT_FILE_H_
#define VELKOR_PROGRESS_OUTPUT_FILE_H_

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

// The mark that every file velkor-progress writes holds as its second line, below the line that
// names the kind of document.
constexpr std::string_view OUTPUT_MARK =
    "<!-- Written by velkor-progress, which may write over this file. -->";

// How much of a file is read at its start, and again at its end, to tell whether velkor-progress
// wrote it: only lines wholly within these are looked at, the whole file if it is no larger than
// both together.
constexpr std::size_t OWN_FILE_READ_BYTES = std::size_t{64} * 1024;

// Where an output file goes, and what it must never be written over.
struct OutputTarget {
  std::string path;
  const char* what;                        // "the chart", for messages
  const std::vector<std::string>* inputs;  // the records files read
  std::FILE* out;                          // standard output
};

// An output file and its place, which is found once, when the OutputFile is made: the path made
// absolute, its symbolic links followed (one that leads nowhere yet too), giving a folder, which
// is held (OutputFolder), and a name in it. Every later look and the writing itself go to that
// place, whatever becomes of the path meanwhile. A path that leads to a device, a terminal or a
// pipe is written to as it is.
// REQUIRES: `target.inputs` and `target.out` outlive the OutputFile.
class OutputFile {
 public:
  explicit OutputFile(OutputTarget target);

  const OutputTarget& target() const { return target_; }

  // Why the place may not take the output now, as a message; empty if it may. It may be new, an
  // empty file, or a file that velkor-progress wrote, whole as it wrote it, but none of the
  // inputs nor the file that standard output goes to. A folder that cannot be opened is no
  // reason here: writing into it fails.
  std::string refusal() const;

  // True if this file and `other` are one place, whether a file is there yet or not: the same
  // folder and the same name in it (on Windows whatever the case of its letters).
  bool samePlaceAs(const OutputFile& other) const;

  // Writes what `content` writes into a file beside the place, flushes it to the disk, looks at the
  // place again and only then renames the new file over it, keeping the permissions of the file
  // it replaces. A temporary file of an earlier run that was cut short may sit beside it under
  // the same name; it is removed if it was there when the OutputFile was made and velkor-progress
  // wrote it (or it is empty), and never otherwise. A device is written to directly. False, with
  // `problem` set to a message and the file at the place as it was, if it was not written.
  bool write(const std::function<void(std::FILE*)>& content, std::string& problem);

  // For tests: called after the last look at the place, just before the rename.
  std::function<void()> beforeRename;

 private:
  // Why the file `name` in the folder may not be written over now; empty if it may.
  std::string refusalAt(const std::string& name) const;
  // The name of the temporary file of attempt `attempt` (from 0).
  std::string temporaryName(int attempt) const;

  // Where the path leads, its links followed: a folder and a name in it, "." where the path
  // names a folder.
  struct Place {
    std::string folder;
    std::string name;
  };
  static Place placeOf(const std::string& path);

  OutputTarget target_;
  Place place_;
  OutputFolder folder_;
  FileStatus folderStatus_;  // the folder as it was first found
  bool device_ = false;      // neither a file nor a folder, so written directly
  // The temporary files of earlier runs that may go, as they were first found: files that this
  // run writes later (the other output, named so) are not among them.
  std::vector<std::pair<std::string, FileStatus>> leftBehind_;
};

#endif  // VELKOR_PROGRESS_OUTPUT_FILE_H_
