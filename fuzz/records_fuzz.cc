// Fuzz target for velkor-progress: any bytes as a records file, read as a file and a copy of it
// put after it, then every output made of what was read: the table, the CSV rows of rounds and of
// learners, the chart and the class report. Nothing may crash; every round the reader hands out
// must be within its ranges; and the copy must add no round.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "progress/class_report.h"
#include "progress/learners_csv.h"
#include "progress/records_reader.h"
#include "progress/round_list.h"
#include "progress/svg_chart.h"
#include "progress/text_output.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "records_fuzz: %s\n", what);
  std::abort();
}

// Reads `text` as one records file into `collector`; the rounds read.
std::size_t read(const std::string& text, RoundCollector& collector) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) fail("no scratch file");
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  RecordsReader reader(file);
  RoundRecord round;
  std::size_t rounds = 0;
  collector.startFile();
  while (reader.next(round)) {
    ++rounds;
    if (round.percent < 0 || round.percent > 100 || round.score < 0 ||
        round.score > round.problems || round.grade == nullptr) {
      fail("a round out of its ranges");
    }
    collector.add(round, reader.blockText());
  }
  std::fclose(file);
  return rounds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RoundCollector once(HashKey{1, 2});
  const std::size_t read1 = read(text, once);
  const RoundList list = once.finish();
  RoundCollector twice(HashKey{3, 4});
  read(text, twice);
  read(text, twice);
  if (twice.finish().rounds.size() != list.rounds.size()) fail("a copy of a file added rounds");
  if (list.rounds.size() + list.repeated != read1) fail("rounds lost");
  if (list.rounds.empty()) return 0;
  std::FILE* sink = std::fopen("/dev/null", "w");
  if (sink == nullptr) fail("no /dev/null");
  printTable(sink, list);
  writeCsv(sink, list);
  writeLearnersCsv(sink, list, list.rounds.back().ended);
  writeSvgChart(sink, list);
  writeClassReport(sink, list, list.rounds.back().ended);
  std::fclose(sink);
  return 0;
}
