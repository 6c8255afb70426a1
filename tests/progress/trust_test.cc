// What a teacher relies on: a round read twice counts once, the chart never goes over a file that
// is not a chart, CSV cells that a spreadsheet would run are not formulas, and the options that
// every program has.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "fakes.h"
#include "progress/csv_output.h"
#include "progress/progress_command.h"
#include "progress_fixtures.h"

namespace {

// `text` with every line feed made a carriage return and a line feed, as Windows writes it.
std::string withCrlf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Gives three rounds in the record format, two for one learner a day apart and one for a second
// learner. The tests write them to files in the fixture's folder and run the command on those
// files.
class TrustTest : public RecordsFilesTest {
 protected:
  const std::string ANN_1 = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004");
  const std::string ANN_2 = roundOf("Ann", 9, "Tue Mar 02 09:15:45 2004");
  const std::string BO_1 = roundOf("Bo", 7, "Tue Mar 02 10:00:00 2004");
};

TEST_F(TrustTest, ARoundReadMoreThanOnceCountsOnce) {
  const std::string older = records("older.txt", ANN_1 + ANN_2);
  // The same two rounds with Windows line ends, plus a third round, so a repeated round must be
  // recognised even when its line ends differ.
  const std::string grown = records("grown.txt", withCrlf(ANN_1 + ANN_2) + BO_1);
  const std::string bo = records("bo.txt", BO_1);
  const std::string joined = records("joined.txt", ANN_1 + ANN_2 + BO_1);
  // A hard link shows the same file under a second name.
  std::filesystem::create_hard_link(older, folder.file("link.txt"));
  struct Case {
    std::vector<std::string> files;
    std::string annRounds;  // the table's first cell for Ann
    std::string leftOut;    // the last message, if any
  };
  const std::string one =
      "velkor-progress: left out 1 repeated round (a copy of a round already "
      "read)\n";
  const auto many = [](int count) {
    return "velkor-progress: left out " + std::to_string(count) +
           " repeated rounds (copies of rounds already read)\n";
  };
  // Repeats are counted per round, not per file. Reading the two-round file twice leaves out 2,
  // and after older and bo have been read, all three rounds of the joined file are left out. A
  // single repeat gets the message in the singular.
  const std::vector<Case> cases = {
      {{older}, "2", ""},
      {{older, folder.path() + "/./older.txt"}, "2", many(2)},  // the same file twice
      {{older, folder.file("link.txt")}, "2", many(2)},         // and under another name
      {{older, grown}, "2", many(2)},                           // a copy that has grown since
      {{older, bo, joined}, "2", many(3)},                      // and the files put together
      {{records("twice.txt", ANN_1 + ANN_1)}, "1", one},        // within one file
  };
  for (const Case& c : cases) {
    const ProgressRun run = runProgressOn(c.files);
    EXPECT_EQ(run.status, 0) << c.files.size();
    EXPECT_EQ(run.err, c.leftOut) << c.files.back();
    // The table row for the first learner starts, after padding, with the round count and then the
    // first date, so the count must stay 2 however many copies are read, or 1 for the file that
    // holds one round twice.
    EXPECT_NE(run.out.find("\n     " + c.annRounds + "  2004-03-01"), std::string::npos) << run.out;
  }
  // CSV rows of copies are left out as well.
  const ProgressRun csv = runProgressOn({"--csv", older, grown});
  // Only the new round in the grown copy adds a CSV row; the two rounds it shares with the older
  // file appear once.
  EXPECT_EQ(csv.out,
            "learner,ended,elapsed_seconds,score,percent,grade,performance\n"
            "Ann,2004-03-01T09:15:45,45,5,50,F,5\n"
            "Ann,2004-03-02T09:15:45,45,9,90,A,18\n"
            "Bo,2004-03-02T10:00:00,45,7,70,C,10\n");
}

// With --svg, the chart may take a missing file, an empty file or one of the two existing SVG
// documents, but never a records file or other text, even text that mentions svg.
TEST_F(TrustTest, TheChartGoesOnlyWhereNothingButAChartIsLost) {
  const std::string classRecords = records("class1.txt", ANN_1);
  struct Case {
    std::string name;
    std::string content;  // "-" for no file at all
    bool written;
  };
  const std::vector<Case> cases = {
      {"new.svg", "-", true},
      {"empty.svg", "", true},
      {"old.svg", "<?xml version=\"1.0\"?>\n<svg></svg>\n", true},
      {"bom.svg", "\xEF\xBB\xBF \r\n\t<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", true},
      {"class2.txt", ANN_2, false},  // records not read this time
      {"notes.txt", "Ann did well\n", false},
      {"svg.txt", "svg <svg>", false},
  };
  for (const Case& c : cases) {
    const std::string path = folder.file(c.name);
    // With the marker "-" nothing is written first, so the chart goes to a path that does not
    // exist yet.
    if (c.content != "-") writeFile(path, c.content);
    const ProgressRun run = runProgressOn({"--svg", path, classRecords});
    if (c.written) {
      EXPECT_EQ(run.status, 0) << c.name;
      EXPECT_EQ(readFile(path).rfind("<?xml", 0), 0u) << c.name;
    } else {
      // A refusal exits with status 2, writes no table and leaves the file's bytes exactly as they
      // were.
      EXPECT_EQ(run.status, 2) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
      EXPECT_EQ(run.err, "velkor-progress: will not write the chart over '" + path +
                             "', which is not an SVG document\n")
          << c.name;
      EXPECT_EQ(readFile(path), c.content) << c.name;
    }
  }
}

// The output stream itself is opened on the chart's path, so the chart would overwrite the table.
// The run must refuse with status 2 and leave the file empty.
TEST_F(TrustTest, TheChartNeverGoesWhereTheOutputGoes) {
  const std::string good = records("good.txt", ANN_1);
  const std::string path = folder.file("out.svg");
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  // tmpfile gives an error stream that can be rewound and read back after the run.
  std::FILE* err = std::tmpfile();
  const std::string svg = "--svg=" + path;
  const char* const argv[] = {"velkor-progress", svg.c_str(), good.c_str()};
  EXPECT_EQ(runProgress(3, argv, out, err), 2);
  std::fclose(out);
  std::rewind(err);
  // The buffer is zeroed and the read stops one byte short of its size, so the message always ends
  // in a terminator.
  char message[200] = {};
  EXPECT_GT(std::fread(message, 1, sizeof message - 1, err), 0u);
  std::fclose(err);
  EXPECT_EQ(std::string(message),
            "velkor-progress: will not write the chart to '" + path + "', where the output goes\n");
  EXPECT_EQ(readFile(path), "");
}

// The cases expect an apostrophe before names that start with =, +, -, @, a tab or a carriage
// return. They expect quotes, with inner quotes doubled, around cells that hold a carriage return,
// a quote or a leading space. A sign inside a name and an empty name stay as they are.
TEST(ProgressCsvCell, NamesThatASpreadsheetWouldRunBeginWithAnApostrophe) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"=1+1", "'=1+1"},
      {"+1", "'+1"},
      {"-2", "'-2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tAnn", "'\tAnn"},
      {"\rAnn", "\"'\rAnn\""},
      {"=HYPERLINK(\"x\", \"y\")", "\"'=HYPERLINK(\"\"x\"\", \"\"y\"\")\""},
      {"Ann=1", "Ann=1"},
      {" =1", "\" =1\""},
      {"", ""},
  };
  for (const auto& [name, cell] : cases) EXPECT_EQ(csvLearnerField(name), cell) << name;
}

