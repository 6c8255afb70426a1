// Merges the rounds of several records files into the order in which they ended, as a teacher
// does who collects records.txt from several machines.
#ifndef VELKOR_PROGRESS_ROUND_MERGER_H_
#define VELKOR_PROGRESS_ROUND_MERGER_H_

#include <cstddef>
#include <vector>

#include "progress/records_reader.h"

// Takes the earliest next round of all files each time. A file's own rounds keep their order in
// the file, which is the order in which they were appended; rounds of different files that ended
// in the same second come in the order of the files.
class RoundMerger {
 public:
  // The readers must outlive this object.
  explicit RoundMerger(std::vector<RecordsReader*> readers);

  // The next round, valid until the next call, or null when every file is done. `source`, if
  // given, is set to the index of the reader it came from.
  const RoundRecord* next(std::size_t* source = nullptr);

 private:
  std::vector<RecordsReader*> readers_;
  std::vector<RoundRecord> heads_;
  std::vector<bool> ready_;       // heads_[i] holds the next round of reader i
  std::size_t taken_ = SIZE_MAX;  // the reader whose head was handed out last
};

#endif  // VELKOR_PROGRESS_ROUND_MERGER_H_
