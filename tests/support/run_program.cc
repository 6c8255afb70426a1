/*
 * Starts programs under test as separate processes, through CreateProcessW on Windows and fork and
 * exec elsewhere. runProgram puts the standard streams on named files and waits for the exit
 * status; runProgramOn feeds it an input string through scratch files and reads back what was
 * written. RunningProgram keeps input and output on pipes so a test can type and wait for prompts,
 * then finish, which the destructor also calls.
 */
#include "support/run_program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>

#include "support/scratch_file.h"

namespace {

#ifdef _WIN32

// `text`, in UTF-8, as UTF-16 for the system's functions, so that names in any language reach
// the program as they are.
std::wstring wide(const std::string& text) { return std::filesystem::u8path(text).wstring(); }

// `name` taken from `folder` unless it is absolute; empty stays empty.
std::string inFolder(const std::string& folder, const std::string& name) {
  // An empty name keeps the tests' stream; an absolute name survives the join, since operator/
  // with an absolute right side yields that side.
  if (name.empty() || folder.empty()) return name;
  return (std::filesystem::u8path(folder) / std::filesystem::u8path(name)).u8string();
}

// `argument` quoted so that the program's C runtime splits it back out of the command line.
std::string quoted(const std::string& argument) {
  // Arguments without a space, tab or quote pass unchanged; an empty one is quoted so it still
  // counts as an argument.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them: then each is doubled.
    text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    text += c;
  }
  // Trailing backslashes stand before the closing quote, so they are doubled too.
  text.append(2 * backslashes, '\\');
  return text + "\"";
}

// The command line that starts `argv`, in UTF-16, null-terminated and writable as CreateProcessW
// needs it.
std::vector<wchar_t> commandLineOf(const std::vector<std::string>& argv) {
  std::string commandLine;
  for (const std::string& argument : argv) {
    commandLine += (commandLine.empty() ? "" : " ") + quoted(argument);
  }
  const std::wstring units = wide(commandLine);
  std::vector<wchar_t> line(units.begin(), units.end());
  line.push_back(L'\0');
  return line;
}

