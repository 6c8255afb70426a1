#include "progress/progress_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "progress/class_list.h"
#include "progress/class_report.h"
#include "progress/display_text.h"
#include "progress/in_words.h"
#include "progress/learner_figures.h"
#include "progress/learner_order.h"
#include "progress/learners_csv.h"
#include "progress/many_learners.h"
#include "progress/output_file.h"
#include "progress/round_list.h"
#include "progress/svg_chart.h"
#include "progress/text_output.h"
#include "records/clock_text.h"
#include "records/records_format.h"

#ifndef VELKOR_VERSION
#define VELKOR_VERSION "unknown"
#endif

namespace {

// How to use the program, as -h shows it: a printf template of the trend's rounds in words, twice.
constexpr char USAGE[] =
    "Usage: velkor-progress [--csv[=learners]] [--svg FILE] [--html FILE] [--since DATE]\n"
    "                       [--until DATE] [RECORDS...]\n"
    "Shows each learner's progress from velkor's records files (records.txt if none is named).\n"
    "Several files are merged; a round found more than once is counted once.\n"
    "\n"
    "  (default)     a table, one row per learner: rounds, date of the last round,\n"
    "                mean and best percent, grade of the last round, and trend (mean percent\n"
    "                of the last %s rounds minus that of the first %s)\n"
    "  --csv         one CSV row per round instead, in the order the rounds ended\n"
    "                (also --csv=rounds)\n"
    "  --csv=learners  one CSV row per learner instead, with every figure of the report\n"
    "  --svg FILE    also draw each learner's rounds over time into FILE, an SVG chart\n"
    "  --html FILE   also write a class report into FILE, an HTML page to open and print;\n"
    "                each FILE must be new, empty or one that velkor-progress wrote\n"
    "  --since DATE  count only the rounds that ended on DATE (YYYY-MM-DD) or later,\n"
    "  --until DATE  and on DATE or earlier, as the records' clock shows the day; the\n"
    "                report counts the days since practice to DATE if that is before today\n"
    "  --title TEXT  name the class in the chart and the report, as \"Class 5b, autumn term\"\n"
    "  --sort KEY    list the learners by KEY: name (the default, as the language sorts names),\n"
    "                mean or trend (the lowest first), or last (longest without practice first)\n"
    "  --class FILE  show only the pupils of the class list FILE, one a line (\"Samuel | Sam\"\n"
    "                for one who writes it more than one way), those without rounds too\n"
    "  --learner NAME\n"
    "                show only the learner NAME; given more than once, each of them\n"
    "  -h, --help    show this text\n"
    "  --version     show the version\n"
    "\n"
    "Exit status: 0 done, 1 no complete round found (none in the period, if one is given),\n"
    "2 trouble with the command line or a file.\n";

void printUsage(std::FILE* to) {
  const std::string trendRounds(numberWord(TREND_ROUNDS));
  std::fprintf(to, USAGE, trendRounds.c_str(), trendRounds.c_str());
}

struct Options {
  bool csv = false;
  bool learnersCsv = false;  // --csv=learners: the CSV has a row per learner, not per round
  std::string chart;         // the file named by --svg, if any
  std::string report;        // by --html
  Period period;             // by --since and --until
  std::string title;         // the class's name that --title gives the chart and the report
  LearnerOrder order = LearnerOrder::NAME;  // by --sort
  std::vector<std::string> files;
  LearnerChoice choice;  // by --class and --learner
};

void message(std::FILE* err, const std::string& text) {
  const std::string line = "velkor-progress: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), err);
}

// Reads the command line into `options`; nothing to go on, or the exit status after printing
// help, the version or what is wrong (then with how to use it).
std::optional<int> parseOptions(int argc, const char* const* argv, Options& options, std::FILE* out,
                                std::FILE* err) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::string name = argument.substr(0, argument.find('='));
    std::string problem;
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      options.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h" || argument == "--version") {
      if (argument == "--version") {
        std::fputs("velkor-progress " VELKOR_VERSION "\n", out);
      } else {
        printUsage(out);
      }
      return EXIT_OK;
    } else if (argument == "--csv") {
      options.csv = true;
      options.learnersCsv = false;
    } else if (name == "--csv") {  // "--csv=rounds" or "--csv=learners"
      const std::string kind = argument.substr(name.size() + 1);
      options.csv = kind == "rounds" || kind == "learners";
      options.learnersCsv = kind == "learners";
      if (!options.csv) problem = "--csv takes 'rounds' or 'learners', not " + quotedName(kind);
    } else if (name == "--svg" || name == "--html" || name == "--since" || name == "--until" ||
               name == "--title" || name == "--sort") {
      // An option and its value: "--svg FILE" or "--svg=FILE"
      const std::string value = name.size() < argument.size() ? argument.substr(name.size() + 1)
                                : i + 1 < argc                ? argv[++i]
                                                              : "";
      Day day;
      if (name == "--svg" || name == "--html") {
        (name == "--svg" ? options.chart : options.report) = value;
        if (value.empty()) problem = name + " needs a file name";
      } else if (name == "--title") {
        options.title = value;
        // A heading is one line: a line break is more likely a slip of the shell than meant.
        if (value.empty()) problem = "--title needs a text";
        if (value.find_first_of("\n\r") != std::string::npos) {
          problem = "--title takes one line, not " + quotedName(value);
        }
      } else if (name == "--sort") {
        const std::optional<LearnerOrder> order = learnerOrderNamed(value);
        if (order) options.order = *order;
        problem = value.empty() ? "--sort needs a key: " + learnerOrderWords()
                  : !order
                      ? "unknown --sort key " + quotedName(value) + " (" + learnerOrderWords() + ")"
                      : "";
      } else if (readIsoDate(value, day)) {
        (name == "--since" ? options.period.first : options.period.last) = day;
      } else {
        problem = name + " needs a date as YYYY-MM-DD, not " + quotedName(value);
      }
    } else if (name == "--class" || name == "--learner") {  // "--class FILE" or "--class=FILE"
      const bool joined = name.size() < argument.size();
      const bool given = joined || i + 1 < argc;  // a learner's name may be empty
      const std::string value = joined ? argument.substr(name.size() + 1) : given ? argv[++i] : "";
      if (name == "--learner") {
        if (given) options.choice.learners.push_back(value);
        if (!given) problem = "--learner needs a name";
      } else if (options.choice.byClass) {
        problem = "--class may be given once";
      } else if (value.empty()) {
        problem = "--class needs a file name";
      } else {
        options.choice.byClass = true;
        options.choice.classPath = value;
      }
    } else {
      problem = "unknown option " + quotedName(argument);
    }
    if (!problem.empty()) {
      message(err, problem);
      printUsage(err);
      return EXIT_TROUBLE;
    }
  }
  const Period& period = options.period;
  if (period.first && period.last && *period.last < *period.first) {
    message(err, "--since " + quotedName(isoDate(*period.first)) + " is after --until " +
                     quotedName(isoDate(*period.last)));
    printUsage(err);
    return EXIT_TROUBLE;
  }
  if (options.files.empty()) options.files.push_back(RECORDS_FILE_NAME);
  return std::nullopt;
}

