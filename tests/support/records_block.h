// Records blocks as the drill appends them to records.txt, to put in front of the programs.
#ifndef VELKOR_TESTS_SUPPORT_RECORDS_BLOCK_H_
#define VELKOR_TESTS_SUPPORT_RECORDS_BLOCK_H_

#include <string>

// The figures of one block, each as its line shows it.
struct BlockLines {
  std::string host = "velkor.example.org";
  std::string name = "Ann";
  std::string ending = "Mon Mar 01 09:15:45 2004";
  std::string starting = "Mon Mar 01 09:15:00 2004";
  std::string elapsed = "45";
  std::string results = "10 right out of 10, grade 100% / A+";
  std::string rating = "22";
};

// The ten lines of a block as the drill writes them, each ended by `lineEnd`.
std::string block(const BlockLines& lines, const std::string& lineEnd = "\n");

#endif  // VELKOR_TESTS_SUPPORT_RECORDS_BLOCK_H_
