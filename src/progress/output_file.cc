#include "progress/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"
#include "progress/display_text.h"

namespace {

bool sameFile(const FileStatus& a, const FileStatus& b) {
  return a.device == b.device && a.identity == b.identity;
}

// How the charts of velkor-progress began before they carried OUTPUT_MARK.
constexpr std::string_view EARLIER_CHART_START =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" ";
constexpr std::string_view EARLIER_CHART_TITLE = "\n<title>Percent per round</title>\n";

// True if the file at `path` is one that velkor-progress wrote.
bool writtenByUs(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char start[512];
  const std::string_view text(start, std::fread(start, 1, sizeof start, file));
  std::fclose(file);
  return text.find(OUTPUT_MARK) != std::string_view::npos ||
         (text.substr(0, EARLIER_CHART_START.size()) == EARLIER_CHART_START &&
          text.find(EARLIER_CHART_TITLE) != std::string_view::npos);
}

std::string cannotWrite(const OutputTarget& target, int reason) {
  return std::string("cannot write ") + target.what + " to " + quotedName(target.path) + ": " +
         std::strerror(reason);
}

// Writes into the open `file` and closes it; false with `problem` set if anything failed.
bool writeAndClose(const OutputTarget& target, std::FILE* file,
                   const std::function<void(std::FILE*)>& write, bool toDisk,
                   std::string& problem) {
  errno = 0;
  write(file);
  bool failed = std::ferror(file) != 0 || (toDisk ? !flushToDisk(file) : std::fflush(file) != 0);
  int reason = errno != 0 ? errno : EIO;
  if (std::fclose(file) != 0 && !failed) {
    failed = true;
    reason = errno;
  }
  if (failed) problem = cannotWrite(target, reason);
  return !failed;
}

}  // namespace

std::string outputRefusal(const OutputTarget& target) {
  FileStatus status;
  if (!fileStatus(target.path.c_str(), status)) return "";
  if (status.directory) return cannotWrite(target, EISDIR);
  for (const std::string& name : *target.inputs) {
    FileStatus input;
    if (fileStatus(name.c_str(), input) && sameFile(input, status)) {
      return std::string("will not write ") + target.what + " over the records file " +
             quotedName(target.path);
    }
  }
  FileStatus output;
  if (fileStatus(target.out, output) && sameFile(output, status)) {
    return std::string("will not write ") + target.what + " to " + quotedName(target.path) +
           ", where the output goes";
  }
  if (status.regular && status.size > 0 && !writtenByUs(target.path)) {
    return std::string("will not write ") + target.what + " over " + quotedName(target.path) +
           ", which velkor-progress did not write";
  }
  return "";
}

bool samePlace(const std::string& a, const std::string& b) {
  std::error_code error;
  const std::filesystem::path placeOfA = std::filesystem::weakly_canonical(a, error);
  if (error) return a == b;
  const std::filesystem::path placeOfB = std::filesystem::weakly_canonical(b, error);
  return error ? a == b : placeOfA == placeOfB;
}

bool writeOutputFile(const OutputTarget& target, const std::function<void(std::FILE*)>& write,
                     std::string& problem) {
  problem = outputRefusal(target);
  if (!problem.empty()) return false;
  FileStatus status;
  const bool exists = fileStatus(target.path.c_str(), status);
  if (exists && !status.regular) {  // a terminal or a pipe, say: nothing there to replace
    std::FILE* file = std::fopen(target.path.c_str(), "wb");
    if (file == nullptr) {
      problem = cannotWrite(target, errno);
      return false;
    }
    return writeAndClose(target, file, write, false, problem);
  }

  // Beside the file's place, which a symbolic link leads to: the link stays as it is.
  std::error_code error;
  const std::filesystem::path real =
      exists ? std::filesystem::canonical(target.path, error) : std::filesystem::path();
  const std::string place = exists && !error ? real.string() : target.path;
  std::string temporary;
  std::FILE* file = nullptr;
  for (int attempt = 0; file == nullptr && attempt < 100; ++attempt) {
    temporary = place + ".new" + (attempt > 0 ? std::to_string(attempt) : "");
    file = createNewFile(temporary.c_str());
    if (file == nullptr && errno != EEXIST) break;
  }
  if (file == nullptr) {
    problem = cannotWrite(target, errno);
    return false;
  }
  if (!writeAndClose(target, file, write, true, problem)) {
    std::remove(temporary.c_str());
    return false;
  }
  problem = outputRefusal(target);  // again, now that it would be lost
  if (problem.empty() && !replaceFile(temporary.c_str(), place.c_str())) {
    problem = cannotWrite(target, errno);
  }
  if (!problem.empty()) std::remove(temporary.c_str());
  return problem.empty();
}
