// The built programs in surroundings that could stop them: records.txt a FIFO, a folder or a full
// disk, a file-size limit, standard input that does not wait, standard output that does not wait
// and is read late. Each run is compared byte for byte with a run on a writable records.txt made
// within the same clock second, so that both draw the same problems.
#include <gtest/gtest.h>

#ifdef _WIN32

// Windows has no FIFOs in the file system, no file-size limit and no non-blocking standard
// input; these surroundings exist only on POSIX systems.
TEST(SurroundingsTest, AFifoThatNobodyReadsIsNotLogged) { GTEST_SKIP() << "POSIX only: FIFOs"; }
TEST(SurroundingsTest, AFolderOrAFullDiskIsNamedAfterTheReport) {
  GTEST_SKIP() << "POSIX only: /dev/full, standard error on standard output's pipe";
}
TEST(SurroundingsTest, AFifoWithAReaderReceivesEveryBlock) { GTEST_SKIP() << "POSIX only: FIFOs"; }
TEST(SurroundingsTest, AFileSizeLimitKeepsTheEarlierRecords) {
  GTEST_SKIP() << "POSIX only: file-size limits";
}
TEST(SurroundingsTest, InputThatDoesNotWaitIsWaitedFor) {
  GTEST_SKIP() << "POSIX only: non-blocking standard input";
}
TEST(SurroundingsTest, OutputThatDoesNotWaitGetsEveryByte) {
  GTEST_SKIP() << "POSIX only: non-blocking standard output";
}
TEST(SurroundingsTest, ProgressOutputThatDoesNotWaitGetsEveryByte) {
  GTEST_SKIP() << "POSIX only: non-blocking standard output";
}

#else

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "fakes.h"
#include "support/records_block.h"

namespace {

// What the program meets besides its folder.
struct Surroundings {
  bool nonBlockingInput = false;  // standard input a pipe set not to wait, fed in pieces
  // Standard output a pipe set not to wait, as small as the system makes one, and read only
  // after a pause: the program finds it full.
  bool lateNonBlockingOutput = false;
  bool errorsWithOutput = false;  // standard error on standard output's pipe, as 2>&1 makes it
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

struct SurroundedRun {
  std::string output;
  std::string errors;
  int status = -1;
};

// Writes `input` to `descriptor`, all at once or in small pieces with pauses between them, so
// that the reader finds nothing to read now and then. Stops early if the reader has gone.
void feed(int descriptor, const std::string& input, bool inPieces) {
  constexpr std::size_t PIECE = 4;  // splits lines too
  const std::size_t step = inPieces ? PIECE : input.size();
  for (std::size_t at = 0; at < input.size(); at += step) {
    if (inPieces) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::size_t size = std::min(step, input.size() - at);
    if (write(descriptor, input.data() + at, size) != static_cast<ssize_t>(size)) return;
  }
}

// Reads `output` and `errors` to their ends; false if they have not ended within ten seconds.
bool drain(int output, int errors, SurroundedRun& run) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  pollfd streams[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
  std::string* texts[2] = {&run.output, &run.errors};
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(streams, 2, static_cast<int>(left.count())) <= 0) return false;
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char chunk[4096];
      const ssize_t got = read(streams[i].fd, chunk, sizeof chunk);
      if (got > 0) {
        texts[i]->append(chunk, static_cast<std::size_t>(got));
      } else {
        streams[i].fd = -1;
      }
    }
  }
  return true;
}