// A handle that the program inherits, on `path` opened to read or to write afresh.
HANDLE inheritable(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Writing creates or truncates the file, while reading needs it to exist; the sharing flags let
  // tests open the file while the program holds it.
  return CreateFileW(wide(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

#else

// Points the stream `target` at the file `name` opened with `flags`; true if it is, or if there
// is no name. Called between fork and exec, so it makes only system calls.
bool redirect(int target, const std::string& name, int flags) {
  if (name.empty()) return true;
  // The mode applies only when the file is created.
  const int descriptor = open(name.c_str(), flags, 0644);
  if (descriptor < 0) return false;
  const bool done = dup2(descriptor, target) == target;
  close(descriptor);
  return done;
}

#endif

}  // namespace

#ifdef _WIN32

int runProgram(const std::vector<std::string>& argv, const ProgramSetting& setting) {
  // Names are joined to the folder here because CreateFileW runs in the tests' process, whose
  // working folder is not the program's.
  const std::string names[3] = {inFolder(setting.folder, setting.input),
                                inFolder(setting.folder, setting.output),
                                inFolder(setting.folder, setting.errors)};
  const DWORD standard[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE handles[3];
  bool opened[3] = {};
  bool ready = true;
  for (int i = 0; i < 3; ++i) {
    opened[i] = !names[i].empty();
    handles[i] = opened[i] ? inheritable(names[i], i > 0) : GetStdHandle(standard[i]);
    // A stream that cannot be opened stops the start and is marked unopened, so it is not closed
    // below.
    if (opened[i] && handles[i] == INVALID_HANDLE_VALUE) ready = opened[i] = false;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = handles[0];
  startup.hStdOutput = handles[1];
  startup.hStdError = handles[2];
  PROCESS_INFORMATION process{};
  std::vector<wchar_t> line = commandLineOf(argv);
  const std::wstring folder = wide(setting.folder);
  const bool started =
      ready && CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              folder.empty() ? nullptr : folder.c_str(), &startup, &process) != 0;
  // The program holds its own inherited copies, so the tests' handles are closed whether or not it
  // started.
  for (int i = 0; i < 3; ++i) {
    if (opened[i]) CloseHandle(handles[i]);
  }
  if (!started) return -1;
  DWORD exitCode = 0;
  const bool ended = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(process.hProcess, &exitCode) != 0;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended ? static_cast<int>(exitCode) : -1;
}

#else

int runProgram(const std::vector<std::string>& argv, const ProgramSetting& setting) {
  std::vector<char*> arguments;
  // The pointer array is built before fork, so the child makes only system calls before exec.
  arguments.reserve(argv.size() + 1);
  std::transform(argv.begin(), argv.end(), std::back_inserter(arguments),
                 [](const std::string& argument) { return const_cast<char*>(argument.c_str()); });
  arguments.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    constexpr int WRITE_FLAGS = O_WRONLY | O_CREAT | O_TRUNC;
    // Changing folder first makes relative stream names resolve inside the program's folder, as
    // inFolder does on Windows; any failed step ends the child with 127.
    if ((setting.folder.empty() || chdir(setting.folder.c_str()) == 0) &&
        redirect(STDIN_FILENO, setting.input, O_RDONLY) &&
        redirect(STDOUT_FILENO, setting.output, WRITE_FLAGS) &&
        redirect(STDERR_FILENO, setting.errors, WRITE_FLAGS)) {
      execvp(arguments[0], arguments.data());
    }
    // _exit skips atexit handlers and stdio flushing, which belong to the tests' process the child
    // was copied from; it is also reached when execvp fails.
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

ProgramRun runProgramOn(const std::vector<std::string>& argv, const std::string& folder,
                        const std::string& input) {
  ScratchFolder streams;
  writeFile(streams.file("input"), input);
  ProgramRun run;
  run.status = runProgram(
      argv, {folder, streams.file("input"), streams.file("output"), streams.file("errors")});
  // runProgram has already waited for the program to end, so these files hold everything it wrote.
  run.output = readFile(streams.file("output"));
  run.errors = readFile(streams.file("errors"));
  return run;
}

namespace {

constexpr auto PROMPT_WAIT = std::chrono::seconds(60);

}  // namespace

#ifdef _WIN32

struct RunningProgram::Pipes {
  HANDLE process = nullptr;
  HANDLE input = nullptr;   // the write end of the program's standard input
  HANDLE output = nullptr;  // the read end of its standard output
};

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::string& folder)
    : pipes_(std::make_unique<Pipes>()) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE childInput = nullptr;
  HANDLE childOutput = nullptr;
  // CreatePipe fills the read end first: the child reads childInput and the tests keep the write
  // end; for output the tests keep the read end.
  if (CreatePipe(&childInput, &pipes_->input, &inherit, 0) == 0) return;
  if (CreatePipe(&pipes_->output, &childOutput, &inherit, 0) == 0) {
    CloseHandle(childInput);
    return;
  }
  // The program inherits only its own ends.
  SetHandleInformation(pipes_->input, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(pipes_->output, HANDLE_FLAG_INHERIT, 0);
  std::vector<wchar_t> line = commandLineOf(argv);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  // On failure the process stays null, so started() is false and later calls find no process.
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, wide(folder).c_str(),
                     &startup, &process) != 0) {
    CloseHandle(process.hThread);
    pipes_->process = process.hProcess;
  }
  // The tests drop their copies of the program's ends, so the pipes end when the program closes
  // them or exits.
  CloseHandle(childInput);
  CloseHandle(childOutput);
}

RunningProgram::~RunningProgram() {
  finish();
  if (pipes_->output != nullptr) CloseHandle(pipes_->output);
}

bool RunningProgram::started() const { return pipes_->process != nullptr; }

// False once input is closed or if no pipe was made; a partial write also counts as failure.
bool RunningProgram::type(const std::string& text) {
  DWORD written = 0;
  return pipes_->input != nullptr &&
         WriteFile(pipes_->input, text.data(), static_cast<DWORD>(text.size()), &written,
                   nullptr) != 0 &&
         written == text.size();
}

void RunningProgram::closeInput() {
  if (pipes_->input != nullptr) CloseHandle(pipes_->input);
  pipes_->input = nullptr;
}

bool RunningProgram::waitFor(const std::string& ending) {
  const auto deadline = std::chrono::steady_clock::now() + PROMPT_WAIT;
  // The test is on all output so far, not only new chunks, so text caught before the call
  // satisfies it at once.
  while (output_.size() < ending.size() ||
         output_.compare(output_.size() - ending.size(), ending.size(), ending) != 0) {
    DWORD available = 0;
    // PeekNamedPipe does not block; it fails once the write end is closed, which the program's
    // exit brings about.
    if (pipes_->output == nullptr ||
        PeekNamedPipe(pipes_->output, nullptr, 0, nullptr, &available, nullptr) == 0) {
      return false;  // the program has ended
    }
    if (available == 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Sleep(5);
      continue;
    }
    char chunk[4096];
    DWORD got = 0;
    // Reading no more than is waiting keeps ReadFile from blocking.
    if (ReadFile(pipes_->output, chunk, sizeof chunk < available ? sizeof chunk : available, &got,
                 nullptr) == 0) {
      return false;
    }
    output_.append(chunk, got);
  }
  return true;
}

int RunningProgram::finish() {
  // Closing input first lets a program waiting for a line see end of file and end.
  closeInput();
  if (pipes_->process == nullptr) return status_;
  char chunk[4096];
  DWORD got = 0;
  // Reads until ReadFile fails or returns nothing, which happens once the program's end of the
  // pipe has closed.
  while (ReadFile(pipes_->output, chunk, sizeof chunk, &got, nullptr) != 0 && got > 0) {
    output_.append(chunk, got);
  }
  DWORD exitCode = 0;
  if (WaitForSingleObject(pipes_->process, INFINITE) == WAIT_OBJECT_0 &&
      GetExitCodeProcess(pipes_->process, &exitCode) != 0) {
    status_ = static_cast<int>(exitCode);
  }
  CloseHandle(pipes_->process);
  pipes_->process = nullptr;
  return status_;
}

#else

struct RunningProgram::Pipes {
  pid_t process = -1;
  int input = -1;   // the write end of the program's standard input
  int output = -1;  // the read end of its standard output
};

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::string& folder)
    : pipes_(std::make_unique<Pipes>()) {
  std::vector<char*> arguments;
  std::transform(argv.begin(), argv.end(), std::back_inserter(arguments),
                 [](const std::string& argument) { return const_cast<char*>(argument.c_str()); });
  arguments.push_back(nullptr);
  int toChild[2];
  int fromChild[2];
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  pipes_->process = fork();
  if (pipes_->process == 0) {
    // In the child, input comes from toChild's read end and output goes to fromChild's write end;
    // all four originals are then closed so no stray copy keeps a pipe open.
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    for (const int descriptor : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) {
      close(descriptor);
    }
    if (chdir(folder.c_str()) == 0) execvp(arguments[0], arguments.data());
    _exit(127);
  }
  // The parent closes the child's ends, so read sees end of file when the program exits, and the
  // program sees it when closeInput runs.
  close(toChild[0]);
  close(fromChild[1]);
  pipes_->input = toChild[1];
  pipes_->output = fromChild[0];
}

