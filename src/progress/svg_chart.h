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

  // Draws one round as a point joined to its learner's previous point. Rounds of a learner that
  // fall within the same pixel of the time axis, one after another, are drawn as one point at
  // their mean, so that a chart of many rounds stays small. A round of a learner that is not in
  // the table is left out.
  void addRound(const RoundRecord& round);

  // Draws what is pending and ends the document.
  void finish();

 private:
  struct Point {
    int x = 0;  // in tenths of a pixel
    int y = 0;
  };
  // What is known of one learner's line: the last point drawn and the rounds still to draw.
  struct Trace {
    bool drawn = false;
    Point last;
    long column = 0;  // the pixel of the time axis of the pending rounds
    int pending = 0;
    double xSum = 0;
    double percentSum = 0;
  };

  double xFor(std::int64_t key) const;
  // Draws the pending rounds of learner `learner` as one point.
  void drawPending(std::size_t learner);

  std::FILE* out_;
  const ProgressTable& table_;
  std::vector<std::size_t> colour_;  // learner index to colour class
  std::vector<Trace> traces_;        // learner index to its line
};

#endif  // VELKOR_PROGRESS_SVG_CHART_H_
