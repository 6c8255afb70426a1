// Starting a built program as scripts and learners do: in a folder of its own, its standard
// streams on files, and waiting for it to end.
#ifndef VELKOR_TESTS_SUPPORT_RUN_PROGRAM_H_
#define VELKOR_TESTS_SUPPORT_RUN_PROGRAM_H_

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

#endif  // VELKOR_TESTS_SUPPORT_RUN_PROGRAM_H_