// What reading the files found that standard error tells.
struct ReadingNotes {
  std::vector<std::string> noRounds;  // a line for each file that gave no round
  std::string skipped;                // what was skipped in the others
};

// What the lines of a file that gave no round show, in words.
std::string noRoundsText(const RecordsReader& reader) {
  switch (reader.noRoundsFound()) {
    case NoRoundsFound::EMPTY: return "the file is empty";
    case NoRoundsFound::NOT_RECORDS: return "not a records file";
    case NoRoundsFound::CR_LINE_ENDS: return "line ends of CR alone";
    case NoRoundsFound::BLANK_LINE_AFTER_EACH: return "a blank line after every line";
    case NoRoundsFound::BLANK_AT_END_OF_EACH: return "a blank at the end of every line";
    case NoRoundsFound::BLOCKS_SKIPPED: break;
  }
  const SkipCounts& counts = reader.skipped();
  return counted(counts.incompleteBlocks, "incomplete block") + " and " +
         counted(counts.unrecognisedLines, "unrecognised line");
}

// Reads the records file `name` through into `rounds`, closing it at once, and adds to `notes`
// what it skipped, or why it gave no round. False after saying why the file could not be read.
bool readRecordsFile(const std::string& name, RoundCollector& rounds, ReadingNotes& notes,
                     std::FILE* err) {
  // A folder is not opened: POSIX systems would fail only at the first read.
  FileStatus status;
  const bool folder = fileStatus(name.c_str(), status) && status.directory;
  std::FILE* file = folder ? nullptr : openForReading(name.c_str());
  if (file == nullptr) {
    message(err, "cannot open " + quotedName(name) + ": " + std::strerror(folder ? EISDIR : errno));
    return false;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);  // the reader asks for large chunks itself
  RecordsReader reader(file);
  RoundRecord round;
  rounds.startFile();
  if (status.regular) rounds.expect(status.size);
  bool any = false;
  while (reader.next(round)) {
    rounds.add(round, reader.blockText());
    any = true;
  }
  std::fclose(file);
  if (reader.error() != 0) {
    message(err, "cannot read " + quotedName(name) + ": " + std::strerror(reader.error()));
    return false;
  }
  const SkipCounts& counts = reader.skipped();
  if (!any) {
    notes.noRounds.push_back("read no rounds from " + quotedName(name) + ": " +
                             noRoundsText(reader));
  } else if (counts.incompleteBlocks > 0 || counts.unrecognisedLines > 0) {
    notes.skipped += (notes.skipped.empty() ? "skipped " : "; ") +
                     counted(counts.incompleteBlocks, "incomplete block") + " and " +
                     counted(counts.unrecognisedLines, "unrecognised line") + " in " +
                     quotedName(name);
  }
  return true;
}

