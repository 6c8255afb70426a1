// The platform interface on Windows. Text-mode streams write "\n" as CR LF there, so the console
// and records.txt follow the system's text convention while the program writes "\n" as
// everywhere else. Text is UTF-8 as on other systems: what is typed at a console is read as
// characters and kept as their UTF-8, what the programs write to a console is shown as the
// characters of that UTF-8, and the paths of files are UTF-8, turned into UTF-16 for the
// system's file functions (those of the C runtime would take the system's code page instead).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/utf8.h"

namespace {

// `path`, in UTF-8, as the UTF-16 that the system's file functions take. Bytes that are not UTF-8
// become U+FFFD.
std::wstring widePath(const char* path) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path, -1, &wide[0], size);
  wide.resize(static_cast<std::size_t>(size - 1));  // without the closing null
  return wide;
}

// The system's handle of `stream`, or INVALID_HANDLE_VALUE.
HANDLE handleOf(std::FILE* stream) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Standard output and error at a console, shown as characters with WriteConsoleW. Left to the
// C runtime, UTF-8 does not reach a console intact, whatever its code page: depending on the
// runtime, each byte is turned into a character of the locale's code page on the way, or the
// bytes of one character go in separate writes, which the console shows as broken characters.
// So the streams that are the console write to a scratch file instead, through the runtime as
// before (text mode, CR LF), and what they wrote is shown from there, whole characters at a
// time, before the program waits for a line and when it ends. The console itself is left as it
// is: its code page belongs to the console, shared with the shell and every program in it.
class ConsoleText {
 public:
  // Sends standard output and error to the scratch file, those of them that are the console.
  // If the file cannot be made, they stay as they are.
  void start() {
    if (!isConsole(handleOf(stdout)) && !isConsole(handleOf(stderr))) return;
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"vk", 0, name) == 0) return;
    // Gone when the last handle on it closes, however the program ends.
    constexpr DWORD SHARED = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE written =
        CreateFileW(name, GENERIC_WRITE, SHARED, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (written == INVALID_HANDLE_VALUE) {
      DeleteFileW(name);
      return;
    }
    text_ = CreateFileW(name, GENERIC_READ, SHARED, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_TEMPORARY, nullptr);
    const int descriptor =
        text_ != INVALID_HANDLE_VALUE
            ? _open_osfhandle(reinterpret_cast<intptr_t>(written), _O_WRONLY | _O_TEXT)
            : -1;
    if (descriptor < 0) {
      CloseHandle(written);
      stop();
      return;
    }
    take(stdout, descriptor);
    take(stderr, descriptor);
    _close(descriptor);  // the file stays open where the streams write
    if (takenCount_ == 0) stop();
  }

  // Shows on the console what the streams have written since it last did.
  void show() {
    if (takenCount_ == 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    DWORD got = 0;
    while (ReadFile(text_, bytes_ + held_, CHUNK, &got, nullptr) != 0 && got > 0) {
      const std::size_t size = held_ + got;
      // The first bytes of a character wait for the rest, which is written later.
      const std::size_t whole = wholeCharactersLength(bytes_, size);
      write(bytes_, whole);
      held_ = size - whole;
      std::memmove(bytes_, bytes_ + whole, held_);
    }
  }

  // Shows the rest and points the streams back at the console.
  void finish() {
    show();
    write(bytes_, held_);  // what never became a whole character
    held_ = 0;
    stop();
  }

 private:
  static constexpr DWORD CHUNK = 4096;

  // Points `stream` at the scratch file open as `descriptor`, if it is the console.
  void take(std::FILE* stream, int descriptor) {
    const int taken = _fileno(stream);
    if (!isConsole(handleOf(stream))) return;
    const int saved = _dup(taken);
    if (saved >= 0 && _dup2(descriptor, taken) == 0) {
      saved_[takenCount_] = saved;
      taken_[takenCount_++] = taken;
    } else if (saved >= 0) {
      _close(saved);
    }
  }

  // Writes the characters of `size` bytes of UTF-8 to the console; bytes that are not UTF-8
  // are shown as U+FFFD.
  void write(const char* bytes, std::size_t size) const {
    if (size == 0) return;
    wchar_t units[CHUNK + 3];
    const int count = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), units,
                                          static_cast<int>(CHUNK + 3));
    const HANDLE console = reinterpret_cast<HANDLE>(_get_osfhandle(saved_[0]));
    DWORD written = 0;
    for (int done = 0; done < count; done += static_cast<int>(written)) {
      if (WriteConsoleW(console, units + done, static_cast<DWORD>(count - done), &written,
                        nullptr) == 0 ||
          written == 0) {
        return;
      }
    }
  }

  void stop() {
    for (int i = 0; i < takenCount_; ++i) {
      _dup2(saved_[i], taken_[i]);
      _close(saved_[i]);
    }
    takenCount_ = 0;
    if (text_ != INVALID_HANDLE_VALUE) CloseHandle(text_);
    text_ = INVALID_HANDLE_VALUE;
  }

  HANDLE text_ = INVALID_HANDLE_VALUE;  // the scratch file, read where showing left off
  int taken_[2] = {};                   // the descriptors that write to it
  int saved_[2] = {};                   // the console they wrote to before
  int takenCount_ = 0;
  char bytes_[CHUNK + 3] = {};  // read from the file, after the start of a character read before
  std::size_t held_ = 0;        // the bytes of that start
};

