#include "progress/progress_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "progress/display_text.h"
#include "progress/round_collector.h"
#include "records/records_format.h"

#ifndef VELKOR_VERSION
#define VELKOR_VERSION "unknown"
#endif

namespace {

const char* const USAGE =
    "Usage: velkor-progress [--csv] [--svg FILE] [RECORDS...]\n"
    "Shows each learner's progress from velkor's records files (records.txt if none is named).\n"
    "Several files are merged; a round found more than once is counted once.\n"
    "\n"
    "  (default)     a table, one row per learner: rounds, dates of the first and last round,\n"
    "                mean and best percent, best performance rating, mean elapsed seconds,\n"
    "                grade of the last round, and trend (mean percent of the last five rounds\n"
    "                minus that of the first five)\n"
    "  --csv         one CSV row per round instead, in the order the rounds ended\n"
    "  --svg FILE    also draw percent per round over time for every learner into FILE, which\n"
    "                must be new, empty or an SVG document already\n"
    "  -h, --help    show this text\n"
    "  --version     show the version\n"
    "\n"
    "Exit status: 0 done, 1 no complete round found, 2 trouble with the command line or a file.\n";

struct Options {
  bool csv = false;
  bool svg = false;
  std::string svgPath;
  std::vector<std::string> files;
};

// A name as messages show it: in single quotes, without control characters.
std::string quoted(const std::string& name) { return "'" + printableText(name) + "'"; }

void message(std::FILE* err, const std::string& text) {
  const std::string line = "velkor-progress: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), err);
}

// Says what is wrong with the command line, then how to use it.
int usageError(std::FILE* err, const std::string& text) {
  message(err, text);
  std::fputs(USAGE, err);
  return EXIT_TROUBLE;
}

// Reads the command line into `options`; false with `status` set, after printing help, the
// version or what is wrong.
bool parseOptions(int argc, const char* const* argv, Options& options, std::FILE* out,
                  std::FILE* err, int& status) {
  bool optionsEnded = false;
  status = EXIT_OK;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      options.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      std::fputs(USAGE, out);
      return false;
    } else if (argument == "--version") {
      std::fputs("velkor-progress " VELKOR_VERSION "\n", out);
      return false;
    } else if (argument == "--csv") {
      options.csv = true;
    } else if (argument == "--svg" && i + 1 < argc) {
      options.svg = true;
      options.svgPath = argv[++i];
    } else if (argument.rfind("--svg=", 0) == 0) {
      options.svg = true;
      options.svgPath = argument.substr(6);
    } else {
      status = usageError(err, argument == "--svg" ? "--svg needs a file name"
                                                   : "unknown option " + quoted(argument));
      return false;
    }
  }
  if (options.svg && options.svgPath.empty()) {
    status = usageError(err, "--svg needs a file name");
    return false;
  }
  if (options.files.empty()) options.files.push_back(RECORDS_FILE_NAME);
  return true;
}

bool sameFile(const FileStatus& a, const FileStatus& b) {
  return a.device == b.device && a.identity == b.identity;
}

// True if the file `path` begins, after a byte order mark and blanks, as an SVG document does.
bool holdsSvgDocument(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char start[1024];
  std::string_view text(start, std::fread(start, 1, sizeof start, file));
  std::fclose(file);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
  return text.substr(0, 5) == "<?xml" || text.substr(0, 4) == "<svg";
}

// True if the chart may go to `options.svgPath`: a new file, an empty one, one that holds an
// SVG document, or what is not a file on a disk, but neither a records file nor where `out`
// goes. Looked at before anything is written, so a refused file is left as it is.
bool chartTargetAllowed(const Options& options, std::FILE* out, std::FILE* err) {
  const std::string& path = options.svgPath;
  FileStatus target;
  if (!fileStatus(path.c_str(), target)) return true;
  for (const std::string& name : options.files) {
    FileStatus input;
    if (fileStatus(name.c_str(), input) && sameFile(input, target)) {
      message(err, "will not write the chart over the records file " + quoted(path));
      return false;
    }
  }
  FileStatus output;
  if (fileStatus(out, output) && sameFile(output, target)) {
    message(err, "will not write the chart to " + quoted(path) + ", where the output goes");
    return false;
  }
  if (target.regular && target.size > 0 && !holdsSvgDocument(path)) {
    message(err,
            "will not write the chart over " + quoted(path) + ", which is not an SVG document");
    return false;
  }
  return true;
}