// Runs the built `program` in `folder` on `input`, its standard streams on pipes; a run that
// has not ended within ten seconds is killed and has status -1.
SurroundedRun runIn(const char* program, const std::string& folder, const std::string& input,
                    const Surroundings& how) {
  int in[2];
  int out[2];
  int err[2];
  SurroundedRun run;
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;
  if (how.nonBlockingInput) fcntl(in[0], F_SETFL, fcntl(in[0], F_GETFL) | O_NONBLOCK);
  if (how.lateNonBlockingOutput) {
#ifdef F_SETPIPE_SZ
    fcntl(out[1], F_SETPIPE_SZ, 1);  // rounded up to one page
#endif
    fcntl(out[1], F_SETFL, fcntl(out[1], F_GETFL) | O_NONBLOCK);
  }
  const rlimit limit{how.fileSizeLimit, how.fileSizeLimit};
  const char* directory = folder.c_str();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(how.errorsWithOutput ? out[1] : err[1], STDERR_FILENO);
    for (const int descriptor : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(descriptor);
    // Default dispositions, whatever this test program was started with: the program must
    // prepare for its surroundings itself.
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    if ((how.fileSizeLimit == RLIM_INFINITY || setrlimit(RLIMIT_FSIZE, &limit) == 0) &&
        chdir(directory) == 0) {
      execl(program, program, nullptr);
    }
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // A program that ends early must fail the test, not end it with SIGPIPE.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  feed(in[1], input, how.nonBlockingInput);
  close(in[1]);
  sigaction(SIGPIPE, &previous, nullptr);
  if (how.lateNonBlockingOutput) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const bool ended = drain(out[0], err[0], run);
  close(out[0]);
  close(err[0]);
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (ended) run.status = status;
  return run;
}

constexpr const char* SESSION =
    "Ann\n2 1/6\n1/2\n\n3\n4\n5\n6\n7\n8\n9\n10\ny\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\nn\n";

// Runs a program (the drill unless told otherwise) on one input twice within one clock second:
// as scripts do, in plain(), and in hostile surroundings, in hostile(). `prepare` readies each
// pair of fresh folders.
class SurroundingsTest : public testing::Test {
 protected:
  void runBoth(
      const std::string& input, const Surroundings& how,
      const std::function<void()>& prepare = [] {}, const char* program = VELKOR_BINARY) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      plain_ = std::make_unique<ScratchFolder>();
      hostile_ = std::make_unique<ScratchFolder>();
      prepare();
      if (HasFatalFailure()) return;
      const std::time_t second = std::time(nullptr);
      plainRun_ = runIn(program, plain_->path(), input, Surroundings{});
      hostileRun_ = runIn(program, hostile_->path(), input, how);
      if (std::time(nullptr) == second || hostileRun_.status == -1) return;  // same, or hung
    }
    FAIL() << "a clock second turned during every attempt";
  }

  // The hostile run ended normally, its console byte for byte that of the plain run, and its
  // standard error `errors`.
  void expectSameConsole(const std::string& errors = "") const {
    ASSERT_TRUE(WIFEXITED(plainRun_.status));
    ASSERT_EQ(WEXITSTATUS(plainRun_.status), 0);
    ASSERT_NE(hostileRun_.status, -1) << "still running after ten seconds";
    EXPECT_FALSE(WIFSIGNALED(hostileRun_.status)) << "signal " << WTERMSIG(hostileRun_.status);
    EXPECT_EQ(hostileRun_.status, 0);  // exited with 0
    EXPECT_EQ(hostileRun_.output, plainRun_.output);
    EXPECT_EQ(hostileRun_.errors, errors);
  }

  // The hostile run ended normally, its standard error on its standard output: the plain run's
  // console with `errors` after the report of every round.
  void expectConsoleWithErrors(const std::string& errors) const {
    ASSERT_TRUE(WIFEXITED(plainRun_.status));
    ASSERT_EQ(WEXITSTATUS(plainRun_.status), 0);
    ASSERT_EQ(hostileRun_.status, 0);  // exited with 0
    std::string expected = plainRun_.output;
    const std::string reportEnd = "\nTimed performance score is ";
    for (std::size_t at = 0; (at = expected.find(reportEnd, at)) != std::string::npos;) {
      at = expected.find('\n', at + 1) + 1;
      expected.insert(at, errors);
    }
    EXPECT_EQ(hostileRun_.output, expected);
    EXPECT_EQ(hostileRun_.errors, "");
  }

  const ScratchFolder& plain() const { return *plain_; }
  const ScratchFolder& hostile() const { return *hostile_; }
  const std::string& hostileOutput() const { return hostileRun_.output; }

 private:
  std::unique_ptr<ScratchFolder> plain_;
  std::unique_ptr<ScratchFolder> hostile_;
  SurroundedRun plainRun_;
  SurroundedRun hostileRun_;
};

// What the drill says on standard error for each round that it cannot add to records.txt.
std::string cannotAdd(const char* reason) {
  const std::string line =
      std::string("velkor: could not add this round to records.txt: ") + reason + "\n";
  return line + line;  // SESSION plays two rounds
}

TEST_F(SurroundingsTest, AFifoThatNobodyReadsIsNotLogged) {
  runBoth(SESSION, Surroundings{},
          [&] { ASSERT_EQ(mkfifo(hostile().file("records.txt").c_str(), 0666), 0); });
  expectSameConsole(cannotAdd("No such device or address"));
}

