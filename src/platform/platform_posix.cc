// The platform interface on POSIX systems: Linux and the other Unix-like systems.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/platform.h"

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
    pollfd ready{fileno(in), POLLIN, 0};
    while (poll(&ready, 1, -1) < 0) {
      if (errno != EINTR) return EOF;
    }
  }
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
