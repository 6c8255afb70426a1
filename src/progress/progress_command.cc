#include "progress/progress_command.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "progress/csv_output.h"
#include "progress/display_text.h"
#include "progress/learner_progress.h"
#include "progress/records_reader.h"
#include "progress/round_merger.h"
#include "progress/svg_chart.h"
#include "records/records_format.h"

namespace {

const char* const USAGE =
    "Usage: velkor-progress [--csv] [--svg FILE] [RECORDS...]\n"
    "Shows each learner's progress from velkor's records files (records.txt if none is named).\n"
    "Several files are merged.\n"
    "\n"
    "  (default)   a table, one row per learner: rounds, dates of the first and last round,\n"
    "              mean and best percent, best performance rating, mean elapsed seconds,\n"
    "              grade of the last round, and trend (mean percent of the last five rounds\n"
    "              minus that of the first five)\n"
    "  --csv       one CSV row per round instead, in the order the rounds ended\n"
    "  --svg FILE  also draw percent per round over time for every learner into FILE\n"
    "  --help      show this text\n"
    "\n"
    "Exit status: 0 done, 1 no complete round found, 2 trouble with the command line or a file.\n";

struct Options {
  bool csv = false;
  bool svg = false;
  std::string svgPath;
  std::vector<std::string> files;
};

// A records file, open for reading until the end of the run.
struct InputFile {
  std::string name;
  std::FILE* file = nullptr;
  std::uint64_t bytesRead = 0;  // by the first reading, which a second one keeps to
  SkipCounts skipped;
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() {
    if (file != nullptr) std::fclose(file);
  }
};

// A name as messages show it: in single quotes, without control characters.
std::string quoted(const std::string& name) { return "'" + printableText(name) + "'"; }

void message(std::FILE* err, const std::string& text) {
  const std::string line = "velkor-progress: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), err);
}

// Reads the command line into `options`; false after printing what is wrong, with `status` set.
bool parseOptions(int argc, const char* const* argv, Options& options, std::FILE* out,
                  std::FILE* err, int& status) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      options.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      std::fputs(USAGE, out);
      status = EXIT_OK;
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
      message(err, argument == "--svg" ? "--svg needs a file name"
                                       : "unknown option " + quoted(argument));
      std::fputs(USAGE, err);
      status = EXIT_TROUBLE;
      return false;
    }
  }
  if (options.svg && options.svgPath.empty()) {
    message(err, "--svg needs a file name");
    std::fputs(USAGE, err);
    status = EXIT_TROUBLE;
    return false;
  }
  if (options.files.empty()) options.files.push_back(RECORDS_FILE_NAME);
  return true;
}

// Opens every records file; false after saying which one cannot be opened.
bool openInputs(const Options& options, std::vector<std::unique_ptr<InputFile>>& inputs,
                std::FILE* err) {
  for (const std::string& name : options.files) {
    inputs.push_back(std::make_unique<InputFile>());
    InputFile& input = *inputs.back();
    input.name = name;
    input.file = std::fopen(name.c_str(), "rb");
    int reason = errno;
    FileStatus status;
    // A folder: POSIX systems open it and fail at the first read, Windows refuses to open it.
    if (input.file != nullptr ? fileStatus(input.file, status) && status.directory
                              : fileStatus(name.c_str(), status) && status.directory) {
      reason = EISDIR;
      if (input.file != nullptr) std::fclose(input.file);
      input.file = nullptr;
    }
    if (input.file == nullptr) {
      message(err, "cannot open " + quoted(name) + ": " + std::strerror(reason));
      return false;
    }
    std::setvbuf(input.file, nullptr, _IONBF, 0);  // the reader has a buffer of its own
  }
  return true;
}

// True if `path` names one of the records files themselves.
bool isAnInput(const std::string& path, const std::vector<std::unique_ptr<InputFile>>& inputs) {
  FileStatus target;
  if (!fileStatus(path.c_str(), target)) return false;
  for (const auto& input : inputs) {
    FileStatus status;
    if (fileStatus(input->file, status) && status.device == target.device &&
        status.identity == target.identity) {
      return true;
    }
  }
  return false;
}

// One line on what was skipped, file by file, if anything was.
void reportSkipped(const std::vector<std::unique_ptr<InputFile>>& inputs, std::FILE* err) {
  std::string line;
  for (const auto& input : inputs) {
    const SkipCounts& skipped = input->skipped;
    if (skipped.incompleteBlocks == 0 && skipped.unrecognisedLines == 0) continue;
    line += line.empty() ? "skipped " : "; ";
    line +=
        std::to_string(skipped.incompleteBlocks) +
        (skipped.incompleteBlocks == 1 ? " incomplete block and " : " incomplete blocks and ") +
        std::to_string(skipped.unrecognisedLines) +
        (skipped.unrecognisedLines == 1 ? " unrecognised line in " : " unrecognised lines in ") +
        quoted(input->name);
  }
  if (!line.empty()) message(err, line);
}

