#include "progress/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "progress/display_text.h"
#include "records/line_template.h"
#include "records/records_format.h"

namespace {

namespace fs = std::filesystem;

bool sameFile(const FileStatus& a, const FileStatus& b) {
  return a.device == b.device && a.identity == b.identity;
}

// The first lines of velkor-progress's documents, the same in every version: a chart's, then a
// class report's; each document ends with its closing tag and one line feed.
constexpr std::string_view CHART_FIRST_LINE = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view CHART_END = "</svg>\n";
constexpr std::string_view REPORT_FIRST_LINE = "<!DOCTYPE html>";
constexpr std::string_view REPORT_END = "</html>\n";
// The second and third lines of the charts of the versions before OUTPUT_MARK.
constexpr std::string_view EARLIER_CHART_SIZE =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">";
constexpr std::string_view EARLIER_CHART_TITLE = "<title>Percent per round</title>";

// The most symbolic links followed from a path, as the systems allow.
constexpr int MOST_LINKS = 40;
// The most names tried for the temporary file.
constexpr int MOST_ATTEMPTS = 100;

// Adds to `lines` the whole lines of `text` (each without its line feed): those after its first
// line feed if `cutAtStart`, and never what follows its last one.
void addWholeLines(std::string_view text, bool cutAtStart, std::vector<std::string_view>& lines) {
  std::size_t start = 0;
  if (cutAtStart) {
    start = text.find('\n');
    if (start == std::string_view::npos) return;
    ++start;
  }
  for (std::size_t end = text.find('\n', start); end != std::string_view::npos;
       end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// True if `line` is a line of a records block, as velkor-progress reads them.
bool readsAsRecords(std::string_view line) {
  static const BlockTemplate block(LOG_BLOCK);
  std::vector<std::string_view> fields(block.fieldCount());
  for (std::size_t i = 0; i < block.lineCount(); ++i) {
    if (block.splitLine(i, line, fields.data())) return true;
  }
  return false;
}

// True if `line` is the second line of a chart of a version before OUTPUT_MARK.
bool earlierChartSize(std::string_view line) {
  std::string_view numbers[4];
  return splitByTemplate(line, EARLIER_CHART_SIZE, numbers) &&
         std::all_of(std::begin(numbers), std::end(numbers), [](std::string_view number) {
           return !number.empty() && number.size() < 10 &&
                  number.find_first_not_of("0123456789") == std::string_view::npos;
         });
}

// Reads `size` bytes at `offset` from the start of `file`, or from its end if `offset` is
// negative; false if it cannot.
bool readAt(std::FILE* file, long offset, std::string& bytes, std::size_t size) {
  bytes.resize(size);
  return std::fseek(file, offset, offset < 0 ? SEEK_END : SEEK_SET) == 0 &&
         std::fread(bytes.data(), 1, size, file) == size;
}

// True if `file`, of `size` bytes, is a chart or a class report whole as velkor-progress writes
// it: its first line, OUTPUT_MARK as the second (or the first lines of an earlier chart), its
// closing tag and one line feed at the very end, and no line that reads as records. Only its
// first and last OWN_FILE_READ_BYTES are read.
bool writtenByUs(std::FILE* file, std::uint64_t size) {
  std::string head;
  std::string tail;
  if (size <= 2 * OWN_FILE_READ_BYTES) {
    if (!readAt(file, 0, head, static_cast<std::size_t>(size))) return false;
  } else if (!readAt(file, 0, head, OWN_FILE_READ_BYTES) ||
             // and the byte before, to know whether the first line read is whole
             !readAt(file, -static_cast<long>(OWN_FILE_READ_BYTES + 1), tail,
                     OWN_FILE_READ_BYTES + 1)) {
    return false;
  }
  std::vector<std::string_view> lines;
  addWholeLines(head, false, lines);
  const std::size_t headLines = lines.size();
  if (!tail.empty()) addWholeLines(tail, true, lines);
  const std::string_view end = tail.empty() ? head : tail;
  const auto endsWith = [&end](std::string_view closing) {
    return end.size() >= closing.size() && end.substr(end.size() - closing.size()) == closing;
  };
  const bool ours =
      headLines >= 2 &&
      ((lines[0] == CHART_FIRST_LINE && endsWith(CHART_END) &&
        (lines[1] == OUTPUT_MARK ||
         (headLines >= 3 && earlierChartSize(lines[1]) && lines[2] == EARLIER_CHART_TITLE))) ||
       (lines[0] == REPORT_FIRST_LINE && lines[1] == OUTPUT_MARK && endsWith(REPORT_END)));
  return ours && std::none_of(lines.begin(), lines.end(), readsAsRecords);
}

std::string cannotWrite(const OutputTarget& target, int reason) {
  return std::string("cannot write ") + target.what + " to " + quotedName(target.path) + ": " +
         std::strerror(reason);
}

std::string notOurs(const OutputTarget& target) {
  return std::string("will not write ") + target.what + " over " + quotedName(target.path) +
         ", which velkor-progress did not write";
}

// Why the file with `status` may not be written over, as the target's messages say; empty if
// it may. Its content is not looked at.
std::string refusalOf(const OutputTarget& target, const FileStatus& status) {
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
  return "";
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

OutputFile::Place OutputFile::placeOf(const std::string& path) {
  if (path.empty()) return Place{};  // no file named: no folder to hold
  // Paths are UTF-8, also where the system's own narrow text is another (Windows).
  const fs::path given = fs::u8path(path);
  std::error_code error;
  fs::path place = fs::absolute(given, error);
  if (error) place = given;
  // A link that leads nowhere yet leads to where the file would be made.
  for (int links = 0; links < MOST_LINKS; ++links) {
    if (!fs::is_symlink(fs::symlink_status(place, error)) || error) break;
    const fs::path leadsTo = fs::read_symlink(place, error);
    if (error) break;
    place = leadsTo.is_absolute() ? leadsTo : place.parent_path() / leadsTo;
  }
  const fs::path name = place.filename();
  if (name.empty() || name == "." || name == "..") return Place{place.u8string(), "."};
  return Place{place.parent_path().u8string(), name.u8string()};
}

OutputFile::OutputFile(OutputTarget target)
    : target_(std::move(target)), place_(placeOf(target_.path)), folder_(place_.folder.c_str()) {
  folder_.status(folderStatus_);
  FileStatus status;
  device_ = fileStatus(target_.path.c_str(), status) && !status.regular && !status.directory;
  for (int attempt = 0; !device_ && attempt < MOST_ATTEMPTS; ++attempt) {
    const std::string temporary = temporaryName(attempt);
    if (!folder_.fileStatus(temporary.c_str(), status)) break;
    if (status.regular && refusalAt(temporary).empty()) leftBehind_.emplace_back(temporary, status);
  }
}

std::string OutputFile::refusalAt(const std::string& name) const {
  FileStatus status;
  if (!folder_.fileStatus(name.c_str(), status)) return "";
  if (status.link) return notOurs(target_);  // put there since the place was found
  std::string reason = refusalOf(target_, status);
  if (!reason.empty() || status.size == 0) return reason;
  std::FILE* file = status.regular ? folder_.openForReading(name.c_str()) : nullptr;
  if (file == nullptr) return notOurs(target_);
  FileStatus opened;
  const bool ours =
      fileStatus(file, opened) && sameFile(opened, status) && writtenByUs(file, opened.size);
  std::fclose(file);
  return ours ? "" : notOurs(target_);
}

std::string OutputFile::refusal() const {
  if (device_) {
    FileStatus status;
    return fileStatus(target_.path.c_str(), status) ? refusalOf(target_, status) : "";
  }
  if (!folder_.isOpen()) return "";
  FileStatus folder;
  if (!folder_.status(folder) || !sameFile(folder, folderStatus_)) {
    // On Windows, where the folder is held by its path only.
    return std::string("will not write ") + target_.what + " to " + quotedName(target_.path) +
           ", whose folder was replaced while velkor-progress ran";
  }
  return refusalAt(place_.name);
}

bool OutputFile::samePlaceAs(const OutputFile& other) const {
  FileStatus folder;
  FileStatus otherFolder;
  if (folder_.status(folder) && other.folder_.status(otherFolder)) {
    return sameFile(folder, otherFolder) &&
           sameFileName(place_.name.c_str(), other.place_.name.c_str());
  }
  // Folders that do not exist: the same if their paths are.
  return (fs::u8path(place_.folder) / fs::u8path(place_.name)).lexically_normal() ==
         (fs::u8path(other.place_.folder) / fs::u8path(other.place_.name)).lexically_normal();
}

std::string OutputFile::temporaryName(int attempt) const {
  const std::string suffix =
      ".velkor-progress" + (attempt > 0 ? "-" + std::to_string(attempt) : std::string()) + ".tmp";
  // Within the 255 bytes that a name may have, cut where a character of UTF-8 begins.
  std::size_t kept = std::min(place_.name.size(), 255 - suffix.size());
  while (kept > 0 && kept < place_.name.size() &&
         (static_cast<unsigned char>(place_.name[kept]) & 0xC0) == 0x80) {
    --kept;
  }
  return place_.name.substr(0, kept) + suffix;
}

bool OutputFile::write(const std::function<void(std::FILE*)>& content, std::string& problem) {
  problem = refusal();
  if (!problem.empty()) return false;
  if (device_) {  // a terminal or a pipe, say: nothing there to replace
    std::FILE* file = openForWriting(target_.path.c_str());
    if (file == nullptr) {
      problem = cannotWrite(target_, errno);
      return false;
    }
    return writeAndClose(target_, file, content, false, problem);
  }
  if (!folder_.isOpen()) {
    problem = cannotWrite(target_, folder_.error());
    return false;
  }

  // Beside the file's place, which a symbolic link leads to: the link stays as it is.
  FileStatus replaced;
  const bool replacing = folder_.fileStatus(place_.name.c_str(), replaced) && replaced.regular;
  std::string temporary;
  std::FILE* file = nullptr;
  int reason = EEXIST;
  for (int attempt = 0; file == nullptr && reason == EEXIST && attempt < MOST_ATTEMPTS; ++attempt) {
    temporary = temporaryName(attempt);
    FileStatus left;
    // One that an earlier run left behind goes, if it is one of velkor-progress's own; someone
    // else's file of that name stays as it is, and the next name is tried.
    const auto earlier = [&](const std::pair<std::string, FileStatus>& found) {
      return found.first == temporary && sameFile(found.second, left);
    };
    if (folder_.fileStatus(temporary.c_str(), left) &&
        (std::none_of(leftBehind_.begin(), leftBehind_.end(), earlier) ||
         !refusalAt(temporary).empty() || !folder_.removeFile(temporary.c_str()))) {
      continue;
    }
    file = folder_.createFile(temporary.c_str(), replacing ? &replaced : nullptr);
    reason = errno;
  }
  if (file == nullptr) {
    problem = cannotWrite(target_, reason);
    return false;
  }
  folder_.removeOnInterrupt(temporary.c_str());
  if (writeAndClose(target_, file, content, true, problem)) {
    problem = refusal();  // again, now that it would be lost
    if (problem.empty() && beforeRename) beforeRename();
    if (problem.empty() && !folder_.replaceFile(temporary.c_str(), place_.name.c_str())) {
      problem = cannotWrite(target_, errno);
    }
  }
  if (!problem.empty()) folder_.removeFile(temporary.c_str());
  OutputFolder::keepOnInterrupt();
  return problem.empty();
}
