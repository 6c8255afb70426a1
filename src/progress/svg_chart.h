// velkor-progress's chart of percent per round over time as SVG: one panel per learner, all on one
// time axis and one percent axis, as a document, and the same panels for the class report.
#ifndef VELKOR_PROGRESS_SVG_CHART_H_
#define VELKOR_PROGRESS_SVG_CHART_H_

#include <cstdio>
#include <string>
#include <vector>

#include "progress/round_list.h"

// Writes the chart of `list`, which holds at least one round, as an SVG document.
void writeSvgChart(std::FILE* out, const RoundList& list);

// The panels as the class report shows them, each an <svg> element, on the time axis of all
// rounds: one with its time labels per learner, and a small one, a sparkline, per learner.
struct ReportPanels {
  std::vector<std::string> panels;
  std::vector<std::string> sparklines;
};
// `rounds` are each learner's rounds of `list`, as roundsOfEachLearner gives them.
ReportPanels reportPanels(const RoundList& list,
                          const std::vector<std::vector<const Round*>>& rounds);

#endif  // VELKOR_PROGRESS_SVG_CHART_H_
