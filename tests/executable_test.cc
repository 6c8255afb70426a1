// Runs the built program the way scripts and learners do: in a folder of its own, its standard
// streams on files or pipes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "records/line_template.h"
#include "records/records_format.h"
#include "support/host.h"
#include "support/run_program.h"
#include "support/scratch_file.h"

namespace {

TEST(Executable, ShowsEveryPromptBeforeWaitingAndExitsZero) {
  ScratchFolder folder;
  RunningProgram drill({VELKOR_BINARY, "ignored-argument"}, folder.path());
  ASSERT_TRUE(drill.started());
  ASSERT_TRUE(drill.waitFor("What is your name? "));
  ASSERT_TRUE(drill.type("Ann\n"));
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(drill.waitFor(" =   ")) << "problem " << i;
    ASSERT_TRUE(drill.type("1\n"));
  }
  ASSERT_TRUE(drill.waitFor("Do you want to go again? (y or n) "));
  ASSERT_TRUE(drill.type("n\n"));
  EXPECT_EQ(drill.finish(), 0);
  EXPECT_NE(drill.output().find(inTextMode("Test results for Ann:\n")), std::string::npos);
  EXPECT_NE(readFile(folder.file("records.txt")).find(inTextMode("Test results for Ann:\n")),
            std::string::npos);
}

TEST(Executable, EndOfInputAtTheNameEndsQuietly) {
  ScratchFolder folder;
  const ProgramRun drill = runProgramOn({VELKOR_BINARY}, folder.path(), "");
  EXPECT_EQ(drill.status, 0);
  const std::string end = inTextMode("What is your name? \n");
  ASSERT_GE(drill.output.size(), end.size());
  EXPECT_EQ(drill.output.substr(drill.output.size() - end.size()), end);
  EXPECT_EQ(drill.errors, "");
}

// Checks that `records` is a run of whole blocks, each line as its template in the records format
// has it (on Windows, before the carriage return of a text file's line break); returns how many.
int countWholeBlocks(const std::string& records) {
  const BlockTemplate format(LOG_BLOCK);
  std::vector<std::string_view> row(format.fieldCount());
  std::istringstream lines(records);
  std::string line;
  std::size_t index = 0;
  int blocks = 0;
  while (std::getline(lines, line)) {
    std::string_view text = line;
    if (ON_WINDOWS && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!format.splitLine(index % format.lineCount(), text, row.data())) return -1;
    if (++index % format.lineCount() == 0) ++blocks;
  }
  return index % format.lineCount() == 0 && (records.empty() || records.back() == '\n') ? blocks
                                                                                        : -1;
}

TEST(Executable, LearnersSideBySideNeverInterleaveTheirBlocks) {
  ScratchFolder folder;
  constexpr int COPIES = 4;
  constexpr int ROUNDS = 500;
  std::string session;
  for (int round = 0; round < ROUNDS; ++round) {
    session += round == 0 ? "" : "y\n";
    session += "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";
  }
  for (int copy = 0; copy < COPIES; ++copy) {
    writeFile(folder.file("input" + std::to_string(copy)),
              "learner " + std::to_string(copy) + " with a long name" + std::string(200, '.') +
                  "\n" + session + "n\n");
  }
  std::array<int, COPIES> statuses{};
  std::vector<std::thread> copies;
  copies.reserve(COPIES);
  for (int copy = 0; copy < COPIES; ++copy) {
    copies.emplace_back([&, copy] {
      const std::string number = std::to_string(copy);
      statuses[static_cast<std::size_t>(copy)] = runProgram(
          {VELKOR_BINARY}, {folder.path(), "input" + number, "output" + number, "errors" + number});
    });
  }
  for (std::thread& copy : copies) copy.join();
  ASSERT_EQ(statuses, (std::array<int, COPIES>{}));  // each exited with 0
  EXPECT_EQ(countWholeBlocks(readFile(folder.file("records.txt"))), COPIES * ROUNDS);
}

// Every line break of `text` is the one this system's text files use: no LF alone on Windows,
// no CR at all elsewhere.
bool breaksLinesAsTextFiles(const std::string& text) {
  std::string rest = text;
  const std::string lineBreak = TEXT_LINE_BREAK;
  for (std::size_t at; (at = rest.find(lineBreak)) != std::string::npos;) {
    rest.erase(at, lineBreak.size());
  }
  return ON_WINDOWS ? rest.find('\r') == std::string::npos && rest.find('\n') == std::string::npos
                    : text.find('\r') == std::string::npos;
}

// `text` with this system's line breaks read back as "\n".
std::string asLines(const std::string& text) {
  std::string lines;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (ON_WINDOWS && text.compare(at, 2, "\r\n") == 0) continue;
    lines += text[at];
  }
  return lines;
}

// The lines of `text` that begin with `start`.
std::vector<std::string> linesStarting(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream lines(asLines(text));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) == 0) found.push_back(line);
  }
  return found;
}

