#include "progress/chart_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>
#include <tuple>

#include "progress/display_text.h"

TimeScale::TimeScale(const TimeAxis& axis, double width, double pixels)
    : from(axis.from),
      secondsPerPixel(
          static_cast<double>(std::max(axis.to - axis.from, std::chrono::seconds{1}).count()) /
          width),
      columnPixels(pixels) {}

std::int64_t TimeScale::columnOf(WallTime key) const {
  return static_cast<std::int64_t>(
      std::floor(static_cast<double>((key - from).count()) / secondsPerPixel / columnPixels));
}

namespace {

// Appends the dots of `rounds` to `dots` in the order their first rounds ended, until there are
// more than `most`. False if it stopped there.
bool appendDots(const std::vector<const Round*>& rounds, const TimeScale& scale,
                std::vector<ChartDot>& dots, std::size_t most) {
  const std::size_t start = dots.size();
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const std::int64_t column = scale.columnOf(rounds[i]->ended);
    // The rounds come in time order, so the dots of this column are the last ones. A grade is the
    // grade table's own label, so the same grade is the same pointer: comparing the texts, with
    // strlen for every round, was 5% of the class report's time on 100 MB of 25 learners.
    const auto same = std::find_if(
        dots.rbegin(), dots.rend() - static_cast<std::ptrdiff_t>(start), [&](const ChartDot& dot) {
          return dot.column != column || (dot.percent == rounds[i]->percent &&
                                          rounds[dot.first]->grade == rounds[i]->grade);
        });
    if (same == dots.rend() - static_cast<std::ptrdiff_t>(start) || same->column != column) {
      if (dots.size() == most) return false;
      dots.push_back(ChartDot{column, rounds[i]->percent, i, i, 1});
    } else {
      same->last = i;
      ++same->count;
    }
  }
  return true;
}

}  // namespace

std::vector<ChartDot> chartDots(const std::vector<const Round*>& rounds, const TimeScale& scale) {
  std::vector<ChartDot> dots;
  appendDots(rounds, scale, dots, std::numeric_limits<std::size_t>::max());
  std::sort(dots.begin(), dots.end(), [](const ChartDot& a, const ChartDot& b) {
    return std::tie(a.column, a.percent, a.first) < std::tie(b.column, b.percent, b.first);
  });
  return dots;
}

std::vector<std::vector<LinePoint>> chartLine(const std::vector<const Round*>& rounds,
                                              const TimeScale& scale) {
  std::vector<std::vector<LinePoint>> pieces;
  std::int64_t sum = 0;  // of the last LINE_ROUNDS percents
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    if (i == 0 || rounds[i]->ended - rounds[i - 1]->ended > LINE_BREAK_SECONDS) {
      pieces.emplace_back();
    }
    sum += rounds[i]->percent - (i >= LINE_ROUNDS ? rounds[i - LINE_ROUNDS]->percent : 0);
    const LinePoint point{
        scale.columnOf(rounds[i]->ended),
        static_cast<double>(sum) / static_cast<double>(std::min(i + 1, LINE_ROUNDS))};
    if (!pieces.back().empty() && pieces.back().back().column == point.column)
      pieces.back().pop_back();
    pieces.back().push_back(point);
  }
  return pieces;
}

TimeScale chartScale(const std::vector<std::vector<const Round*>>& rounds, const TimeAxis& axis,
                     double width, std::size_t most) {
  // The dots of all learners in one vector, counted until there are too many: a scale too fine
  // is given up after `most` dots rather than after every round of every learner. Making each
  // learner's dots in full, at every scale tried, was a third of the class report's time on
  // 100 MB of 25 learners (--html 2.35 times the table; 1.4 since).
  std::vector<ChartDot> dots;
  for (int columnPixels = 1;; columnPixels *= 2) {
    const TimeScale scale(axis, width, columnPixels);
    dots.clear();
    const bool fits = std::all_of(rounds.begin(), rounds.end(), [&](const auto& learner) {
      return appendDots(learner, scale, dots, most);
    });
    if (fits || columnPixels >= width) return scale;
  }
}

std::string lineKey() {
  return "mean of the last " + std::string(numberWord(LINE_ROUNDS)) + " rounds";
}

std::vector<std::string> chartNotes() {
  return {"A dot is a round; rounds that land on the same spot are one dot (hover for details).",
          "The line is the " + lineKey() + ", broken after more than " +
              daysInWords(std::chrono::duration_cast<Days>(LINE_BREAK_SECONDS).count()) +
              " without practice."};
}

std::string chartTitle(const RoundList& list) {
  const std::string first = isoDate(list.rounds.front().ended);
  const std::string last = isoDate(list.rounds.back().ended);
  return "Percent right per round: " +
         (list.learners.size() == 1 ? isolatedText(printableText(list.learners[0].name))
                                    : std::to_string(list.learners.size()) + " learners") +
         (first == last ? ", on " + first : ", " + first + " to " + last);
}
