// Runs the built program the way scripts do: through pipes, in a folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fakes.h"

namespace {

// The built drill, started in `folder` with both standard streams on pipes.
class DrillProcess {
 public:
  explicit DrillProcess(const std::string& folder) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      close(toChild[0]);
      close(toChild[1]);
      close(fromChild[0]);
      close(fromChild[1]);
      if (chdir(folder.c_str()) == 0) execl(VELKOR_BINARY, "velkor", "ignored-argument", nullptr);
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
  }
  ~DrillProcess() {
    closeInput();
    if (output_ >= 0) close(output_);
    if (pid_ > 0) waitStatus();
  }

  void type(const std::string& line) const {
    ASSERT_EQ(write(input_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }
  void closeInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }

  // Reads output until it ends with `prompt`, while the program waits for input; false if the
  // prompt does not show within a minute (it was never flushed).
  bool waitFor(const std::string& prompt) {
    while (seen_.size() < prompt.size() ||
           seen_.compare(seen_.size() - prompt.size(), prompt.size(), prompt) != 0) {
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, 60000) <= 0) return false;
      char chunk[4096];
      const ssize_t got = read(output_, chunk, sizeof chunk);
      if (got <= 0) return false;
      seen_.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
  }
  // Reads the rest of the output and returns the exit status.
  int waitStatus() {
    char chunk[4096];
    ssize_t got;
    while ((got = read(output_, chunk, sizeof chunk)) > 0)
      seen_.append(chunk, static_cast<std::size_t>(got));
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  const std::string& seen() const { return seen_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string seen_;
};

TEST(Executable, ShowsEveryPromptBeforeWaitingAndExitsZero) {
  ScratchFolder folder;
  DrillProcess drill(folder.path());
  ASSERT_TRUE(drill.waitFor("What is your name? "));
  drill.type("Ann\n");
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(drill.waitFor(" =   ")) << "problem " << i;
    drill.type("1\n");
  }
  ASSERT_TRUE(drill.waitFor("Do you want to go again? (y or n) "));
  drill.type("n\n");
  drill.closeInput();
  const int status = drill.waitStatus();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(drill.seen().find("Test results for Ann:\n"), std::string::npos);
  EXPECT_NE(readFile(folder.file("records.txt")).find("Test results for Ann:\n"),
            std::string::npos);
}

TEST(Executable, EndOfInputAtTheNameEndsQuietly) {
  ScratchFolder folder;
  DrillProcess drill(folder.path());
  drill.closeInput();
  const int status = drill.waitStatus();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(drill.seen().substr(drill.seen().size() - 20), "What is your name? \n");
}

// Checks that `records` is a run of whole ten-line blocks; returns how many.
int countWholeBlocks(const std::string& records) {
  static const char* const STARTS[] = {
      "-------- velkor.exe freeware from velkor.example.org---------",
      "Test results for ",
      "Ending time:    ",
      "Starting time:  ",
      "Elapsed time:   ",
      "10 problems, add/subtract mixed numbers",
      "Problems/answers mixed numbers in lowest terms",
      "Operands = 1-10 / 1-15, answers are always positive",
      "Results: ",
      "Time/performance rating: "};
  std::istringstream lines(records);
  std::string line;
  int index = 0;
  int blocks = 0;
  while (std::getline(lines, line)) {
    if (line.rfind(STARTS[index % 10], 0) != 0) return -1;
    if (++index % 10 == 0) ++blocks;
  }
  return index % 10 == 0 && (records.empty() || records.back() == '\n') ? blocks : -1;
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
  std::string command = "cd '" + folder.path() + "' || exit 1; ";
  for (int copy = 0; copy < COPIES; ++copy) {
    command +=
        std::string("'") + VELKOR_BINARY + "' < input" + std::to_string(copy) + " > /dev/null & ";
  }
  command += "wait";
  ASSERT_EQ(std::system(command.c_str()), 0);  // NOLINT(cert-env33-c): starts copies side by side
  EXPECT_EQ(countWholeBlocks(readFile(folder.file("records.txt"))), COPIES * ROUNDS);
}

}  // namespace