// The lines on standard error about what was left out or counted together, if anything was.
void reportReading(const ReadingNotes& notes, const RoundList& list, std::FILE* err) {
  for (const std::string& line : notes.noRounds) message(err, line);
  if (!notes.skipped.empty()) message(err, notes.skipped);
  if (list.repeated == 1) {
    message(err, "left out 1 repeated round (a copy of a round already read)");
  } else if (list.repeated > 1) {
    message(err, "left out " + std::to_string(list.repeated) +
                     " repeated rounds (copies of rounds already read)");
  }
  for (const Learner& learner : list.learners) {
    if (learner.spellings.size() < 2) continue;
    std::string spellings;
    for (std::size_t i = 0; i < learner.spellings.size(); ++i) {
      spellings += (i == 0                             ? ""
                    : i + 1 < learner.spellings.size() ? ", "
                                                       : " and ") +
                   quotedName(learner.spellings[i]);
    }
    message(err, "counted " + spellings + " as one learner, " + quotedName(learner.name));
  }
}

// `now` on the local wall clock, the clock the records are written on, in the time zone the
// environment chooses; read as UTC where the system's calendar cannot show it.
WallTime localWallTime(SystemTime now) {
  std::tm fields{};
  return localCalendarFields(now.time_since_epoch().count(), fields)
             ? keyOfFields(fields)
             : WallTime{now.time_since_epoch()};
}

}  // namespace

