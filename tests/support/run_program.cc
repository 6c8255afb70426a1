#include "support/run_program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "support/scratch_file.h"

namespace {

#ifdef _WIN32

// `name` taken from `folder` unless it is absolute; empty stays empty.
std::string inFolder(const std::string& folder, const std::string& name) {
  if (name.empty() || folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

// `argument` quoted so that the program's C runtime splits it back out of the command line.
std::string quoted(const std::string& argument) {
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
  text.append(2 * backslashes, '\\');
  return text + "\"";
}

// A handle that the program inherits, on `path` opened to read or to write afresh.
HANDLE inheritable(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

#else

// Points the stream `target` at the file `name` opened with `flags`; true if it is, or if there
// is no name. Called between fork and exec, so it makes only system calls.
bool redirect(int target, const std::string& name, int flags) {
  if (name.empty()) return true;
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
  std::string commandLine;
  for (const std::string& argument : argv) {
    commandLine += (commandLine.empty() ? "" : " ") + quoted(argument);
  }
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
    if (opened[i] && handles[i] == INVALID_HANDLE_VALUE) ready = opened[i] = false;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = handles[0];
  startup.hStdOutput = handles[1];
  startup.hStdError = handles[2];
  PROCESS_INFORMATION process{};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  const bool started =
      ready && CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              setting.folder.empty() ? nullptr : setting.folder.c_str(), &startup,
                              &process) != 0;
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
  arguments.reserve(argv.size() + 1);
  std::transform(argv.begin(), argv.end(), std::back_inserter(arguments),
                 [](const std::string& argument) { return const_cast<char*>(argument.c_str()); });
  arguments.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    constexpr int WRITE_FLAGS = O_WRONLY | O_CREAT | O_TRUNC;
    if ((setting.folder.empty() || chdir(setting.folder.c_str()) == 0) &&
        redirect(STDIN_FILENO, setting.input, O_RDONLY) &&
        redirect(STDOUT_FILENO, setting.output, WRITE_FLAGS) &&
        redirect(STDERR_FILENO, setting.errors, WRITE_FLAGS)) {
      execvp(arguments[0], arguments.data());
    }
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
  run.output = readFile(streams.file("output"));
  run.errors = readFile(streams.file("errors"));
  return run;
}
