// Scratch files for tests: a folder of its own that goes away with its content, whole files
// written and read back as strings, and a stream that reads a given string. Paths are UTF-8, as
// the programs take them on every system.
#ifndef VELKOR_TESTS_SUPPORT_SCRATCH_FILE_H_
#define VELKOR_TESTS_SUPPORT_SCRATCH_FILE_H_

#include <cstdio>
#include <string>

// A folder of its own under the system's temporary folder, removed with its content.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` (which may contain '/') inside the folder.
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// The whole content of the file at `path`, byte for byte; empty if it cannot be read.
std::string readFile(const std::string& path);
// Replaces the file at `path` with `content`, byte for byte.
void writeFile(const std::string& path, const std::string& content);

// A stream positioned at the start of a scratch file that holds `content`, byte for byte, and
// disappears when the stream is closed with std::fclose.
std::FILE* streamOf(const std::string& content);

#endif  // VELKOR_TESTS_SUPPORT_SCRATCH_FILE_H_
