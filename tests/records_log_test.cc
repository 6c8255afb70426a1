#include "drill/records_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fakes.h"
#include "support/capture.h"
#include "support/host.h"
#include "support/records_block.h"

namespace {

using namespace std::chrono_literals;

// The block of `name`'s round as the drill writes it.
std::string logBlock(const std::string& name, const std::string& ending,
                     const std::string& starting, double elapsed, std::int32_t score,
                     std::int32_t rating) {
  BlockLines lines;
  lines.name = name;
  lines.ending = ending;
  lines.starting = starting;
  lines.elapsed = elapsed;
  lines.withScore(score).rating = rating;
  return block(lines);
}

// Every draw zero makes every problem 1 - 1, whose answer is 0/1.
constexpr const char* ALL_RIGHT = "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
constexpr const char* ALL_WRONG = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
constexpr const char* HALF_RIGHT = "0\n1\n0\n1\n0\n1\n0\n1\n0\n1\n";

DrillRun playThreeRounds(const std::string& recordsPath) {
  ScriptedClock clock{{START, START, START + 45s, START + 60s, START + 1000060s, START + 1000100s,
                       START + 1000100s}};
  ScriptedRandom random;
  const std::string threeRounds =
      std::string("\n") + ALL_RIGHT + "y\n" + HALF_RIGHT + "y\n" + ALL_WRONG + "n\n";
  return runDrillOn(threeRounds, clock.clock(), random.source(), recordsPath);
}

TEST(RecordsLog, AppendsOneBlockPerRoundAfterExistingContent) {
  ScratchFolder folder;
  const std::string path = folder.file("records.txt");
  const std::string earlier = "written before\nlast line without a break";
  writeFile(path, earlier);
  playThreeRounds(path);
  EXPECT_EQ(
      readFile(path),
      earlier +
          inTextMode(
              logBlock("", "Mon Mar 01 09:15:45 2004", "Mon Mar 01 09:15:00 2004", 45, 10, 22) +
              logBlock("", "Fri Mar 12 23:02:40 2004", "Mon Mar 01 09:16:00 2004", 1e6, 5, 0) +
              logBlock("", "Fri Mar 12 23:03:20 2004", "Fri Mar 12 23:03:20 2004", 0, 0, 0)));
}

TEST(RecordsLog, CreatesTheFileWithTheFirstBlock) {
  ScratchFolder folder;
  ScriptedClock clock{{START}};
  ScriptedRandom random;
  runDrillOn(std::string("Ann\n") + ALL_RIGHT + "n\n", clock.clock(), random.source(),
             folder.file("records.txt"));
  EXPECT_EQ(readFile(folder.file("records.txt")),
            inTextMode(logBlock("Ann", "Mon Mar 01 09:15:00 2004", "Mon Mar 01 09:15:00 2004", 0,
                                10, 1000)));
}

TEST(RecordsLog, AFileThatCannotBeWrittenChangesNothingElse) {
  ScratchFolder writable;
  const std::string console = playThreeRounds(writable.file("records.txt")).output;

  struct Case {
    const char* what;
    void (*prepare)(const std::string& path);
  };
  const Case cases[] = {
      {"a folder of that name",
       [](const std::string& path) { ASSERT_TRUE(std::filesystem::create_directory(path)); }},
      {"a full disk",
       [](const std::string& path) {
         std::filesystem::create_symlink("/dev/full", path);  // Linux's disk that is always full
       }},
      {"a missing folder", [](const std::string&) {}},
  };
  for (const Case& c : cases) {
    if (ON_WINDOWS && std::string(c.what) == "a full disk") continue;  // no /dev/full there
    ScratchFolder folder;
    std::string path = folder.file("records.txt");
    if (std::string(c.what) == "a missing folder") path = folder.file("gone/records.txt");
    c.prepare(path);
    DrillRun run{};
    const std::string errors = standardErrorOf([&] { run = playThreeRounds(path); });
    EXPECT_EQ(run.output, console) << c.what;
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(errors, "") << c.what;
  }
}

TEST(RecordsLog, AppendsPastTwoGibibytes) {
  ScratchFolder folder;
  const std::string path = folder.file("records.txt");
  const std::uintmax_t large = std::uintmax_t{3} << 30;  // sparse: takes no room on disk
  writeFile(path, "");
  std::filesystem::resize_file(path, large);
  {
    RecordsLog log(path.c_str());
    log.logHeading("Ann", START, START + 45s, 45);
    log.logResults(10, 100, "A+");
    log.logRating(22);
  }
  const std::string expected =
      logBlock("Ann", "Mon Mar 01 09:15:45 2004", "Mon Mar 01 09:15:00 2004", 45, 10, 22);
  EXPECT_EQ(std::filesystem::file_size(path), large + inTextMode(expected).size());
}

TEST(RecordsLog, ABlockReachesTheFileOnlyWhenTheLogCloses) {
  ScratchFolder folder;
  const std::string path = folder.file("records.txt");
  RecordsLog log(path.c_str());
  log.logHeading(std::string(255, 'n').c_str(), START, START + 45s, 45);
  log.logResults(10, 100, "A+");
  // On Windows the C runtime may write a text-mode block in pieces; copies side by side take
  // turns by a lock on the file there instead.
  if (!ON_WINDOWS) {
    EXPECT_EQ(readFile(path), "");
  }
  log.logRating(22);
  EXPECT_EQ(readFile(path), inTextMode(logBlock(std::string(255, 'n'), "Mon Mar 01 09:15:45 2004",
                                                "Mon Mar 01 09:15:00 2004", 45, 10, 22)));
}

}  // namespace
