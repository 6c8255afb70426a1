// The platform interface on Windows. Text-mode streams write "\n" as CR LF there, so the console
// and records.txt follow the system's text convention while the program writes "\n" as
// everywhere else. Text is UTF-8 as on other systems: what is typed at a console is read as
// characters and kept as their UTF-8.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>

#include "platform/platform.h"
#include "platform/utf8.h"

namespace {

// The system's handle of `stream`, or INVALID_HANDLE_VALUE.
HANDLE handleOf(std::FILE* stream) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Standard input at a console, read as characters with ReadConsoleW and handed on as the bytes
// of their UTF-8, some at a time. Read byte by byte through the C runtime, a console gives its
// old code page instead, in which most characters of most languages do not exist.
class ConsoleCharacters {
 public:
  // Reads standard input from now on if it is a console; false if it is not.
  bool take() {
    const HANDLE input = handleOf(stdin);
    if (!isConsole(input)) return false;
    console_ = input;
    return true;
  }
  bool reads(const std::FILE* in) const { return console_ != nullptr && in == stdin; }

  // The next byte, or EOF once the console has no more to give.
  int nextByte() {
    while (next_ == size_) {
      if (ended_) return EOF;
      readMore();
    }
    return static_cast<unsigned char>(bytes_[next_++]);
  }

 private:
  static constexpr DWORD UNITS = 1024;  // UTF-16 units asked for at once

  // Reads what the console gives next (a line, or as much of it as fits) into bytes_.
  void readMore() {
    wchar_t units[UNITS];
    DWORD got = 0;
    char piece[Utf8FromUtf16::MAX_BYTES] = {};
    next_ = size_ = 0;
    if (ReadConsoleW(console_, units, UNITS, &got, nullptr) == 0 || got == 0) {
      ended_ = true;
      keep(piece, converter_.finish(piece));
      return;
    }
    for (DWORD i = 0; i < got; ++i) {
      keep(piece, converter_.put(static_cast<char16_t>(units[i]), piece));
    }
  }
  void keep(const char* piece, std::size_t length) {
    std::memcpy(bytes_ + size_, piece, length);
    size_ += length;
  }

  HANDLE console_ = nullptr;
  Utf8FromUtf16 converter_;
  char bytes_[UNITS * Utf8FromUtf16::MAX_BYTES] = {};
  std::size_t size_ = 0;
  std::size_t next_ = 0;
  bool ended_ = false;
};

ConsoleCharacters consoleCharacters;

}  // namespace

void prepareProcess() {
  // Console input is read byte for byte as on other systems: the line reader drops the CR of a
  // CR LF itself, and Ctrl+Z ends input only at the start of a line (endsConsoleInput), not
  // wherever the C runtime's text mode would find one. Output stays in text mode.
  _setmode(_fileno(stdin), _O_BINARY);
  consoleCharacters.take();
}

bool localCalendarFields(std::int64_t seconds, std::tm& fields) {
  const __time64_t value = seconds;
  return _localtime64_s(&fields, &value) == 0;
}

int readConsoleByte(std::FILE* in) {
  return consoleCharacters.reads(in) ? consoleCharacters.nextByte() : std::getc(in);
}

bool readsConsoleCharacters(std::FILE* in) { return consoleCharacters.reads(in); }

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
  const HANDLE handle = handleOf(stream);
  return handle != INVALID_HANDLE_VALUE && fill(handle, status);
}