// What was skipped in one file, as part of the line that says so.
std::string skippedNote(const std::string& name, const SkipCounts& skipped) {
  return std::to_string(skipped.incompleteBlocks) +
         (skipped.incompleteBlocks == 1 ? " incomplete block and " : " incomplete blocks and ") +
         std::to_string(skipped.unrecognisedLines) +
         (skipped.unrecognisedLines == 1 ? " unrecognised line in " : " unrecognised lines in ") +
         quoted(name);
}

// Reads the records file `name` through into `rounds`, closing it at once, and adds to `skipped`
// what it skipped. False after saying why the file could not be read.
bool readRecordsFile(const std::string& name, RoundCollector& rounds, std::string& skipped,
                     std::FILE* err) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  int reason = errno;
  FileStatus status;
  // A folder: POSIX systems open it and fail at the first read, Windows refuses to open it.
  if (file != nullptr ? fileStatus(file, status) && status.directory
                      : fileStatus(name.c_str(), status) && status.directory) {
    reason = EISDIR;
    if (file != nullptr) std::fclose(file);
    file = nullptr;
  }
  if (file == nullptr) {
    message(err, "cannot open " + quoted(name) + ": " + std::strerror(reason));
    return false;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);  // the reader asks for large chunks itself
  RecordsReader reader(file);
  RoundRecord round;
  rounds.startFile();
  while (reader.next(round)) rounds.add(round, reader.blockText());
  std::fclose(file);
  if (reader.error() != 0) {
    message(err, "cannot read " + quoted(name) + ": " + std::strerror(reader.error()));
    return false;
  }
  const SkipCounts& counts = reader.skipped();
  if (counts.incompleteBlocks > 0 || counts.unrecognisedLines > 0) {
    skipped += (skipped.empty() ? "skipped " : "; ") + skippedNote(name, counts);
  }
  return true;
}

// Draws the chart of all rounds into `path`; false after saying what went wrong.
bool drawChart(const std::string& path, RoundCollector& rounds, std::FILE* err) {
  std::FILE* chartFile = std::fopen(path.c_str(), "wb");
  if (chartFile == nullptr) {
    message(err, "cannot write the chart to " + quoted(path) + ": " + std::strerror(errno));
    return false;
  }
  writeSvgChart(chartFile, rounds.chartLearners());
  bool failed = std::ferror(chartFile) != 0;
  int reason = errno;
  if (std::fclose(chartFile) != 0 && !failed) {
    failed = true;
    reason = errno;
  }
  if (failed) {
    message(err, "cannot write the chart to " + quoted(path) + ": " + std::strerror(reason));
  }
  return !failed;
}

// The lines on standard error about what was left out, if anything was.
void reportLeftOut(const std::string& skipped, std::uint64_t repeated, std::FILE* err) {
  if (!skipped.empty()) message(err, skipped);
  if (repeated == 1) {
    message(err, "left out 1 repeated round (a copy of a round already read)");
  } else if (repeated > 1) {
    message(err, "left out " + std::to_string(repeated) +
                     " repeated rounds (copies of rounds already read)");
  }
}

}  // namespace

int runProgress(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  Options options;
  int status = EXIT_OK;
  if (!parseOptions(argc, argv, options, out, err, status)) return status;
  if (options.svg && !chartTargetAllowed(options, out, err)) return EXIT_TROUBLE;

  RoundCollector rounds(options.csv ? out : nullptr, options.files.size() == 1, options.svg);
  std::string skipped;
  const auto unreadable = [&](const std::string& name) {
    return !readRecordsFile(name, rounds, skipped, err);
  };
  if (std::any_of(options.files.begin(), options.files.end(), unreadable)) return EXIT_TROUBLE;
  if (rounds.table().rounds() == 0) {
    reportLeftOut(skipped, rounds.repeated(), err);
    message(err, options.files.size() == 1 ? "no complete round in " + quoted(options.files[0])
                                           : std::string("no complete round in any of the files"));
    return EXIT_NO_ROUNDS;
  }
  if (options.svg && !drawChart(options.svgPath, rounds, err)) return EXIT_TROUBLE;
  if (options.csv) {
    rounds.finishCsv();
  } else {
    rounds.table().print(out);
  }
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    message(err, std::string("cannot write the output: ") + std::strerror(errno));
    return EXIT_TROUBLE;
  }
  reportLeftOut(skipped, rounds.repeated(), err);
  return EXIT_OK;
}