ConsoleText consoleText;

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
    consoleText.show();  // the prompt, before the wait for what is typed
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

void finishConsoleText() { consoleText.finish(); }

}  // namespace

void prepareProcess() {
  // Console input is read byte for byte as on other systems: the line reader drops the CR of a
  // CR LF itself, and Ctrl+Z ends input only at the start of a line (endsConsoleInput), not
  // wherever the C runtime's text mode would find one. Output stays in text mode.
  _setmode(_fileno(stdin), _O_BINARY);
  consoleCharacters.take();
  consoleText.start();
  std::atexit(finishConsoleText);
}

bool localCalendarFields(std::int64_t seconds, std::tm& fields) {
  const __time64_t value = seconds;
  return _localtime64_s(&fields, &value) == 0;
}

int readConsoleByte(std::FILE* in) {
  if (consoleCharacters.reads(in)) return consoleCharacters.nextByte();
  // Standard input from a file or a pipe, with a console to show the prompts: each is shown
  // before the line that answers it is read.
  static bool lineStarts = true;
  if (in != stdin) return std::getc(in);
  if (lineStarts) consoleText.show();
  const int c = std::getc(in);
  lineStarts = c == '\n';
  return c;
}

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

// Sets errno to what the C runtime calls the system's error `code`, where it has a name for it,
// and to EIO otherwise.
void setErrno(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: errno = EACCES; break;
    case ERROR_TOO_MANY_OPEN_FILES: errno = EMFILE; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: errno = ENOMEM; break;
    default: errno = EIO;
  }
}

}  // namespace

std::FILE* openForAppend(const char* path) {
  // Opened for appending only: every write of the handle goes to the end of the file, and a
  // read-only file or a folder of that name is refused. Reading is asked for only because the
  // lock needs it.
  const HANDLE file = CreateFileW(widePath(path).c_str(), FILE_APPEND_DATA | FILE_READ_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    setErrno(GetLastError());
    return nullptr;
  }
  takeAppendLock(file);
  const int descriptor =
      _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_APPEND | _O_TEXT);
  if (descriptor < 0) {
    const int error = errno;
    CloseHandle(file);
    errno = error;
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, "at");
  if (stream == nullptr) {
    const int error = errno;
    _close(descriptor);  // closes the handle too
    errno = error;
  }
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
  const HANDLE file =
      CreateFileW(widePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

namespace {

// Opens `path` with CreateFileW's `access` and `disposition` as a stream of bytes with `mode`;
// null, with errno set, if it cannot. Others may read, write and remove the file meanwhile.
std::FILE* openStream(const char* path, DWORD access, DWORD disposition, const char* mode) {
  const HANDLE file = CreateFileW(widePath(path).c_str(), access,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    setErrno(GetLastError());
    return nullptr;
  }
  const int flags = access == GENERIC_READ ? _O_RDONLY : _O_WRONLY;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), flags | _O_BINARY);
  if (descriptor < 0) {
    const int error = errno;
    CloseHandle(file);
    errno = error;
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, mode);
  if (stream == nullptr) {
    const int error = errno;
    _close(descriptor);  // closes the handle too
    errno = error;
  }
  return stream;
}

}  // namespace

void adviseLargePages(void* /*start*/, std::size_t /*bytes*/) {
}  // large pages need a privilege users lack

std::FILE* openForReading(const char* path) {
  return openStream(path, GENERIC_READ, OPEN_EXISTING, "rb");
}