RunningProgram::~RunningProgram() {
  finish();
  if (pipes_->output >= 0) close(pipes_->output);
}

bool RunningProgram::started() const { return pipes_->process > 0; }

bool RunningProgram::type(const std::string& text) {
  return pipes_->input >= 0 &&
         write(pipes_->input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void RunningProgram::closeInput() {
  if (pipes_->input >= 0) close(pipes_->input);
  pipes_->input = -1;
}

bool RunningProgram::waitFor(const std::string& ending) {
  const auto deadline = std::chrono::steady_clock::now() + PROMPT_WAIT;
  while (output_.size() < ending.size() ||
         output_.compare(output_.size() - ending.size(), ending.size(), ending) != 0) {
    // The wait left is worked out again each pass, so several reads together still end at the
    // deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{pipes_->output, POLLIN, 0};
    if (pipes_->output < 0 || left.count() <= 0 ||
        poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    char chunk[4096];
    const ssize_t got = read(pipes_->output, chunk, sizeof chunk);
    // read returns 0 once the program has closed its output, as when it has ended.
    if (got <= 0) return false;
    output_.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

int RunningProgram::finish() {
  closeInput();
  if (pipes_->process <= 0) return status_;
  char chunk[4096];
  ssize_t got;
  // The tests hold the only read end and the child the only write end, so this loop ends when the
  // program closes its output or exits.
  while ((got = read(pipes_->output, chunk, sizeof chunk)) > 0) {
    output_.append(chunk, static_cast<std::size_t>(got));
  }
  int status = 0;
  if (waitpid(pipes_->process, &status, 0) == pipes_->process && WIFEXITED(status)) {
    status_ = WEXITSTATUS(status);
  }
  pipes_->process = -1;
  return status_;
}

#endif