// Reads every file through, in the order the rounds ended, into `table` and, for --csv, `out`,
// and notes in each input how far it was read and what was skipped. False after saying which
// file could not be read.
bool readRounds(const std::vector<std::unique_ptr<InputFile>>& inputs, bool csv,
                ProgressTable& table, std::FILE* out, std::FILE* err) {
  std::vector<std::unique_ptr<RecordsReader>> readers;
  std::vector<RecordsReader*> sources;
  for (const auto& input : inputs) {
    readers.push_back(std::make_unique<RecordsReader>(input->file));
    sources.push_back(readers.back().get());
  }
  RoundMerger merger(sources);
  std::string rows;  // CSV rows, written out a batch at a time
  while (const RoundRecord* round = merger.next()) {
    if (csv && table.rounds() == 0) rows = CSV_HEADER;
    table.add(*round);
    if (csv) {
      appendCsvRow(rows, *round);
      if (rows.size() >= std::size_t{64} * 1024) {
        std::fwrite(rows.data(), 1, rows.size(), out);
        rows.clear();
      }
    }
  }
  std::fwrite(rows.data(), 1, rows.size(), out);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i]->bytesRead = readers[i]->bytesRead();
    inputs[i]->skipped = readers[i]->skipped();
    if (readers[i]->error() != 0) {
      message(err,
              "cannot read " + quoted(inputs[i]->name) + ": " + std::strerror(readers[i]->error()));
      return false;
    }
  }
  return true;
}

// Reads the files a second time, as far as the first reading went, and draws the chart into
// `path`. False after saying what went wrong.
bool drawChart(const std::string& path, const std::vector<std::unique_ptr<InputFile>>& inputs,
               const ProgressTable& table, std::FILE* err) {
  std::vector<std::unique_ptr<RecordsReader>> readers;
  std::vector<RecordsReader*> sources;
  for (const auto& input : inputs) {
    if (std::fseek(input->file, 0, SEEK_SET) != 0) {
      message(err, "cannot read " + quoted(input->name) +
                       " again for the chart: " + std::strerror(errno));
      return false;
    }
    std::clearerr(input->file);
    readers.push_back(std::make_unique<RecordsReader>(input->file, input->bytesRead));
    sources.push_back(readers.back().get());
  }
  std::FILE* chartFile = std::fopen(path.c_str(), "wb");
  if (chartFile == nullptr) {
    message(err, "cannot write the chart to " + quoted(path) + ": " + std::strerror(errno));
    return false;
  }
  // Each learner's rounds for the chart, in the legend's order: by name.
  const std::vector<std::size_t> byName = table.byName();
  std::vector<std::size_t> place(byName.size());
  std::vector<ChartLearner> learners(byName.size());
  for (std::size_t i = 0; i < byName.size(); ++i) {
    place[byName[i]] = i;
    learners[i].name = table.learners()[byName[i]].name();
  }
  RoundMerger merger(sources);
  while (const RoundRecord* round = merger.next()) {
    const std::size_t learner = table.find(round->learner);
    if (learner == SIZE_MAX) continue;
    learners[place[learner]].rounds.push_back(ChartRound{round->ended.key, round->percent});
  }
  writeSvgChart(chartFile, learners);
  bool failed = std::ferror(chartFile) != 0;
  int reason = errno;
  if (std::fclose(chartFile) != 0 && !failed) {
    failed = true;
    reason = errno;
  }
  if (failed) {
    message(err, "cannot write the chart to " + quoted(path) + ": " + std::strerror(reason));
    return false;
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (readers[i]->error() != 0) {
      message(err,
              "cannot read " + quoted(inputs[i]->name) + ": " + std::strerror(readers[i]->error()));
      return false;
    }
  }
  return true;
}

}  // namespace

int runProgress(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  Options options;
  int status = EXIT_OK;
  if (!parseOptions(argc, argv, options, out, err, status)) return status;

  std::vector<std::unique_ptr<InputFile>> inputs;
  if (!openInputs(options, inputs, err)) return EXIT_TROUBLE;
  if (options.svg && isAnInput(options.svgPath, inputs)) {
    message(err, "will not write the chart over the records file " + quoted(options.svgPath));
    return EXIT_TROUBLE;
  }

  ProgressTable table;
  if (!readRounds(inputs, options.csv, table, out, err)) return EXIT_TROUBLE;
  if (table.rounds() == 0) {
    reportSkipped(inputs, err);
    message(err, inputs.size() == 1 ? "no complete round in " + quoted(inputs[0]->name)
                                    : std::string("no complete round in any of the files"));
    return EXIT_NO_ROUNDS;
  }
  if (options.svg && !drawChart(options.svgPath, inputs, table, err)) return EXIT_TROUBLE;
  if (!options.csv) table.print(out);
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    message(err, std::string("cannot write the output: ") + std::strerror(errno));
    return EXIT_TROUBLE;
  }
  reportSkipped(inputs, err);
  return EXIT_OK;
}
