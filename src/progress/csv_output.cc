#include "progress/csv_output.h"

#include <string>

#include "progress/display_text.h"

void writeCsvRow(std::FILE* out, const RoundRecord& round) {
  const std::string name = csvField(round.learner);
  std::fwrite(name.data(), 1, name.size(), out);
  char ended[ISO_TIME_SIZE];
  formatIsoTime(round.ended, ended);
  std::fprintf(out, ",%s,%lld,%d,%d,%s,%d\n", ended, static_cast<long long>(round.elapsedSeconds),
               round.score, round.percent, round.grade, round.performance);
}
