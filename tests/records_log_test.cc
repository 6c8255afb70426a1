/*
 * Tests the records log that the drill appends to. Each round adds one block after whatever the
 * file already holds, and the file is created with the first block. A block that cannot be added
 * is reported once per round on the run's error stream, and the rest of the run goes on unchanged.
 * Rounds are driven through runDrillOn with a scripted clock, a scripted random source and
 * scripted answers. Expected blocks come from logBlock, passed through inTextMode. The last tests
 * call RecordsLog directly, in the order logHeading, logResults, logRating.
 */
#include "drill/records_log.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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
  // withScore returns the same BlockLines, so the rating is set on them in one statement.
  lines.withScore(score).rating = rating;
  return block(lines);
}

// Every draw zero makes every problem 1 - 1, whose answer is 0/1.
constexpr const char* ALL_RIGHT = "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
// Answers of 1 are all wrong against 0/1, and HALF_RIGHT alternates so that five of ten are right.
constexpr const char* ALL_WRONG = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
constexpr const char* HALF_RIGHT = "0\n1\n0\n1\n0\n1\n0\n1\n0\n1\n";

// The first round runs from START to START + 45s. The second runs from START + 60s to START +
// 1000060s, an elapsed time of 1e6 seconds that ends on Fri Mar 12. The third starts and ends at
// one instant.
DrillRun playThreeRounds(const std::string& recordsPath) {
  ScriptedClock clock{{START, START, START + 45s, START + 60s, START + 1000060s, START + 1000100s,
                       START + 1000100s}};
  ScriptedRandom random;
  // The empty first line answers the name prompt with nothing, so every block records an empty
  // name. The answers y, y, n give exactly three rounds.
  const std::string threeRounds =
      std::string("\n") + ALL_RIGHT + "y\n" + HALF_RIGHT + "y\n" + ALL_WRONG + "n\n";
  return runDrillOn(threeRounds, clock.clock(), random.source(), recordsPath);
}