std::FILE* openForWriting(const char* path) {
  return openStream(path, GENERIC_WRITE, CREATE_ALWAYS, "wb");
}

std::FILE* createNewFile(const char* path) {
  const int descriptor =
      _wopen(widePath(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
             _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
  return file;
}

bool flushToDisk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

bool replaceFile(const char* from, const char* to) {
  if (MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
}

OutputFolder::OutputFolder(const char* path) : path_(path) {
  FileStatus folder;
  if (!::fileStatus(path, folder)) {
    error_ = ENOENT;
  } else if (!folder.directory) {
    error_ = ENOTDIR;
  }
}

OutputFolder::~OutputFolder() = default;

std::string OutputFolder::path(const char* name) const {
  const bool separated = !path_.empty() && (path_.back() == '\\' || path_.back() == '/');
  return path_ + (separated ? "" : "\\") + name;
}

bool OutputFolder::status(FileStatus& status) const { return ::fileStatus(path_.c_str(), status); }

bool OutputFolder::fileStatus(const char* name, FileStatus& status) const {
  // A symbolic link or junction is looked at itself, not where it leads.
  const HANDLE file =
      CreateFileW(widePath(path(name).c_str()).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool known = fill(file, status);
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (known && GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) != 0 &&
      (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
      (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT)) {
    status.link = true;
    status.regular = false;
    status.directory = false;
  }
  CloseHandle(file);
  return known;
}

std::FILE* OutputFolder::openForReading(const char* name) const {
  return ::openForReading(path(name).c_str());
}

std::FILE* OutputFolder::createFile(const char* name, const FileStatus* /*like*/) const {
  // Shared for deletion, so that a console's Ctrl+C can remove it while it is open.
  const HANDLE file = CreateFileW(widePath(path(name).c_str()).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    errno = failure == ERROR_FILE_EXISTS || failure == ERROR_ALREADY_EXISTS ? EEXIST
            : failure == ERROR_ACCESS_DENIED                                ? EACCES
            : failure == ERROR_PATH_NOT_FOUND                               ? ENOENT
                                                                            : EIO;
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, "wb");
  if (stream == nullptr) _close(descriptor);  // closes the handle too
  return stream;
}

bool OutputFolder::replaceFile(const char* from, const char* to) const {
  return ::replaceFile(path(from).c_str(), path(to).c_str());
}

bool OutputFolder::removeFile(const char* name) const {
  if (DeleteFileW(widePath(path(name).c_str()).c_str()) != 0) return true;
  setErrno(GetLastError());
  return false;
}

namespace {

// The file that a console event ending the program removes, set before `removalArmed`.
volatile LONG removalArmed = 0;
wchar_t removalPath[MAX_PATH + 1];

// Runs in a thread of its own when the console is interrupted or closed. The file is open, shared
// for deletion: it goes when the program ends, which the next handler, the system's, does.
BOOL WINAPI removeAndEnd(DWORD /*event*/) {
  if (removalArmed != 0) DeleteFileW(removalPath);
  return FALSE;
}

}  // namespace

void OutputFolder::removeOnInterrupt(const char* name) const {
  const std::wstring file = widePath(path(name).c_str());
  if (file.size() >= std::size(removalPath)) return;
  keepOnInterrupt();
  std::memcpy(removalPath, file.c_str(), (file.size() + 1) * sizeof(wchar_t));
  removalArmed = 1;
  SetConsoleCtrlHandler(removeAndEnd, TRUE);
}

void OutputFolder::keepOnInterrupt() {
  if (removalArmed == 0) return;
  removalArmed = 0;
  SetConsoleCtrlHandler(removeAndEnd, FALSE);
}

bool sameFileName(const char* a, const char* b) {
  // As the file system compares names: by their UTF-16 units, letters without regard to case.
  const std::wstring wideA = widePath(a);
  const std::wstring wideB = widePath(b);
  return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                              static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

Utf8Arguments::Utf8Arguments(int argc, const wchar_t* const* argv) {
  for (int i = 0; i < argc; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, &text[0], size, nullptr, nullptr);
    text.pop_back();  // the closing null
    texts_.push_back(std::move(text));
  }
  values_.resize(texts_.size() + 1);  // with a null pointer after the last
  std::transform(texts_.begin(), texts_.end(), values_.begin(),
                 [](const std::string& text) { return text.c_str(); });
}
