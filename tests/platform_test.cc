// The parts of the platform interface that the drill's tests do not reach through the dialogue:
// console output that waits for a file that cannot take more yet.
#include "platform/platform.h"

#include <gtest/gtest.h>

#ifdef _WIN32

TEST(WaitingOutput, WaitsForAFullPipeThroughSignalsAndLeavesItNonBlocking) {
  GTEST_SKIP() << "POSIX only: non-blocking descriptors";
}

#else

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

std::atomic<int> signalsCaught{0};

void countSignal(int /*signal*/) { ++signalsCaught; }

TEST(WaitingOutput, WaitsForAFullPipeThroughSignalsAndLeavesItNonBlocking) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
#ifdef F_SETPIPE_SZ
  fcntl(ends[1], F_SETPIPE_SZ, 1);  // rounded up to one page
#endif
  ASSERT_EQ(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
  std::FILE* file = fdopen(ends[1], "w");
  ASSERT_NE(file, nullptr);
  auto waiting = std::make_unique<WaitingOutput>(file);
  std::FILE* out = waiting->stream();
  ASSERT_NE(out, file);

  // A handler without SA_RESTART: a wait that the signal interrupts fails with EINTR.
  struct sigaction count {};
  struct sigaction previous {};
  count.sa_handler = countSignal;
  sigaction(SIGUSR1, &count, &previous);
  signalsCaught = 0;

  // More than a pipe holds, in lines of different lengths.
  std::string text;
  for (int line = 0; line < 20000; ++line) text += std::to_string(line) + " of 20000\n";
  const pthread_t writer = pthread_self();
  bool stillNonBlocking = false;
  std::string received;
  std::thread reader([&] {
    // The writer meets a full pipe and signals while it waits; only then is the pipe read.
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pthread_kill(writer, SIGUSR1);
    }
    stillNonBlocking = (fcntl(ends[1], F_GETFL) & O_NONBLOCK) != 0;
    char chunk[4096];
    ssize_t got;
    while ((got = read(ends[0], chunk, sizeof chunk)) > 0) {
      received.append(chunk, static_cast<std::size_t>(got));
    }
  });
  std::fputs(text.c_str(), out);
  EXPECT_EQ(std::fflush(out), 0);
  EXPECT_EQ(std::ferror(out), 0);
  waiting.reset();
  std::fclose(file);  // the reader meets the end of the pipe
  reader.join();
  close(ends[0]);
  sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_EQ(signalsCaught, 5);
  EXPECT_TRUE(stillNonBlocking) << "the file that the parent shares was changed";
  EXPECT_EQ(received.size(), text.size());
  EXPECT_TRUE(received == text);  // not printed: it is long
}

}  // namespace

#endif  // _WIN32
