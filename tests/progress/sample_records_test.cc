// Records files the project keeps or makes apart from the drill: the fuzz seeds, and the logs that
// the benchmarks' generator (bench/records.py) writes. Read back through RecordsReader, so that
// none of them drifts from the records format unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "progress_fixtures.h"
#include "support/host.h"

namespace {

constexpr const char* SOURCE_FOLDER = VELKOR_SOURCE_DIR;

TEST(SampleRecords, FuzzSeedsReadAsTheyAreMeant) {
  SKIP_ON_WINDOWS("the Linux run reads the source tree's seeds");
  struct Case {
    std::string seed;
    std::size_t rounds;
    std::uint64_t incompleteBlocks;
    std::uint64_t unrecognisedLines;
  };
  const std::vector<Case> cases = {
      {"seed00", 1, 0, 0},
      {"seed01", 4, 0, 0},  // three rounds alike and one more
      {"seed02", 1, 0, 0},  // Windows line ends, a name in UTF-8
      {"seed03", 1, 1, 1},  // a note, then a block cut short by the next
  };
  const std::string folder = std::string(SOURCE_FOLDER) + "/fuzz/corpus/records";
  for (const Case& c : cases) {
    const ReadBack read = readRecords(readFile(folder + "/" + c.seed));
    EXPECT_EQ(read.rounds.size(), c.rounds) << c.seed;
    EXPECT_EQ(read.skipped.incompleteBlocks, c.incompleteBlocks) << c.seed;
    EXPECT_EQ(read.skipped.unrecognisedLines, c.unrecognisedLines) << c.seed;
  }
  // A seed added later is added to the table too.
  std::size_t seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++seeds;
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&entry](const Case& c) {
      return c.seed == entry.path().filename();
    })) << entry.path();
  }
  EXPECT_EQ(seeds, cases.size());
}

// The names of the learners in `read`, each once.
std::set<std::string> learnersOf(const ReadBack& read) {
  return std::set<std::string>(read.names.begin(), read.names.end());
}

TEST(SampleRecords, EveryKindOfBenchmarkLogReadsWhole) {
  const std::string python = VELKOR_PYTHON_PROGRAM;
  if (ON_WINDOWS || python.empty()) GTEST_SKIP() << "needs python3 on the machine that builds";
  const std::string generator = std::string(SOURCE_FOLDER) + "/bench/records.py";
  ScratchFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    std::size_t rounds;  // 0: one for every ten lines, for the kinds that draw their rounds
    std::size_t learners;
  };
  const std::vector<Case> cases = {
      {{"names-plain", "7"}, 7, 7},
      {{"names-crafted", "3"}, 3, 3},
      {{"throughput", "1001", "3", "0"}, 1001, 3},  // with one elapsed time of "1e+06"
      {{"throughput", "12", "5", "20"}, 12, 5},
      {{"two-rounds"}, 2, 1},
      {{"class"}, 0, 5},
      {{"class30"}, 0, 30},
      {{"year"}, 0, 1},
      {{"big", "60"}, 60, 25},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {python, generator};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = runProgramOn(argv, folder.path(), "");
    const std::string kind = c.arguments[0] + " " + std::to_string(c.arguments.size());
    ASSERT_EQ(run.status, 0) << kind << run.errors;
    const std::size_t lines =
        static_cast<std::size_t>(std::count(run.output.begin(), run.output.end(), '\n'));
    EXPECT_EQ(lines % 10, 0u) << kind;
    const ReadBack read = readRecords(run.output);
    EXPECT_EQ(read.rounds.size(), c.rounds == 0 ? lines / 10 : c.rounds) << kind;
    EXPECT_GT(read.rounds.size(), 0u) << kind;
    EXPECT_EQ(read.skipped.incompleteBlocks, 0u) << kind;
    EXPECT_EQ(read.skipped.unrecognisedLines, 0u) << kind;
    EXPECT_EQ(learnersOf(read).size(), c.learners) << kind;
  }

  // A file of one round each, for many files.
  ASSERT_EQ(runProgram({python, generator, "files", "12", folder.path()}), 0);
  std::set<std::string> learners;
  for (int i = 1; i <= 12; ++i) {
    const ReadBack read = readRecords(readFile(folder.file("r" + std::to_string(i) + ".txt")));
    EXPECT_EQ(read.rounds.size(), 1u) << i;
    EXPECT_EQ(read.skipped.incompleteBlocks + read.skipped.unrecognisedLines, 0u) << i;
    const std::set<std::string> names = learnersOf(read);
    learners.insert(names.begin(), names.end());
  }
  EXPECT_EQ(learners.size(), 12u);
}

}  // namespace
