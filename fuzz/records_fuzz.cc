// Fuzz target for velkor-progress: any bytes as a records file, read as a file and a copy of it
// put after it, then every output made of what was read: the table, the CSV rows of rounds and of
// learners, the chart and the class report. Nothing may crash; every round the reader hands out
// must be within its ranges; the copy must add no round; and reading whole blocks at once must
// find what reading every line on its own finds, round by round and in what it skips.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// What reading a file found: each round's figures and text, and what was skipped.
struct Reading {
  std::vector<std::string> rounds;
  std::uint64_t incompleteBlocks = 0;
  std::uint64_t unrecognisedLines = 0;
  NoRoundsFound noRounds = NoRoundsFound::EMPTY;
};

// A round's figures and text, as one string to compare.
std::string figures(const RoundRecord& round, std::string_view blockText) {
  char numbers[200];
  std::snprintf(numbers, sizeof numbers, "%lld %lld %lld %d %d %d %d %s|",
                static_cast<long long>(round.ended.key.time_since_epoch().count()),
                static_cast<long long>(round.started.key.time_since_epoch().count()),
                static_cast<long long>(round.elapsedSeconds.count()), round.problems, round.score,
                round.percent, round.performance, gradeText(round.grade));
  return numbers + std::string(round.learner) + "|" + std::string(blockText);
}

// Reads `text` as one records file into `collector`, whole blocks at once or each line on its own.
Reading read(const std::string& text, RoundCollector& collector, bool wholeBlocks = true) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) fail("no scratch file");
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  Reading reading;
  {
    RecordsReader reader(file, wholeBlocks);
    RoundRecord round;
    collector.startFile();
    while (reader.next(round)) {
      if (round.percent < 0 || round.percent > 100 || round.score < 0 ||
          round.score > round.problems) {
        fail("a round out of its ranges");
      }
      reading.rounds.push_back(figures(round, reader.blockText()));
      collector.add(round, reader.blockText());
    }
    reading.incompleteBlocks = reader.skipped().incompleteBlocks;
    reading.unrecognisedLines = reader.skipped().unrecognisedLines;
    reading.noRounds = reader.noRoundsFound();
  }
  std::fclose(file);
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RoundCollector once(HashKey{1, 2});
  const Reading reading = read(text, once);
  const std::size_t read1 = reading.rounds.size();
  const RoundList list = once.finish();
  RoundCollector lineByLine(HashKey{1, 2});
  const Reading lines = read(text, lineByLine, false);
  if (lines.rounds != reading.rounds) fail("whole blocks read other rounds than lines");
  if (lines.incompleteBlocks != reading.incompleteBlocks ||
      lines.unrecognisedLines != reading.unrecognisedLines || lines.noRounds != reading.noRounds) {
    fail("whole blocks skipped other lines than lines");
  }
  if (lineByLine.finish().rounds.size() != list.rounds.size()) fail("other rounds counted");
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