int runProgress(int argc, const char* const* argv, const ProgressEnvironment& env) {
  std::FILE* const out = env.out;
  std::FILE* const err = env.err;
  Options options;
  if (const std::optional<int> status = parseOptions(argc, argv, options, out, err)) return *status;
  std::vector<std::string> inputs = options.files;  // the class list too, if any
  if (options.choice.byClass) inputs.push_back(options.choice.classPath);
  OutputFile chart({options.chart, "the chart", &inputs, env.outputFile});
  OutputFile report({options.report, "the report", &inputs, env.outputFile});
  // Refused at once if they would be refused later, when they are written, or if the report
  // would take the place of the chart.
  if (!options.chart.empty() && !options.report.empty() && chart.samePlaceAs(report)) {
    message(err, "will not write the chart and the report both to " + quotedName(options.report));
    return EXIT_TROUBLE;
  }
  for (const OutputFile* file : {&chart, &report}) {
    const std::string refusal = file->target().path.empty() ? std::string() : file->refusal();
    if (!refusal.empty()) {
      message(err, refusal);
      return EXIT_TROUBLE;
    }
  }

  const bool choosing = options.choice.byClass || !options.choice.learners.empty();
  std::string problem;
  if (options.choice.byClass &&
      !readClassList(options.choice.classPath, options.choice.classList, problem)) {
    message(err, problem);
    return EXIT_TROUBLE;
  }

  RoundCollector collector(env.key);
  ReadingNotes notes;
  const bool allRead = std::all_of(  // stops at the first file that cannot be read
      options.files.begin(), options.files.end(),
      [&](const std::string& name) { return readRecordsFile(name, collector, notes, err); });
  if (!allRead) return EXIT_TROUBLE;
  RoundList list = collector.finish();
  if (list.rounds.empty() && !choosing) {  // each file is named with what it holds
    reportReading(notes, list, err);
    if (options.files.size() > 1) message(err, "no complete round in any of the files");
    return EXIT_NO_ROUNDS;
  }
  keepPeriod(list, options.period);  // after the copies are settled over the whole files
  LeftOut leftOut;
  if (choosing && !keepChosenLearners(list, options.choice, leftOut, problem)) {
    message(err, problem);
    return EXIT_TROUBLE;
  }
  // Learners chosen are shown whether they have rounds or not.
  if (list.rounds.empty() && !choosing) {
    reportReading(notes, list, err);
    message(err, "no round ended in the period " + periodText(options.period));
    return EXIT_NO_ROUNDS;
  }
  if (!options.chart.empty() && !learnersDrawn(list.learners.size())) {
    message(err, "will not draw the chart: " + tooManyLearnersToDraw(list.learners.size()));
    return EXIT_TROUBLE;
  }
  // The CSV of rounds lists them in the order they ended: the learners' order shows only in the
  // lines on learners of more than one spelling. Without those it is not worked out, which took
  // a quarter of --csv's instructions on 100 MB of 100,000 learners.
  const bool roundsAlone =
      options.csv && !options.learnersCsv && options.chart.empty() && options.report.empty();
  if (!roundsAlone ||
      std::any_of(list.learners.begin(), list.learners.end(),
                  [](const Learner& learner) { return learner.spellings.size() > 1; })) {
    sortLearners(list, options.order, Collation(env.collationLocale));
  }
  const WallTime madeAt = localWallTime(env.now);
  if ((!options.chart.empty() &&
       !chart.write([&](std::FILE* file) { writeSvgChart(file, list, options.title); }, problem)) ||
      (!options.report.empty() && !report.write(
                                      [&](std::FILE* file) {
                                        writeClassReport(file, list, madeAt, options.title,
                                                         options.order);
                                      },
                                      problem))) {
    message(err, problem);
    return EXIT_TROUBLE;
  }
  if (options.learnersCsv) {
    writeLearnersCsv(out, list, madeAt);
  } else if (options.csv) {
    writeCsv(out, list);
  } else {
    printTable(out, list);
  }
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    message(err, std::string("cannot write the output: ") + std::strerror(errno));
    return EXIT_TROUBLE;
  }
  reportReading(notes, list, err);
  if (!leftOut.names.empty()) message(err, leftOutText(leftOut));
  return EXIT_OK;
}
