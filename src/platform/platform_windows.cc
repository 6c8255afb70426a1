// The platform interface on Windows. Text-mode streams write "\n" as CR LF there, so the console
// and records.txt follow the system's text convention while the program writes "\n" as
// everywhere else.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "platform/platform.h"

void prepareProcess() {
  // Console input is read byte for byte as on other systems: the line reader drops the CR of a
  // CR LF itself, and Ctrl+Z ends input only at the start of a line (endsConsoleInput), not
  // wherever the C runtime's text mode would find one. Output stays in text mode.
  _setmode(_fileno(stdin), _O_BINARY);
}

bool localCalendarFields(std::int64_t seconds, std::tm& fields) {
  const __time64_t value = seconds;
  return _localtime64_s(&fields, &value) == 0;
}

int readConsoleByte(std::FILE* in) { return std::getc(in); }

// On Windows a write to a console, a pipe or a file returns when it is done (a pipe's no-wait
// mode is kept only for LAN Manager's sake), so the stream is used as it is.
WaitingOutput::WaitingOutput(std::FILE* out) : out_(out), stream_(out) {}

WaitingOutput::~WaitingOutput() = default;

bool endsConsoleInput(int typed) { return typed == 0x1A; }  // Ctrl+Z

namespace {

// Takes the lock that copies of the program appending to one file take in turn, so that each
// writes its whole block before the next begins: the C runtime writes a text-mode block in
// several pieces, each after a seek to the end. The lock is on a byte far past any data, so it
// keeps no reader or writer out, and it goes with the handle. A copy that holds it longer than
// its few writes take (its console held up) is waited for a while only: then the block is
// written unlocked rather than not at all, and never does the program hang here.
void takeAppendLock(HANDLE file) {
  constexpr int ATTEMPTS = 200;
  constexpr DWORD PAUSE_MS = 10;
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    OVERLAPPED farPast{};
    farPast.Offset = 0xFFFFFFFF;
    farPast.OffsetHigh = 0x7FFFFFFF;
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &farPast) !=
        0) {
      return;
    }
    Sleep(PAUSE_MS);
  }
}

}  // namespace

std::FILE* openForAppend(const char* path) {
  // Opened for appending only: every write of the handle goes to the end of the file, and a
  // read-only file or a folder of that name is refused. Reading is asked for only because the
  // lock needs it.
  const HANDLE file = CreateFileA(path, FILE_APPEND_DATA | FILE_READ_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  takeAppendLock(file);
  const int descriptor =
      _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_APPEND | _O_TEXT);
  if (descriptor < 0) {
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, "at");
  if (stream == nullptr) _close(descriptor);  // closes the handle too
  return stream;
}

namespace {

bool fill(HANDLE file, FileStatus& status) {
  if (GetFileType(file) != FILE_TYPE_DISK) {
    // A console or a pipe: neither a folder nor a regular file, and no other file is it.
    status = FileStatus{};
    status.identity = reinterpret_cast<std::uintptr_t>(file);
    status.device = ~std::uint64_t{0};
    return true;
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileInformationByHandle(file, &information) == 0) return false;
  status.directory = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.regular = !status.directory;
  status.size = std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
  status.device = information.dwVolumeSerialNumber;
  status.identity = std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
  return true;
}

}  // namespace

bool fileStatus(const char* path, FileStatus& status) {
  // No access asked for: only the file's attributes are read. Folders open with backup semantics.
  const HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = fill(file, status);
  CloseHandle(file);
  return known;
}

bool fileStatus(std::FILE* stream, FileStatus& status) {
  const intptr_t handle = _get_osfhandle(_fileno(stream));
  if (handle == -1) return false;
  return fill(reinterpret_cast<HANDLE>(handle), status);
}

std::FILE* createNewFile(const char* path) {
  const int descriptor =
      _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
  return file;
}

bool flushToDisk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

bool replaceFile(const char* from, const char* to) {
  if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) return true;
  errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
}
