// velkor-progress --csv: one row per round, for spreadsheets, in the order the rounds ended,
// under the header row that names the columns.
#ifndef VELKOR_PROGRESS_CSV_OUTPUT_H_
#define VELKOR_PROGRESS_CSV_OUTPUT_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "progress/learner_progress.h"
#include "progress/records_reader.h"

// The first row, naming the columns of appendCsvRow.
constexpr const char* CSV_HEADER =
    "learner,ended,elapsed_seconds,score,percent,grade,performance\n";

// A learner's name as its CSV field: as written, quoted as RFC 4180 needs, and with an apostrophe
// before a name that begins with '=', '+', '-', '@', a tab or a carriage return, which a
// spreadsheet would otherwise take for a formula.
std::string csvLearnerField(std::string_view name);

// Appends one round to `out`: the learner, the end as ISO 8601 local time, the elapsed seconds as
// a plain integer, then score, percent, grade and performance.
void appendCsvRow(std::string& out, const RoundRecord& round);

// Writes the rows of rounds to a stream in the order they ended: each at once when the rounds
// come in that order (from one file), else once all are in. The header comes before the first.
class CsvRows {
 public:
  // `out` must outlive this object.
  CsvRows(std::FILE* out, bool inOrder) : out_(out), inOrder_(inOrder) {}

  void add(const RoundRecord& round, const RoundOrder& order);
  // Writes every row not yet written.
  void finish();

 private:
  struct Held {
    RoundOrder order;
    std::size_t at;  // where its row is in text_
    std::size_t length;
  };

  std::FILE* out_;
  bool inOrder_;
  bool started_ = false;
  std::string text_;  // rows not yet written
  std::vector<Held> held_;
};

#endif  // VELKOR_PROGRESS_CSV_OUTPUT_H_
