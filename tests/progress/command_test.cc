// The command line of velkor-progress: options, files, messages and exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "fakes.h"
#include "progress/progress_command.h"
#include "progress_fixtures.h"
#include "support/host.h"

namespace {

using ProgressCommandTest = RecordsFilesTest;

// Asking for help exits 0 with the usage line first on standard output. Each bad command line
// exits 2, writes nothing to standard output and repeats the whole help text on standard error: a
// misspelt option, an unknown short option before a file, --svg with no file after it, and --svg=
// with an empty file name.
TEST_F(ProgressCommandTest, HelpAndUnknownOptions) {
  const ProgressRun help = runProgressOn({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind at position 0 returns 0 only when the usage line is a prefix of the output, so this
  // checks how the help starts, not the whole text.
  EXPECT_EQ(help.out.rfind("Usage: velkor-progress [--csv] [--svg FILE] [RECORDS...]\n", 0), 0u);
  EXPECT_EQ(help.err, "");
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--cvs"}, {"-x", "records.txt"}, {"--svg"}, {"--svg="}}) {
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 2) << arguments[0];
    EXPECT_EQ(run.out, "") << arguments[0];
    EXPECT_NE(run.err.find(help.out), std::string::npos) << arguments[0];
  }
}

// One file that cannot be opened gives status 2 and no output at all, even though the good file
// before it has a complete round. The message carries the system's error text, and a folder given
// as a records file is refused the same way.
TEST_F(ProgressCommandTest, AFileThatCannotBeOpenedStopsEverything) {
  const std::string good = records("good.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string missing = folder.file("missing.txt");
  ProgressRun run = runProgressOn({good, missing});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velkor-progress: cannot open '" + missing + "': No such file or directory\n");

  run = runProgressOn({"--csv", folder.path()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velkor-progress: cannot open '" + folder.path() + "': Is a directory\n");
}

// A run whose files hold no complete round exits 1 and writes no chart. With several files the
// last message says "any of the files", with one file it names that file. A round cut to 100 bytes
// counts as one incomplete block.
TEST_F(ProgressCommandTest, NoCompleteRoundAnywhere) {
  const std::string empty = records("empty.txt", "");
  const std::string torn =
      records("torn.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004").substr(0, 100));
  ProgressRun run = runProgressOn({"--csv", "--svg", folder.file("chart.svg"), empty, torn});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velkor-progress: skipped 1 incomplete block and 0 unrecognised lines in '" +
                         torn + "'\nvelkor-progress: no complete round in any of the files\n");
  struct stat status;
  // stat fails because the file does not exist, which shows that --svg created nothing.
  EXPECT_NE(stat(folder.file("chart.svg").c_str(), &status), 0);  // no chart written

  run = runProgressOn({empty});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velkor-progress: no complete round in '" + empty + "'\n");
}

// Skips are reported on one line, joined by "; ", and only for files that had any, so the clean
// file is not named. A line feed in a file name is shown as \x0A, and the three complete rounds
// are still counted and exit 0.
TEST_F(ProgressCommandTest, SaysOnOneLineWhatWasSkippedInEachFile) {
  SKIP_ON_WINDOWS("a line feed in a file name");
  const std::string round = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004");
  const std::string clean = records("clean.txt", round);
  const std::string messy =
      records("messy.txt", "note\n" + round.substr(0, 90) +
                               roundOf("Ann", 6, "Tue Mar 02 09:15:45 2004") + "x\ny\n");
  const std::string odd =
      records("odd\nname.txt", roundOf("Ann", 7, "Wed Mar 03 09:15:45 2004") + round.substr(0, 90));
  const ProgressRun run = runProgressOn({clean, messy, odd});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "velkor-progress: skipped 1 incomplete block and 3 unrecognised lines in '" +
                         messy + "'; 1 incomplete block and 0 unrecognised lines in '" +
                         folder.path() + "/odd\\x0Aname.txt'\n");
  EXPECT_NE(run.out.find("\n     3  2004-03-01"), std::string::npos) << run.out;
}

// Each failure to write the chart gives status 2 and no output: a folder that does not exist, a
// full disk, and a chart path that names a records file given on the same command line.
TEST_F(ProgressCommandTest, AChartThatCannotBeWritten) {
  const std::string good = records("good.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  ProgressRun run = runProgressOn({"--svg", folder.file("no/such/folder.svg"), good});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velkor-progress: cannot write the chart to '" +
                         folder.file("no/such/folder.svg") + "': No such file or directory\n");

  run = runProgressOn({"--svg", "/dev/full", good});  // a disk that is full
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "velkor-progress: cannot write the chart to '/dev/full': No space left on device\n");

  // Never over a records file: it is only ever read.
  const std::string before = readFile(good);
  run = runProgressOn({"--svg", good, good});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "velkor-progress: will not write the chart over the records file '" + good + "'\n");
  EXPECT_EQ(readFile(good), before);
}

// After "--" every argument is a file, so a records file named --csv is read rather than taken as
// the option. The output starting with "rounds" shows the table was printed, not CSV.
TEST_F(ProgressCommandTest, ArgumentsAfterDoubleDashAreFiles) {
  const std::string dashed = records("--csv", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const ProgressRun run = runProgressOn({"--", dashed});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("rounds", 0), 0u);
}

}  // namespace