TEST(Executable, PlaysTheWholeDialogueInTheSystemsTextConvention) {
  ScratchFolder folder;
  std::string round;
  for (int i = 1; i <= 10; ++i) round += std::to_string(i) + "\r\n";  // typed with CR LF
  const ProgramRun drill = runProgramOn({VELKOR_BINARY, "ignored-argument"}, folder.path(),
                                        "Ann Lee\r\n" + round + "y\r\n\r\n" + round + "n\r\n");
  ASSERT_EQ(drill.status, 0);
  EXPECT_EQ(drill.errors, "");
  EXPECT_TRUE(breaksLinesAsTextFiles(drill.output)) << drill.output;
  const std::string console = asLines(drill.output);
  EXPECT_EQ(console.rfind("velkor: practise adding and subtracting fractions and mixed numbers.\n"
                          "Answer each problem as a mixed number in lowest terms, like '2 1/6', "
                          "'3/4' or '5'.\n\nWhat is your name? Starting time:  ",
                          0),
            0u)
      << console;
  EXPECT_EQ(linesStarting(console, "10.   ").size(), 2u);
  EXPECT_EQ(console.substr(console.size() - 35), "\nDo you want to go again? (y or n) ");

  const std::string records = readFile(folder.file("records.txt"));
  EXPECT_TRUE(breaksLinesAsTextFiles(records)) << records;
  EXPECT_EQ(countWholeBlocks(asLines(records)), 2);
  for (const char* start : {"Test results for ", "Ending time:    ", "Starting time:  "}) {
    EXPECT_EQ(linesStarting(records, start), linesStarting(console, start)) << start;
  }
  EXPECT_EQ(linesStarting(records, "Test results for Ann Lee:").size(), 2u);

  // velkor-progress reads those records back: one learner, two rounds, even where the two rounds,
  // scripted within a second, came out alike to the letter.
  const ProgramRun csv = runProgramOn({VELKOR_PROGRESS_BINARY, "--csv"}, folder.path(), "");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.errors, "");
  EXPECT_EQ(linesStarting(csv.output, "Ann Lee,").size(), 2u) << csv.output;
}

TEST(Executable, ARoundThatCannotBeAddedIsNamedOnStandardError) {
  ScratchFolder folder;
  ASSERT_TRUE(std::filesystem::create_directory(folder.file("records.txt")));
  std::string round;
  for (int i = 1; i <= 10; ++i) round += "1\n";
  const ProgramRun drill =
      runProgramOn({VELKOR_BINARY}, folder.path(), "Ann\n" + round + "y\n" + round + "n\n");
  EXPECT_EQ(drill.status, 0);
  const std::string line = std::string("velkor: could not add this round to records.txt: ") +
                           (ON_WINDOWS ? "Permission denied" : "Is a directory") + TEXT_LINE_BREAK;
  EXPECT_EQ(drill.errors, line + line);
  // The drill goes on as ever: both rounds reported, the question after each.
  EXPECT_EQ(linesStarting(drill.output, "Timed performance score is ").size(), 2u);
  const std::string end = inTextMode("\nDo you want to go again? (y or n) ");
  ASSERT_GE(drill.output.size(), end.size());
  EXPECT_EQ(drill.output.substr(drill.output.size() - end.size()), end);
}

TEST(Executable, CtrlZStartingALineEndsInputOnWindows) {
  std::string answers;
  for (int i = 1; i <= 10; ++i) answers += "1\r\n";
  struct Case {
    const char* where;
    std::string input;
    bool ends;               // input ends at the Ctrl+Z
    const char* lastPrompt;  // what the drill shows last if it does
  };
  const Case cases[] = {
      {"at the name", "\x1a\r\nAnn\r\n" + answers + "n\r\n", ON_WINDOWS, "What is your name? "},
      {"at the first answer", "Ann\r\n\x1a\r\n" + answers + "n\r\n", ON_WINDOWS, " =   "},
      {"after the first answer", "Ann\r\n1\r\n\x1a" + answers + "n\r\n", ON_WINDOWS, " =   "},
      {"inside an answer", "Ann\r\n1\x1a\r\n" + answers + "n\r\n", false, ""},
      {"inside the name", "A\x1an\r\n" + answers + "n\r\n", false, ""},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const ProgramRun drill = runProgramOn({VELKOR_BINARY}, folder.path(), c.input);
    EXPECT_EQ(drill.status, 0) << c.where;
    // Input that ends before a round is over leaves the round unreported and unlogged.
    EXPECT_EQ(drill.output.find("Test results for ") == std::string::npos, c.ends) << c.where;
    EXPECT_EQ(std::filesystem::exists(folder.file("records.txt")), !c.ends) << c.where;
    const std::string end =
        c.ends ? c.lastPrompt + std::string(TEXT_LINE_BREAK) : "Do you want to go again? (y or n) ";
    ASSERT_GE(drill.output.size(), end.size()) << c.where;
    EXPECT_EQ(drill.output.substr(drill.output.size() - end.size()), end) << c.where;
  }
}

}  // namespace
