#include "progress_fixtures.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "progress/progress_command.h"

std::string block(const BlockLines& lines, const std::string& lineEnd) {
  return "-------- velkor.exe freeware from velkor.example.org---------" + lineEnd +
         "Test results for " + lines.name + ":" + lineEnd + "Ending time:    " + lines.ending +
         lineEnd + "Starting time:  " + lines.starting + lineEnd +
         "Elapsed time:   " + lines.elapsed + " seconds." + lineEnd +
         "10 problems, add/subtract mixed numbers" + lineEnd +
         "Problems/answers mixed numbers in lowest terms" + lineEnd +
         "Operands = 1-10 / 1-15, answers are always positive" + lineEnd +
         "Results: " + lines.results + lineEnd + "Time/performance rating: " + lines.rating +
         lineEnd;
}

std::string roundOf(const std::string& name, int score, const std::string& ending) {
  static const char* const GRADES[] = {"F", "F", "F", "F", "F", "F", "D", "C", "B", "A", "A+"};
  BlockLines lines;
  lines.name = name;
  lines.ending = ending;
  lines.starting = ending;
  lines.results = std::to_string(score) + " right out of 10, grade " + std::to_string(score * 10) +
                  "% / " + GRADES[score];
  lines.rating = std::to_string(score * score * 10 / 45);
  return block(lines);
}

ReadBack readRecords(const std::string& content) {
  std::FILE* file = std::tmpfile();
  std::fwrite(content.data(), 1, content.size(), file);
  std::rewind(file);
  ReadBack result;
  {
    RecordsReader reader(file);
    RoundRecord round;
    while (reader.next(round)) result.rounds.push_back(round);
    result.skipped = reader.skipped();
  }
  std::fclose(file);
  return result;
}

namespace {

// Takes what a memory stream holds and closes it.
std::string closeMemoryStream(std::FILE* stream, char*& buffer, std::size_t& size) {
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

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

}  // namespace

ProgressRun runProgressOn(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"velkor-progress"};
  std::transform(arguments.begin(), arguments.end(), std::back_inserter(argv),
                 [](const std::string& argument) { return argument.c_str(); });
  argv.push_back(nullptr);
  char* outBuffer = nullptr;
  char* errBuffer = nullptr;
  std::size_t outSize = 0;
  std::size_t errSize = 0;
  std::FILE* out = open_memstream(&outBuffer, &outSize);
  std::FILE* err = open_memstream(&errBuffer, &errSize);
  ProgressRun run;
  run.status = runProgress(static_cast<int>(argv.size() - 1), argv.data(), out, err);
  run.out = closeMemoryStream(out, outBuffer, outSize);
  run.err = closeMemoryStream(err, errBuffer, errSize);
  return run;
}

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