// Help and version take effect in either order next to a file that does not exist, exit with 0 and
// write nothing to the error stream.
TEST(ProgressOptions, HelpAndVersion) {
  struct Case {
    std::vector<std::string> arguments;
    std::string outStart;
  };
  const std::vector<Case> cases = {
      {{"-h"}, "Usage: velkor-progress [--csv] [--svg FILE] [RECORDS...]\n"},
      {{"--help", "missing.txt"}, "Usage: velkor-progress [--csv] [--svg FILE] [RECORDS...]\n"},
      {{"--version"}, "velkor-progress " VELKOR_VERSION "\n"},
      {{"missing.txt", "--version"}, "velkor-progress " VELKOR_VERSION "\n"},
  };
  for (const Case& c : cases) {
    const ProgressRun run = runProgressOn(c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments[0];
    EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart) << c.arguments[0];
    EXPECT_EQ(run.err, "") << c.arguments[0];
  }
  EXPECT_NE(runProgressOn({"-h"}).out.find("-h, --help"), std::string::npos);
}

// Two hundred record files are read with the open-file limit lowered to 64, so the command cannot
// keep every file open at once.
TEST_F(TrustTest, MoreFilesThanMayBeOpenAtOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "lowers the limit of open files with setrlimit";
#else
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  std::vector<std::string> files;
  files.reserve(200);
  for (int i = 0; i < 200; ++i) {
    files.push_back(records("r" + std::to_string(i) + ".txt",
                            roundOf("L" + std::to_string(i % 3), i % 11,
                                    "Mon Mar 01 09:" + std::to_string(10 + i % 50) + ":00 2004")));
  }
  rlimit lowered = limit;
  lowered.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const ProgressRun run = runProgressOn(files);
  // The old limit is restored before any check, so a failed expectation cannot leave later tests
  // short of descriptors.
  setrlimit(RLIMIT_NOFILE, &limit);
  EXPECT_EQ(run.status, 0) << run.err;
  // Names cycle through three learners, so the first gets i = 0, 3, …, 198, which is 67 rounds.
  // Time and score differ for every pair of them, so none counts as a repeat, and all fall on one
  // day.
  EXPECT_NE(run.out.find("\n    67  2004-03-01  2004-03-01"), std::string::npos) << run.out;
#endif
}

}  // namespace
