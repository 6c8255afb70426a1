// What velkor-progress's chart shows, as data, whatever it is written as: where a time falls on a
// plot, each learner's dots and line, the notes that explain them and the title. The SVG chart
// and the class report's panels are drawn from it.
#ifndef VELKOR_PROGRESS_CHART_MODEL_H_
#define VELKOR_PROGRESS_CHART_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progress/in_words.h"
#include "progress/round_list.h"
#include "progress/time_axis.h"
#include "records/grades.h"
#include "records/times.h"

// Where a time is on a plot: columns `columnPixels` wide from the left edge of a plot `width`
// pixels wide that shows the span of `axis`.
struct TimeScale {
  // REQUIRES: `pixels` is 1, 2, 4, or another power of two.
  TimeScale(const TimeAxis& axis, double width, double pixels);
  std::int64_t columnOf(WallTime key) const;
  double xOf(std::int64_t column) const {
    return (static_cast<double>(column) + 0.5) * columnPixels;
  }

  WallTime from;
  double secondsPerPixel;
  double columnPixels;
  int columnHalvings;  // columnPixels is 2 to this power
};

// Dots of all panels together at most, so that the chart of any log stays small: some 100 bytes a
// dot with its hover text.
constexpr std::size_t MOST_DOTS = 5000;

// One dot of a panel: the rounds that land on one column with the same percent and grade.
struct ChartDot {
  std::int64_t column;
  std::int32_t percent;
  Grade grade;
  std::size_t first;  // the indexes of its first and last round in the learner's rounds
  std::size_t last;
  std::size_t count;
};

// Rounds whose mean a point of the line shows, and the longest time without practice that the
// line goes on over.
constexpr std::size_t LINE_ROUNDS = 5;
constexpr std::chrono::seconds LINE_BREAK_SECONDS = Days{14};
static_assert(hasWords(LINE_ROUNDS), "the key and the notes say LINE_ROUNDS in words");
static_assert(LINE_BREAK_SECONDS % Days{1} == std::chrono::seconds::zero() &&
                  daysHaveWords(std::chrono::duration_cast<Days>(LINE_BREAK_SECONDS).count()),
              "the notes say LINE_BREAK_SECONDS in words, as days or weeks");

// One point of the line: the mean percent of the last LINE_ROUNDS rounds up to the last round of
// its column.
struct LinePoint {
  std::int64_t column;
  double percent;
};

// What a panel draws of one learner's rounds.
struct ChartDrawing {
  // The dots, by column, then by percent, then by their first round.
  std::vector<ChartDot> dots;
  // The line, in pieces: a piece ends where the learner did not practise for more than
  // LINE_BREAK_SECONDS.
  std::vector<std::vector<LinePoint>> line;
};

// The dots and the line of one learner's `rounds`, in the order they ended, on `scale`.
ChartDrawing chartDrawing(LearnerRounds rounds, const TimeScale& scale);

// What the line is, as the chart's key says it: "mean of the last five rounds".
std::string lineKey();

// What the dots and the line are, as the chart and the report say it, in two sentences. The first
// ends in HOVER_HINT, which paper leaves out.
constexpr std::string_view HOVER_HINT = " (hover for details)";
std::vector<std::string> chartNotes();

// The chart's scale for `rounds`, each learner's rounds in the order they ended, on a plot `width`
// pixels wide that shows the span of `axis`: the finest columns, from a pixel wide, that keep the
// dots of all learners within `most`, or columns as wide as the plot.
TimeScale chartScale(const RoundsByLearner& rounds, const TimeAxis& axis, double width,
                     std::size_t most = MOST_DOTS);

// A plot that chartScales finds the scale of: `width` pixels wide, with at most `most` dots.
struct ScaleWanted {
  double width;
  std::size_t most;
};
// chartScale of each plot `wanted`, in that order, in one pass over the rounds.
std::vector<TimeScale> chartScales(const RoundsByLearner& rounds, const TimeAxis& axis,
                                   const std::vector<ScaleWanted>& wanted);

// What the chart shows: "Percent right per round: Ann, 2004-03-01 to 2004-04-07", or with the
// number of learners for more than one; "..., no rounds yet" without rounds; after the class's
// `title` if one is given ("Class 5b. Percent right per round: ..."). The title is shortened to
// `titleColumns` and the one learner's name to `nameColumns` as shortenedText shortens them. Not
// escaped. REQUIRES: both >= 1.
std::string chartTitle(const RoundList& list, std::string_view title = {},
                       std::size_t titleColumns = SIZE_MAX, std::size_t nameColumns = SIZE_MAX);

#endif  // VELKOR_PROGRESS_CHART_MODEL_H_
