// What velkor-progress keeps of the rounds it reads, file after file: each learner's figures, the
// CSV rows, the chart's points, and a fingerprint of every round, so that a copy of a round
// already read is left out.
#ifndef VELKOR_PROGRESS_ROUND_COLLECTOR_H_
#define VELKOR_PROGRESS_ROUND_COLLECTOR_H_

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progress/csv_output.h"
#include "progress/learner_progress.h"
#include "progress/records_reader.h"
#include "progress/svg_chart.h"

class RoundCollector {
 public:
  // Keeps CSV rows for `csvOut` if it is not null, written in order once `inOrder` (one file)
  // allows it, and the chart's points if `chart`.
  RoundCollector(std::FILE* csvOut, bool inOrder, bool chart);

  // Marks the start of the next file.
  void startFile() { fileLatest_ = INT64_MIN; }
  // Takes in the next round of the file, `blockText` its ten lines as RecordsReader gives them;
  // a copy of a round already taken is only counted.
  void add(const RoundRecord& round, std::string_view blockText);

  const ProgressTable& table() const { return table_; }
  std::uint64_t repeated() const { return repeated_; }
  // Writes the CSV rows not yet written.
  void finishCsv();
  // Each learner's rounds for the chart, by name, each in the order they ended.
  std::vector<ChartLearner> chartLearners();

 private:
  using ChartPoints = std::vector<std::pair<RoundOrder, ChartRound>>;

  ProgressTable table_;
  std::unique_ptr<CsvRows> csv_;
  bool chart_;
  std::map<std::string, ChartPoints, std::less<>> chartPoints_;
  // Rounds taken, by their end and a hash of their ten lines. Two rounds that differ but end in
  // the same second with the same 64-bit hash would count as one: a chance of about one in
  // 10^19 for any pair of rounds, far below that of a disk's error in the records themselves.
  // Those that come in order of their ends, as a log's rounds mostly do, are kept in a sorted
  // vector, the rest in a set: both ordered, so any order of rounds costs at most a logarithm.
  using Fingerprint = std::pair<std::int64_t, std::size_t>;
  // Adds `fingerprint`; false if it is there already.
  bool remember(const Fingerprint& fingerprint);
  std::vector<Fingerprint> fingerprintsInOrder_;
  std::set<Fingerprint> otherFingerprints_;
  std::uint64_t repeated_ = 0;
  std::uint64_t sequence_ = 0;
  std::int64_t fileLatest_ = INT64_MIN;
};

#endif  // VELKOR_PROGRESS_ROUND_COLLECTOR_H_
