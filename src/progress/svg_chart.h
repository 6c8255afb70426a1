// velkor-progress's chart of percent per round over time as SVG: one panel per learner, all on one
// time axis and one percent axis, as a document, and the same panels for the class report.
#ifndef VELKOR_PROGRESS_SVG_CHART_H_
#define VELKOR_PROGRESS_SVG_CHART_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "progress/chart_model.h"
#include "progress/learner_figures.h"
#include "progress/round_list.h"
#include "progress/time_axis.h"

// Writes the chart of `list` as an SVG document, named after the class's `title` if one is given.
// A learner without rounds, whom a class list chose, has an empty plot; with no round at all, the
// plots have no time axis.
void writeSvgChart(std::FILE* out, const RoundList& list, std::string_view title = {});

// The panels as the class report shows them, each an <svg> element, on the time axis of all
// rounds: one with its time labels per learner, and a small one, a sparkline, per learner; each
// is an image named by panelLabel for a screen reader. Drawn one at a time, as the report reaches
// them, so that the report never holds them all.
class ReportDrawings {
 public:
  // `rounds` are each learner's rounds of `list`, as roundsOfEachLearner gives them; both must
  // outlive it.
  ReportDrawings(const RoundList& list, const RoundsByLearner& rounds);

  // The panel and the sparkline of learner `learner`, whose figures are `summary`; empty texts
  // for a learner without rounds.
  std::string panel(std::size_t learner, const LearnerSummary& summary) const;
  std::string sparkline(std::size_t learner, const LearnerSummary& summary) const;

 private:
  const RoundList& list_;
  const RoundsByLearner& rounds_;
  double height_;  // of a panel's plot
  TimeAxis axis_;
  std::vector<TimeScale> scales_;  // of the panels, then of the sparklines
};

#endif  // VELKOR_PROGRESS_SVG_CHART_H_
