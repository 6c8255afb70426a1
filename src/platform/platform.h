// Everything velkor does differently on each operating system, behind one small interface: the
// local calendar, reading console input, writing console output, opening the records log, what
// a file is, and writing velkor-progress's files in a folder. Each system has one source file that
// implements it (platform_posix.cc, platform_windows.cc). Paths and names of files are UTF-8 on
// every system, so that files named in any language are found on Windows too, whose file
// functions take UTF-16.
#ifndef VELKOR_PLATFORM_PLATFORM_H_
#define VELKOR_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#ifdef _WIN32
#include <string>
#include <vector>
#endif

// Called once by each program's entry before anything else, so that its surroundings cannot end
// it where the program would carry on (a write beyond a file-size limit, for one, fails like any
// other write error), standard input is read byte for byte, and names in any language reach a
// Windows console and come from it intact. There a console on standard input is read as
// characters (see readConsoleByte), and the UTF-8 written to a console on standard output
// or error is shown as its characters: all of it before the program waits for a line, and the
// rest when it ends (such a stream is buffered as for a file meanwhile).
void prepareProcess();

// Sets `fields` to the local wall-clock calendar fields of `seconds` after 1970-01-01 00:00:00
// UTC, in the time zone the environment chooses. False, leaving `fields` unspecified, for a time
// the system's calendar cannot show.
bool localCalendarFields(std::int64_t seconds, std::tm& fields);

// The next byte of console input from `in`, or EOF once input has ended. Waits for input that
// has not arrived yet. Where `in` is a console that gives the characters typed at it (standard
// input at a Windows console, once prepareProcess has run), these are the bytes of their UTF-8,
// the same bytes that typing them at a Linux terminal gives; files, pipes and the terminals of
// POSIX systems are read byte for byte.
int readConsoleByte(std::FILE* in);

// A stream that writes everything put into it to the file that `out` is open on, however long
// that takes: where the file cannot take more yet (a pipe or terminal that its parent set
// non-blocking, for one), it waits, and a write or wait that a signal interrupted is tried
// again. Nothing about the open file is changed, so the parent that shares it sees it as it
// was. Buffered as the C library buffers standard output: by line on a terminal, in blocks
// elsewhere. It is `out` itself where writes wait anyway (Windows) or where no such stream can
// be made.
// REQUIRES: `out` stays open while the WaitingOutput lives and is not written to directly.
class WaitingOutput {
 public:
  explicit WaitingOutput(std::FILE* out);
  ~WaitingOutput();  // flushes and closes the stream; `out` stays open
  WaitingOutput(const WaitingOutput&) = delete;
  WaitingOutput& operator=(const WaitingOutput&) = delete;

  std::FILE* stream() const { return stream_; }

 private:
  std::FILE* out_;
  std::FILE* stream_;
};

// True if `typed`, read at the start of a console line, ends input as the end of file does: the
// console's end-of-input key where it is a character (Ctrl+Z on Windows), never elsewhere.
bool endsConsoleInput(int typed);

// Opens `path` for appending text, creating the file if it does not exist, or returns null, with
// errno set, if it cannot be opened. Never waits: a FIFO that nobody reads cannot be opened. On
// Windows it may wait a moment for another copy of the program that is appending to the same
// file, until that one closes it.
std::FILE* openForAppend(const char* path);

// What velkor-progress needs to know of a file.
struct FileStatus {
  bool directory = false;
  bool regular = false;
  bool link = false;  // a symbolic link, where the link itself was looked at
  std::uint64_t size = 0;
  // Together these tell one file from another, whatever name it was reached by.
  std::uint64_t device = 0;
  std::uint64_t identity = 0;
  // Who may do what with it: the permission bits and the owner and group (0 on Windows, where
  // a folder's permissions apply to the files in it).
  std::uint32_t permissions = 0;
  std::uint64_t owner = 0;
  std::uint64_t group = 0;
};

// The status of the file named `path`; false if there is none or it cannot be looked at.
bool fileStatus(const char* path, FileStatus& status);
// The status of the file that `stream` is open on; false if it cannot be looked at.
bool fileStatus(std::FILE* stream, FileStatus& status);

