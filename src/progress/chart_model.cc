#include "progress/chart_model.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <iterator>
#include <string_view>
#include <tuple>
#include <utility>

#include "progress/class_list.h"
#include "progress/display_text.h"
#include "progress/learner_label.h"

namespace {

// `column` divided by 2 to the power `halvings`, rounded down.
std::int64_t halved(std::int64_t column, int halvings) {
  return column >= 0 ? column >> halvings : ~(~column >> halvings);
}

}  // namespace

TimeScale::TimeScale(const TimeAxis& axis, double width, double pixels)
    : from(axis.from),
      secondsPerPixel(
          static_cast<double>(std::max(axis.to - axis.from, std::chrono::seconds{1}).count()) /
          width),
      columnPixels(pixels),
      columnHalvings(0) {
  while (std::ldexp(1.0, columnHalvings) < pixels) ++columnHalvings;
}

std::int64_t TimeScale::columnOf(WallTime key) const {
  const double pixel = static_cast<double>((key - from).count()) / secondsPerPixel;
  // Rounded down as std::floor does, without the call into the maths library that it takes where
  // the processor is not known to round itself: that call was a tenth of the time the chart and
  // the class report add to the table for 100 MB of 25 learners.
  const auto whole = static_cast<std::int64_t>(pixel);
  // The column of that pixel, the same as rounding down the pixel over columnPixels, a division
  // by a power of two and so exact: the division took 4% of the time of the class report.
  return halved(static_cast<double>(whole) > pixel ? whole - 1 : whole, columnHalvings);
}

ChartDrawing chartDrawing(LearnerRounds rounds, const TimeScale& scale) {
  // The dots and the line in one pass, each round's column found once: a pass for each took a
  // tenth of the time the class report adds to the table on 100 MB of 25 learners.
  ChartDrawing drawing;
  std::vector<ChartDot>& dots = drawing.dots;
  std::vector<std::vector<LinePoint>>& pieces = drawing.line;
  std::int64_t sum = 0;  // of the last LINE_ROUNDS percents
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const Round& round = *rounds[i];
    const std::int64_t column = scale.columnOf(round.ended);
    // The rounds come in time order, so the dots of this column are the last ones. A dot keeps
    // its grade, rather than have its first round looked up for it: 4% of the time the class
    // report adds to the table on 100 MB of 25 learners.
    const auto same = std::find_if(dots.rbegin(), dots.rend(), [&](const ChartDot& dot) {
      return dot.column != column || (dot.percent == round.percent && dot.grade == round.grade);
    });
    if (same == dots.rend() || same->column != column) {
      dots.push_back(ChartDot{column, round.percent, round.grade, i, i, 1});
    } else {
      same->last = i;
      ++same->count;
    }
    if (i == 0 || round.ended - rounds[i - 1]->ended > LINE_BREAK_SECONDS) pieces.emplace_back();
    sum += round.percent - (i >= LINE_ROUNDS ? rounds[i - LINE_ROUNDS]->percent : 0);
    const LinePoint point{
        column, static_cast<double>(sum) / static_cast<double>(std::min(i + 1, LINE_ROUNDS))};
    if (!pieces.back().empty() && pieces.back().back().column == point.column)
      pieces.back().pop_back();
    pieces.back().push_back(point);
  }
  std::sort(dots.begin(), dots.end(), [](const ChartDot& a, const ChartDot& b) {
    return std::tie(a.column, a.percent, a.first) < std::tie(b.column, b.percent, b.first);
  });
  return drawing;
}

namespace {

// The dots of one scale that chartScale tries, counted as the rounds come: those of the column of
// the round before, by percent and grade.
struct DotCount {
  using Grade = decltype(Round::grade);
  constexpr static std::int32_t PERCENTS = 101;  // a round's percent is 0 to 100
  std::size_t dots = 0;
  std::int64_t column = 0;
  std::bitset<PERCENTS> percents;                      // that have a dot in the column
  std::array<Grade, PERCENTS> grades{};                // the grade of that dot
  std::vector<std::pair<std::int32_t, Grade>> others;  // dots of a percent under another grade

  // Counts a round of `percent` and `grade` in `column`, the first of its learner if `first`;
  // whether it makes a dot of its own.
  bool count(bool first, std::int64_t roundColumn, std::int32_t percent, Grade grade) {
    if (first || roundColumn != column) {
      column = roundColumn;
      percents.reset();
      others.clear();
    }
    const bool inRange = percent >= 0 && percent < PERCENTS;
    const auto index = static_cast<std::size_t>(inRange ? percent : 0);
    if (inRange && !percents[index]) {
      percents.set(index);
      grades[index] = grade;
    } else if ((!inRange || grades[index] != grade) &&
               std::find(others.begin(), others.end(), std::make_pair(percent, grade)) ==
                   others.end()) {
      others.emplace_back(percent, grade);
    } else {
      return false;
    }
    ++dots;
    return true;
  }
};

}  // namespace

