// The platform interface on POSIX systems: Linux and the other Unix-like systems.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iterator>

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

namespace {

// The next byte of `in` after a read that gave none, or EOF once input has ended. Kept out of
// line, so that readConsoleByte takes the byte it nearly always finds without a stack canary or
// saved registers: that brings a problem from 6,058 to 5,968 instructions (bench/run.sh).
[[gnu::noinline]] int readConsoleByteAfterNone(std::FILE* in) {
  int c = EOF;
  while (c == EOF && std::ferror(in) != 0) {
    // Input that its parent made non-blocking reports "nothing yet" as an error; that means
    // waiting, not the end of input. So does a read that a signal interrupted.
    const int error = errno;
    if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) return EOF;
    std::clearerr(in);
    if (error != EINTR && !waitUntilReady(fileno(in), POLLIN)) return EOF;
    c = getc_unlocked(in);
  }
  return c;
}

}  // namespace

int readConsoleByte(std::FILE* in) {
  const int c = getc_unlocked(in);
  return c != EOF ? c : readConsoleByteAfterNone(in);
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
  if (file == nullptr) {
    const int error = errno;  // the reason, whatever closing does to errno
    close(descriptor);
    errno = error;
  }
  return file;
}

namespace {

void fill(const struct stat& information, FileStatus& status) {
  status.directory = S_ISDIR(information.st_mode);
  status.regular = S_ISREG(information.st_mode);
  status.link = S_ISLNK(information.st_mode);
  status.size = information.st_size > 0 ? static_cast<std::uint64_t>(information.st_size) : 0;
  status.device = static_cast<std::uint64_t>(information.st_dev);
  status.identity = static_cast<std::uint64_t>(information.st_ino);
  status.permissions = static_cast<std::uint32_t>(information.st_mode & 07777);
  status.owner = static_cast<std::uint64_t>(information.st_uid);
  status.group = static_cast<std::uint64_t>(information.st_gid);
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

void adviseLargePages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // From the first whole page of the memory on, whose own pages the advice may cover.
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return;
  const auto page = static_cast<std::size_t>(pageSize);
  char* const first = static_cast<char*>(start);
  const std::size_t before = (page - reinterpret_cast<std::uintptr_t>(first) % page) % page;
  if (bytes > before) madvise(first + before, bytes - before, MADV_HUGEPAGE);
#else
  (void)start;
  (void)bytes;
#endif
}

std::FILE* openForReading(const char* path) { return std::fopen(path, "rb"); }

std::FILE* openForWriting(const char* path) { return std::fopen(path, "wb"); }

std::FILE* createNewFile(const char* path) {
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) close(descriptor);
  return file;
}

bool flushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

OutputFolder::OutputFolder(const char* path)
    : descriptor_(open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (descriptor_ < 0) error_ = errno != 0 ? errno : EIO;
}

OutputFolder::~OutputFolder() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool OutputFolder::status(FileStatus& status) const {
  struct stat information {};
  if (descriptor_ < 0 || fstat(descriptor_, &information) != 0) return false;
  fill(information, status);
  return true;
}

bool OutputFolder::fileStatus(const char* name, FileStatus& status) const {
  struct stat information {};
  if (descriptor_ < 0 || fstatat(descriptor_, name, &information, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  fill(information, status);
  return true;
}

std::FILE* OutputFolder::openForReading(const char* name) const {
  const int descriptor =
      openat(descriptor_, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) close(descriptor);
  return file;
}

std::FILE* OutputFolder::createFile(const char* name, const FileStatus* like) const {
  const int descriptor =
      openat(descriptor_, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  // Owner and group first: a change of owner clears the set-user-ID and set-group-ID bits.
  const bool kept =
      like == nullptr || ((geteuid() != 0 || fchown(descriptor, static_cast<uid_t>(like->owner),
                                                    static_cast<gid_t>(like->group)) == 0) &&
                          fchmod(descriptor, static_cast<mode_t>(like->permissions)) == 0);
  std::FILE* file = kept ? fdopen(descriptor, "wb") : nullptr;
  if (file == nullptr) {
    const int reason = errno;
    close(descriptor);
    unlinkat(descriptor_, name, 0);
    errno = reason;
  }
  return file;
}

bool OutputFolder::replaceFile(const char* from, const char* to) const {
  return renameat(descriptor_, from, descriptor_, to) == 0;
}

bool OutputFolder::removeFile(const char* name) const {
  return unlinkat(descriptor_, name, 0) == 0;
}

namespace {

// The file that a signal ending the program removes, set before `removalArmed`; and how the
// signals were handled before.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t removalArmed = 0;
int removalFolder = -1;
char removalName[256];
struct sigaction earlierActions[std::size(ENDING_SIGNALS)];
bool handled[std::size(ENDING_SIGNALS)];

// Removes the file, then ends the program as the signal would have without this handler. Only
// async-signal-safe calls: unlinkat, sigaction and raise.
extern "C" void removeAndEnd(int signal) {
  if (removalArmed != 0) unlinkat(removalFolder, removalName, 0);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  raise(signal);  // delivered, with the default action, once the handler returns
}

}  // namespace

void OutputFolder::removeOnInterrupt(const char* name) const {
  const std::size_t length = std::strlen(name);
  if (descriptor_ < 0 || length >= sizeof removalName) return;
  keepOnInterrupt();
  std::memcpy(removalName, name, length + 1);
  removalFolder = descriptor_;
  struct sigaction action {};
  action.sa_handler = removeAndEnd;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
    handled[i] = sigaction(ENDING_SIGNALS[i], nullptr, &earlierActions[i]) == 0 &&
                 earlierActions[i].sa_handler != SIG_IGN &&
                 sigaction(ENDING_SIGNALS[i], &action, nullptr) == 0;
  }
  removalArmed = 1;
}

void OutputFolder::keepOnInterrupt() {
  removalArmed = 0;
  for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
    if (handled[i]) sigaction(ENDING_SIGNALS[i], &earlierActions[i], nullptr);
    handled[i] = false;
  }
}

bool sameFileName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
