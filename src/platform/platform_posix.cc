// The platform interface on POSIX systems: Linux and the other Unix-like systems.
#include <sys/stat.h>

#include "platform/platform.h"

bool localCalendarFields(std::int64_t seconds, std::tm& fields) {
  const auto value = static_cast<std::time_t>(seconds);
  return value == seconds && localtime_r(&value, &fields) != nullptr;
}

int readConsoleByte(std::FILE* in) { return getc_unlocked(in); }

std::FILE* openForAppend(const char* path) { return std::fopen(path, "a"); }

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