std::vector<TimeScale> chartScales(const RoundsByLearner& rounds, const TimeAxis& axis,
                                   const std::vector<ScaleWanted>& wanted) {
  // For each plot, the scales tried: columns of 1, 2, 4 ... pixels, up to the first as wide as
  // the plot.
  struct Tried {
    std::vector<TimeScale> scales;
    std::vector<DotCount> counts;  // of each scale
    std::size_t most;
    std::size_t finest = 0;  // the finest scale not given up
  };
  std::vector<Tried> plots;
  plots.reserve(wanted.size());
  for (const ScaleWanted& plot : wanted) {
    std::vector<TimeScale> scales{TimeScale(axis, plot.width, 1)};
    while (scales.back().columnPixels < plot.width)
      scales.emplace_back(axis, plot.width, scales.back().columnPixels * 2);
    const std::size_t count = scales.size();
    plots.push_back(Tried{std::move(scales), std::vector<DotCount>(count), plot.most});
  }
  // The dots of every scale counted in one pass over the rounds, each scale given up once it has
  // more than `most`. A round's column in columns of 2^k pixels is its column of one pixel halved
  // k times, rounded down, exactly as TimeScale::columnOf finds it: dividing by a power of two is
  // exact. Making each learner's dots in full, at every scale tried, was a third of the class
  // report's time on 100 MB of 25 learners (--html 2.35 times the table; 1.2 since). The plots of
  // the report, its panels and its sparklines, are counted in the same pass: a pass for each took
  // 2% more of its time.
  const auto open = [](const Tried& plot) { return plot.finest + 1 < plot.scales.size(); };
  for (std::size_t l = 0; l < rounds.size(); ++l) {
    const LearnerRounds learner = rounds[l];
    for (std::size_t i = 0; i < learner.size() && std::any_of(plots.begin(), plots.end(), open);
         ++i) {
      for (Tried& plot : plots) {
        if (!open(plot)) continue;
        const std::int64_t pixel = plot.scales[0].columnOf(learner[i]->ended);
        // A round that lands on a dot at one scale lands on one at every coarser scale, whose
        // column holds this one's rounds and more: counted at every scale, the rounds took 270
        // instructions each, a tenth of the class report's time on 100 MB of 25 learners.
        for (std::size_t k = plot.finest; k < plot.scales.size(); ++k) {
          if (!plot.counts[k].count(i == 0, halved(pixel, static_cast<int>(k)), learner[i]->percent,
                                    learner[i]->grade)) {
            break;
          }
        }
        // Dots of a coarser scale are never more than those of a finer one.
        while (open(plot) && plot.counts[plot.finest].dots > plot.most) ++plot.finest;
      }
    }
  }
  std::vector<TimeScale> found;
  found.reserve(plots.size());
  std::transform(plots.begin(), plots.end(), std::back_inserter(found),
                 [](const Tried& plot) { return plot.scales[plot.finest]; });
  return found;
}

TimeScale chartScale(const RoundsByLearner& rounds, const TimeAxis& axis, double width,
                     std::size_t most) {
  return chartScales(rounds, axis, {ScaleWanted{width, most}}).front();
}

std::string lineKey() {
  return "mean of the last " + std::string(numberWord(LINE_ROUNDS)) + " rounds";
}

std::vector<std::string> chartNotes() {
  return {"A dot is a round; rounds that land on the same spot are one dot" +
              std::string(HOVER_HINT) + ".",
          "The line is the " + lineKey() + ", broken after more than " +
              daysInWords(std::chrono::duration_cast<Days>(LINE_BREAK_SECONDS).count()) +
              " without practice."};
}

std::string chartTitle(const RoundList& list, std::string_view title, std::size_t titleColumns,
                       std::size_t nameColumns) {
  const std::string who = list.learners.size() == 1
                              ? isolatedLabel(list.learners[0].name, nameColumns)
                              : std::to_string(list.learners.size()) + " learners";
  const std::string heading =
      (title.empty() ? std::string() : shortenedText(title, titleColumns) + ". ") +
      "Percent right per round: " + who;
  if (list.rounds.empty()) return heading + ", " + std::string(NO_ROUNDS_YET);
  const std::string first = isoDate(list.rounds.front().ended);
  const std::string last = isoDate(list.rounds.back().ended);
  return heading + (first == last ? ", on " + first : ", " + first + " to " + last);
}