TEST(RecordsLog, AppendsOneBlockPerRoundAfterExistingContent) {
  ScratchFolder folder;
  const std::string path = folder.file("records.txt");
  // The earlier text has no final line break, and the first block must still follow it directly.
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

// A folder that this process cannot add a file to, or false where it can all the same (as root,
// or on Windows, where a folder's read-only mark does not keep files out).
bool makeReadOnlyFolder(const std::string& path) {
  namespace fs = std::filesystem;
  fs::create_directory(path);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string probe = path + "/probe";
  // Trying a real file shows whether the permissions hold for this process. The probe is removed,
  // so the folder stays empty.
  if (std::FILE* file = std::fopen(probe.c_str(), "w")) {
    std::fclose(file);
    std::remove(probe.c_str());
    return false;
  }
  return true;
}

TEST(RecordsLog, ARoundThatCannotBeAddedIsNamedOnTheErrorStreamAndChangesNothingElse) {
  ScratchFolder writable;
  // A run to a writable path gives the output that every failing case must match exactly.
  const DrillRun logged = playThreeRounds(writable.file("records.txt"));
  ASSERT_EQ(logged.errors, "");

  struct Case {
    const char* what;
    const char* reason;  // as the C library names it
    // Makes the surroundings in `folder` and returns the records path; "" where they cannot be
    // made here.
    std::string (*prepare)(const ScratchFolder& folder);
  };
  // Each case makes appending fail in a different way, and the reason must be the C library's text
  // for that failure.
  const Case cases[] = {
      {"a folder of that name", ON_WINDOWS ? "Permission denied" : "Is a directory",
       [](const ScratchFolder& folder) {
         std::filesystem::create_directory(folder.file("records.txt"));
         return folder.file("records.txt");
       }},
      {"a full disk", "No space left on device",
       [](const ScratchFolder& folder) {
         if (ON_WINDOWS) return std::string();  // no /dev/full there
         // Linux's disk that is always full
         std::filesystem::create_symlink("/dev/full", folder.file("records.txt"));
         return folder.file("records.txt");
       }},
      {"a missing folder", "No such file or directory",
       [](const ScratchFolder& folder) { return folder.file("gone/records.txt"); }},
      {"a FIFO that nobody reads", "No such device or address",
       [](const ScratchFolder& folder) {
#ifdef _WIN32
         static_cast<void>(folder);
         return std::string();
#else
         const std::string path = folder.file("records.txt");
         return mkfifo(path.c_str(), 0666) == 0 ? path : std::string();
#endif
       }},
      {"a read-only folder", "Permission denied",
       [](const ScratchFolder& folder) {
         return makeReadOnlyFolder(folder.file("in")) ? folder.file("in/records.txt")
                                                      : std::string();
       }},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const std::string path = c.prepare(folder);
    // Surroundings that cannot be made on this platform or as this user skip the case.
    if (path.empty()) continue;
    DrillRun run{};
    // standardErrorOf captures the process's real error stream, which must stay empty, while the
    // failure lines go to run.errors.
    const std::string errors = standardErrorOf([&] { run = playThreeRounds(path); });
    EXPECT_EQ(run.output, logged.output) << c.what;
    EXPECT_EQ(run.status, 0) << c.what;
    const std::string line =
        "velkor: could not add this round to records.txt: " + std::string(c.reason) + "\n";
    std::string lines;  // once for each of the three rounds
    for (int round = 0; round < 3; ++round) lines += line;
    EXPECT_EQ(run.errors, lines) << c.what;
    EXPECT_EQ(errors, "") << c.what;  // through the seam alone
  }
}

TEST(RecordsLog, TheFailureIsNamedAfterTheWholeReportHasGoneOut) {
  // Both streams append to one file, as a console shows both: the report, buffered, must be out
  // before the line that names the failure.
  ScratchFolder folder;
  const std::string shown = folder.file("console");
  std::FILE* out = std::fopen(shown.c_str(), "ab");
  // Two separate streams append to one file, so each write lands at the end in the order it is
  // flushed.
  std::FILE* err = std::fopen(shown.c_str(), "ab");
  ASSERT_NE(out, nullptr);
  ASSERT_NE(err, nullptr);
  // A full 64 KiB buffer holds the report in memory. The failure line must still come after it, so
  // the report has to be flushed before anything is written to the error stream.
  ASSERT_EQ(std::setvbuf(out, nullptr, _IOFBF, 1 << 16), 0);
  std::FILE* in = streamOf(std::string("Ann\n") + ALL_RIGHT + "y\n" + ALL_WRONG + "n\n");
  ScriptedClock clock{{START, START, START + 45s, START + 60s, START + 100s}};
  ScriptedRandom random;
  const std::string records = folder.file("records.txt");
  // A folder at the records path makes every append fail.
  ASSERT_TRUE(std::filesystem::create_directory(records));
  const DrillEnvironment env{in, out, err, clock.clock(), random.source(), records.c_str()};
  EXPECT_EQ(runDrill(env), 0);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  const std::string text = readFile(shown);
  const std::string failure = std::string("velkor: could not add this round to records.txt: ") +
                              (ON_WINDOWS ? "Permission denied" : "Is a directory") + "\n";
  const std::string first = "Timed performance score is 22\n";
  const std::string second = "Timed performance score is 0\n";
  const std::size_t firstAt = text.find(first);
  const std::size_t secondAt = text.find(second);
  ASSERT_NE(firstAt, std::string::npos) << text;
  ASSERT_NE(secondAt, std::string::npos) << text;
  EXPECT_EQ(text.substr(firstAt + first.size(), failure.size()), failure) << text;
  // The second round ends with the same failure line, and the prompt to go again follows it.
  EXPECT_EQ(text.substr(secondAt + second.size()),
            failure + "\nDo you want to go again? (y or n) ");
}

TEST(RecordsLog, AppendsPastTwoGibibytes) {
  ScratchFolder folder;
  const std::string path = folder.file("records.txt");
  // 3 GiB is past what a signed 32-bit offset can hold, so the append must work with larger
  // offsets.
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
  // The file grows by exactly the block, so the block went past the 3 GiB mark and overwrote none
  // of the earlier bytes.
  EXPECT_EQ(std::filesystem::file_size(path), large + inTextMode(expected).size());
}

TEST(RecordsLog, ABlockReachesTheFileOnlyWhenTheLogCloses) {
  ScratchFolder folder;
  const std::string path = folder.file("records.txt");
  RecordsLog log(path.c_str());
  // A 255-character name makes the block long, so any part of it written early would show up in
  // the file.
  log.logHeading(std::string(255, 'n').c_str(), START, START + 45s, 45);
  log.logResults(10, 100, "A+");
  // On Windows the C runtime may write a text-mode block in pieces; copies side by side take
  // turns by a lock on the file there instead.
  if (!ON_WINDOWS) {
    EXPECT_EQ(readFile(path), "");
  }
  log.logRating(22);
  // Only after logRating is the whole block in the file, while the log is still open.
  EXPECT_EQ(readFile(path), inTextMode(logBlock(std::string(255, 'n'), "Mon Mar 01 09:15:45 2004",
                                                "Mon Mar 01 09:15:00 2004", 45, 10, 22)));
}

}  // namespace
