// Records blocks as the drill appends them to records.txt, to put in front of the programs: the
// drill's own template filled with figures a test chooses.
#ifndef VELKOR_TESTS_SUPPORT_RECORDS_BLOCK_H_
#define VELKOR_TESTS_SUPPORT_RECORDS_BLOCK_H_

#include <cstdint>
#include <string>

#include "records/records_format.h"

// The figures of one block, as the drill hands them to its template; by default Ann's round of
// 45 seconds with all ten right.
struct BlockLines {
  std::string host = PUBLISHER_HOST;
  std::string name = "Ann";                         // without a line break or a NUL
  std::string ending = "Mon Mar 01 09:15:45 2004";  // clock texts, without their line break
  std::string starting = "Mon Mar 01 09:15:00 2004";
  double elapsed = 45;
  std::int32_t score = 10;
  std::int32_t percent = 100;
  std::string grade = "A+";
  std::int32_t rating = 22;

  // Sets the score to `right` out of PROBLEMS_PER_ROUND, with the percent and the grade that the
  // drill gives it.
  BlockLines& withScore(std::int32_t right);
};

// The ten lines of a block as the drill writes them, each ended by `lineEnd`.
std::string block(const BlockLines& lines, const std::string& lineEnd = "\n");

#endif  // VELKOR_TESTS_SUPPORT_RECORDS_BLOCK_H_
