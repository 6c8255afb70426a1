// Rounds to feed velkor-progress in tests, a way to read them back, a way to run the
// command in-process with its output and messages caught in memory, and a way to run programs.
#ifndef VELKOR_TESTS_PROGRESS_PROGRESS_FIXTURES_H_
#define VELKOR_TESTS_PROGRESS_PROGRESS_FIXTURES_H_

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "progress/records_reader.h"
#include "progress/round_list.h"
#include "support/records_block.h"
#include "support/run_program.h"
#include "support/scratch_file.h"

// A block of `name` with `score` right, ending at `ending`, `elapsed` seconds long (0 as a
// script plays a round).
std::string roundOf(const std::string& name, int score, const std::string& ending,
                    int elapsed = 45);

// Every whole round that RecordsReader finds in `content`, and what it skipped.
struct ReadBack {
  std::vector<RoundRecord> rounds;  // their learners in `names`
  std::deque<std::string> names;
  SkipCounts skipped;
};
ReadBack readRecords(const std::string& content);

// The list of the rounds in `files`, each the content of one records file, read in that order.
RoundList listOf(const std::vector<std::string>& files);

// What velkor-progress printed and returned.
struct ProgressRun {
  std::string out;
  std::string err;
  int status;
};
// Runs the command in-process with `arguments` (without the program name), names sorted in the
// language of `locale` ("" for Unicode's root order).
ProgressRun runProgressOn(const std::vector<std::string>& arguments,
                          const std::string& locale = "");

// Tests that give velkor-progress records files in a scratch folder of their own.
class RecordsFilesTest : public ::testing::Test {
 protected:
  // Writes `content` to the file `name` in the folder; its path.
  std::string records(const std::string& name, const std::string& content) {
    writeFile(folder.file(name), content);
    return folder.file(name);
  }
  ScratchFolder folder;
};

#endif  // VELKOR_TESTS_PROGRESS_PROGRESS_FIXTURES_H_