// Asks the system to back the memory [start, start + bytes), allocated and not yet used, with
// large pages where it can (Linux's transparent huge pages), so that filling it takes a page
// fault for every 2 MiB rather than every 4 KiB. A hint: where the system takes none, nothing
// changes.
void adviseLargePages(void* start, std::size_t bytes);

// Opens the file `path` for reading bytes, or returns null, with errno set, if it cannot.
std::FILE* openForReading(const char* path);

// Opens the file `path` for writing bytes from its start, creating it if there is none and
// emptying it if there is, or returns null, with errno set, if it cannot.
std::FILE* openForWriting(const char* path);

// Creates the file `path` for writing bytes, or returns null if it exists already or cannot be
// created.
std::FILE* createNewFile(const char* path);

// Flushes `file` and makes the system write what it holds to the disk; false, with errno set,
// if it cannot.
bool flushToDisk(std::FILE* file);

// Renames the file `from` to `to`, putting it in the place of any file `to` at once; false, with
// errno set, if it cannot.
bool replaceFile(const char* from, const char* to);

// A folder that velkor-progress writes a file into, held from the moment it is first looked at:
// the files in it are looked at, created, renamed and removed by their names in it, so that they
// stay in that folder whatever becomes of the path that led to it meanwhile. On POSIX systems it
// is an open handle of the folder; on Windows it is its path, and a folder put in its place is
// told by its status.
class OutputFolder {
 public:
  // Opens the folder `path`; isOpen() is false, with error() the reason, if it cannot.
  explicit OutputFolder(const char* path);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  bool isOpen() const { return error_ == 0; }
  int error() const { return error_; }

  // The status of the folder itself; false if it cannot be looked at.
  bool status(FileStatus& status) const;
  // The status of the file `name` in the folder, of a symbolic link itself rather than where it
  // leads; false if there is none or it cannot be looked at.
  bool fileStatus(const char* name, FileStatus& status) const;
  // Opens the file `name` in the folder for reading bytes, but not through a symbolic link and
  // never waiting (for a writer of a FIFO, say); null, with errno set, if it cannot.
  std::FILE* openForReading(const char* name) const;
  // Creates the file `name` in the folder for writing bytes, or returns null, with errno set, if
  // a file of that name exists already (a symbolic link included) or it cannot be created. With
  // `like`, the file gets the permission bits of the file `like` describes, and its owner and
  // group too where the program runs as root; on Windows those of the folder apply.
  std::FILE* createFile(const char* name, const FileStatus* like) const;
  // Renames the file `from` in the folder to `to`, putting it in the place of any file `to` at
  // once; false, with errno set, if it cannot.
  bool replaceFile(const char* from, const char* to) const;
  // Removes the file `name` from the folder; false, with errno set, if it cannot.
  bool removeFile(const char* name) const;

  // Until keepOnInterrupt, a signal that ends the program (SIGINT, SIGTERM or SIGHUP; on Windows
  // a console's Ctrl+C, Ctrl+Break or close) first removes the file `name` from the folder,
  // which the program created and writes. Signals that the program ignores stay ignored.
  // REQUIRES: the folder stays open until keepOnInterrupt.
  void removeOnInterrupt(const char* name) const;
  // Ends what removeOnInterrupt began, with the signals handled as they were before.
  static void keepOnInterrupt();

 private:
#ifdef _WIN32
  std::string path(const char* name) const;
  std::string path_;
#else
  int descriptor_ = -1;
#endif
  int error_ = 0;
};

// True if `a` and `b` name one file in one folder: the same bytes, and on Windows the same
// letters whatever their case.
bool sameFileName(const char* a, const char* b);

#ifdef _WIN32
// The arguments of a program whose entry is wmain, turned once from the UTF-16 that Windows
// keeps them in into UTF-8, as main receives them on other systems: a name in any language
// arrives whole, where main's arguments would hold only what the system's code page has. A
// unit of UTF-16 without its partner becomes U+FFFD.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, const wchar_t* const* argv);
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int count() const { return static_cast<int>(texts_.size()); }
  // The arguments as main's argv, valid while the Utf8Arguments lives.
  const char* const* values() const { return values_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<const char*> values_;  // texts_'s, and a null pointer after them
};
#endif

#endif  // VELKOR_PLATFORM_PLATFORM_H_