TEST_F(SurroundingsTest, AFolderOrAFullDiskIsNamedAfterTheReport) {
  // Things that not even root can write through.
  Surroundings merged;
  merged.errorsWithOutput = true;
  runBoth(SESSION, merged,
          [&] { ASSERT_EQ(mkdir(hostile().file("records.txt").c_str(), 0777), 0); });
  expectConsoleWithErrors("velkor: could not add this round to records.txt: Is a directory\n");
  runBoth(SESSION, merged,
          [&] { ASSERT_EQ(symlink("/dev/full", hostile().file("records.txt").c_str()), 0); });
  expectConsoleWithErrors(
      "velkor: could not add this round to records.txt: No space left on device\n");
}

TEST_F(SurroundingsTest, AFifoWithAReaderReceivesEveryBlock) {
  int reader = -1;
  runBoth(SESSION, Surroundings{}, [&] {
    if (reader >= 0) close(reader);
    const std::string fifo = hostile().file("records.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
  });
  expectSameConsole();
  std::string received;
  char chunk[4096];
  ssize_t got;
  while ((got = read(reader, chunk, sizeof chunk)) > 0)
    received.append(chunk, static_cast<std::size_t>(got));
  close(reader);
  const std::string records = readFile(plain().file("records.txt"));
  EXPECT_NE(records.find("Test results for Ann:\n"), std::string::npos);
  EXPECT_EQ(received, records);
}

TEST_F(SurroundingsTest, AFileSizeLimitKeepsTheEarlierRecords) {
  const auto blockOf = [](const std::string& name) {
    BlockLines lines;
    lines.name = name;
    return block(lines);
  };
  // Two earlier blocks in 915 bytes, so that a limit of 1024 cuts the new one.
  std::string earlier = blockOf("Bob");
  earlier += blockOf(std::string(915 - earlier.size() - blockOf("").size(), 'E'));
  ASSERT_EQ(earlier.size(), 915u);
  Surroundings limited;
  limited.fileSizeLimit = 1024;
  runBoth(SESSION, limited, [&] {
    writeFile(plain().file("records.txt"), earlier);
    writeFile(hostile().file("records.txt"), earlier);
  });
  expectSameConsole(cannotAdd("File too large"));
  const std::string whole = readFile(plain().file("records.txt"));
  const std::string cut = readFile(hostile().file("records.txt"));
  ASSERT_GT(whole.size(), 1024u);
  EXPECT_GE(cut.size(), earlier.size());
  EXPECT_LE(cut.size(), 1024u);
  EXPECT_EQ(whole.substr(0, cut.size()), cut);  // the earlier records, then part of a block
}

TEST_F(SurroundingsTest, InputThatDoesNotWaitIsWaitedFor) {
  Surroundings nonBlocking;
  nonBlocking.nonBlockingInput = true;
  for (const std::string& input : {std::string(SESSION), std::string("Ann\n1\n2\n3 1/")}) {
    runBoth(input, nonBlocking);
    SCOPED_TRACE(input);
    expectSameConsole();
    EXPECT_EQ(readFile(hostile().file("records.txt")), readFile(plain().file("records.txt")));
  }
}

TEST_F(SurroundingsTest, OutputThatDoesNotWaitGetsEveryByte) {
  // Sixty rounds: more text than even an unshrunk pipe holds.
  std::string input = "Ann\n";
  for (int round = 1; round <= 60; ++round) {
    input += round == 1 ? "" : "y\n";
    input += "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";
  }
  Surroundings late;
  late.lateNonBlockingOutput = true;
  runBoth(input + "n\n", late);
  expectSameConsole();
  int reports = 0;
  for (std::size_t at = 0;
       (at = hostileOutput().find("Test results for Ann:", at)) != std::string::npos; ++at) {
    ++reports;
  }
  EXPECT_EQ(reports, 60);
}

TEST_F(SurroundingsTest, ProgressOutputThatDoesNotWaitGetsEveryByte) {
  std::string records;  // a table of a thousand learners, more than a pipe holds
  for (int learner = 1; learner <= 1000; ++learner) {
    BlockLines lines;
    lines.name = "Learner " + std::to_string(learner);
    records += block(lines);
  }
  Surroundings late;
  late.lateNonBlockingOutput = true;
  runBoth(
      "", late,
      [&] {
        writeFile(plain().file("records.txt"), records);
        writeFile(hostile().file("records.txt"), records);
      },
      VELKOR_PROGRESS_BINARY);
  expectSameConsole();
  EXPECT_NE(hostileOutput().find("  Learner 999\n"), std::string::npos);
}

}  // namespace

#endif  // _WIN32
