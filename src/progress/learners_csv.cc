#include "progress/learners_csv.h"

#include <string>

#include "progress/class_report.h"
#include "progress/display_text.h"
#include "progress/learner_figures.h"
#include "progress/text_output.h"

void writeLearnersCsv(std::FILE* out, const RoundList& list, WallTime madeAt) {
  std::fputs(
      "learner,rounds,first,last,days_since_last,mean_percent,best_percent,last_grade,trend,"
      "minutes,rounds_per_week,needs_help,idle,no_rounds_yet\n",
      out);
  const auto rounds = roundsOfEachLearner(list);
  const Day countTo = daysCountedTo(list, madeAt);
  const Days days = daysShown(list, countTo);
  std::string row;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    row.assign(csvLearnerField(list.learners[i].name));
    if (rounds[i].empty()) {  // a pupil chosen who has not practised
      row += ",0,,,,,,,,,,,,yes\n";
      std::fwrite(row.data(), 1, row.size(), out);
      continue;
    }
    const LearnerSummary s = summarize(rounds[i]);
    appendFormat(row, ",%s,%s,%s,%s,%s,%d,%s,%s,%s,%s,%s,%s,no\n", std::to_string(s.rounds).c_str(),
                 isoDate(s.firstEnded).c_str(), isoDate(s.lastEnded).c_str(),
                 std::to_string((countTo - dayOf(s.lastEnded)).count()).c_str(),
                 oneDecimal(s.meanPercent).c_str(), s.bestPercent, s.lastGrade,
                 s.hasTrend ? oneDecimal(s.trend).c_str() : "",
                 std::to_string(wholeMinutes(s.practised)).c_str(),
                 oneDecimal(roundsPerWeek(s, days)).c_str(), s.needsHelp ? "yes" : "no",
                 isIdle(s.lastEnded, countTo) ? "yes" : "no");
    std::fwrite(row.data(), 1, row.size(), out);
  }
}
