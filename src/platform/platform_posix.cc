// The platform interface on POSIX systems: Linux and the other Unix-like systems.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/platform.h"

namespace {

// Waits until `descriptor` is ready for `events` (POLLIN or POLLOUT), again after every signal
// that interrupts the wait; false if it cannot be waited for.
bool waitUntilReady(int descriptor, short events) {
  pollfd ready{descriptor, events, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

void prepareProcess() {
  // A write past the file-size limit then fails with EFBIG, like any other write error, instead
  // of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

bool localCalendarFields(std::int64_t seconds, std::tm& fields) {
  const auto value = static_cast<std::time_t>(seconds);
  return value == seconds && localtime_r(&value, &fields) != nullptr;
}

int readConsoleByte(std::FILE* in) {
  for (;;) {
    const int c = getc_unlocked(in);
    if (c != EOF || std::ferror(in) == 0) return c;
    // Input that its parent made non-blocking reports "nothing yet" as an error; that means
    // waiting, not the end of input. So does a read that a signal interrupted.
    const int error = errno;
    if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) return EOF;
    std::clearerr(in);
    if (error == EINTR) continue;
    if (!waitUntilReady(fileno(in), POLLIN)) return EOF;
  }
}

namespace {

// Writes the `size` bytes at `data` to the file of the stream `cookie`, waiting wherever the
// file cannot take them yet. Returns how many were written: all of them, or fewer after an
// error, which the C library then reports as the stream's error.
ssize_t writeWaiting(void* cookie, const char* data, std::size_t size) {
  const int descriptor = fileno(static_cast<std::FILE*>(cookie));
  std::size_t written = 0;
  while (written < size) {
    const ssize_t count = write(descriptor, data + written, size - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
      continue;
    }
    if (count == 0) break;
    // Nothing written: after a signal it is tried again, where the file cannot take more yet
    // once it can; any other failure ends the write.
    const int error = errno;
    if (error == EINTR) continue;
    if ((error != EAGAIN && error != EWOULDBLOCK) || !waitUntilReady(descriptor, POLLOUT)) break;
  }
  return static_cast<ssize_t>(written);
}

}  // namespace

WaitingOutput::WaitingOutput(std::FILE* out) : out_(out), stream_(out) {
  // Waiting this way, rather than making the file blocking, leaves alone the flags that the
  // file's other users share: a terminal's one open file serves for input and output alike.
  std::FILE* waiting =
      fopencookie(out, "w", cookie_io_functions_t{nullptr, writeWaiting, nullptr, nullptr});
  if (waiting == nullptr) return;
  const int mode = isatty(fileno(out)) != 0 ? _IOLBF : _IOFBF;
  if (std::setvbuf(waiting, nullptr, mode, BUFSIZ) != 0) {
    std::fclose(waiting);
    return;
  }
  stream_ = waiting;
}

WaitingOutput::~WaitingOutput() {
  if (stream_ != out_) std::fclose(stream_);  // leaves `out` open: the stream has no close
}

bool readsConsoleCharacters(std::FILE* /*in*/) { return false; }

bool endsConsoleInput(int /*typed*/) { return false; }  // the terminal ends input, at Ctrl+D

std::FILE* openForAppend(const char* path) {
  // Opened without waiting: a FIFO that nobody reads gives ENXIO at once. Writes then block as
  // usual, so a reader of a FIFO gets the whole block.
  const int descriptor = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  const int flags = fcntl(descriptor, F_GETFL);
  std::FILE* file = flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != -1
                        ? fdopen(descriptor, "a")
                        : nullptr;
  if (file == nullptr) close(descriptor);
  return file;
}

namespace {

void fill(const struct stat& information, FileStatus& status) {
  status.directory = S_ISDIR(information.st_mode);
  status.regular = S_ISREG(information.st_mode);
  status.size = information.st_size > 0 ? static_cast<std::uint64_t>(information.st_size) : 0;
  status.device = static_cast<std::uint64_t>(information.st_dev);
  status.identity = static_cast<std::uint64_t>(information.st_ino);
}

}  // namespace

bool fileStatus(const char* path, FileStatus& status) {
  struct stat information {};
  if (stat(path, &information) != 0) return false;
  fill(information, status);
  return true;
}

bool fileStatus(std::FILE* stream, FileStatus& status) {
  struct stat information {};
  if (fstat(fileno(stream), &information) != 0) return false;
  fill(information, status);
  return true;
}

std::FILE* createNewFile(const char* path) {
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) close(descriptor);
  return file;
}

bool flushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }
