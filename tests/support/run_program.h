// Starting a built program as scripts and learners do: in a folder of its own, its standard
// streams on files, and waiting for it to end.
#ifndef VELKOR_TESTS_SUPPORT_RUN_PROGRAM_H_
#define VELKOR_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <memory>
#include <string>
#include <vector>

// Where runProgram starts a program and where its standard streams go, as file names taken
// from that folder; an empty name leaves that stream as it is for the tests themselves.
struct ProgramSetting {
  std::string folder;
  std::string input;
  std::string output;
  std::string errors;
};
// Runs `argv[0]` (looked up on the PATH if it has no folder) with the arguments after it,
// without a shell, and waits for it. Its exit status, or -1 if it could not start or did not
// exit.
int runProgram(const std::vector<std::string>& argv, const ProgramSetting& setting = {});

// What a program printed and returned.
struct ProgramRun {
  std::string output;
  std::string errors;
  int status = -1;
};
// Runs `argv` in `folder` with `input` as its standard input, byte for byte, and catches its
// standard output and error.
ProgramRun runProgramOn(const std::vector<std::string>& argv, const std::string& folder,
                        const std::string& input);

// A program started in a folder of its own with its standard input and output on pipes, to talk
// to line by line as a learner at a console does; its standard error is the tests' own.
class RunningProgram {
 public:
  RunningProgram(const std::vector<std::string>& argv, const std::string& folder);
  ~RunningProgram();  // finishes the program
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const;
  // Writes `text` to the program's standard input; false unless all of it was written.
  bool type(const std::string& text);
  void closeInput();
  // Reads output until all of it so far ends with `ending`; false if that does not happen
  // within a minute, as when the program waits for input without having shown its prompt.
  bool waitFor(const std::string& ending);
  // Closes input, reads the rest of the output and waits for the program to end. Its exit
  // status, or -1 if it did not exit normally.
  int finish();
  // Everything the program has written to its standard output so far.
  const std::string& output() const { return output_; }

 private:
  struct Pipes;  // the system's handles on the process and its pipes
  std::unique_ptr<Pipes> pipes_;
  std::string output_;
  int status_ = -1;
};

#endif  // VELKOR_TESTS_SUPPORT_RUN_PROGRAM_H_
