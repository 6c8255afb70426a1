// velkor-progress --svg: a chart of percent per round over time, one coloured line per learner,
// with date and percent axes and a legend, as an SVG document that a browser shows.
#ifndef VELKOR_PROGRESS_SVG_CHART_H_
#define VELKOR_PROGRESS_SVG_CHART_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "progress/learner_progress.h"
#include "progress/records_reader.h"

// Draws the chart while the rounds are read a second time: the table from the first reading
// gives the span of time and the learners, so each round is drawn as it comes and only the last
// point of each learner is kept.
class SvgChart {
 public:
  // Writes the frame: axes over the span of `table`'s rounds and a legend of its learners.
  // `out` and `table` must outlive this object.
  SvgChart(std::FILE* out, const ProgressTable& table);
  SvgChart(const SvgChart&) = delete;
  SvgChart& operator=(const SvgChart&) = delete;

  // Draws one round as a point joined to its learner's previous round. A round of a learner that
  // is not in the table is left out.
  void addRound(const RoundRecord& round);

  // Ends the document.
  void finish();

 private:
  struct Point {
    bool drawn = false;
    int x = 0;  // in tenths of a pixel
    int y = 0;
  };

  double xFor(std::int64_t key) const;

  std::FILE* out_;
  const ProgressTable& table_;
  std::vector<std::size_t> colour_;  // learner index to colour class
  std::vector<Point> last_;          // learner index to its last point
};

#endif  // VELKOR_PROGRESS_SVG_CHART_H_
