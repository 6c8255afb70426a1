#include "progress/chart_model.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <tuple>

#include "progress/class_list.h"
#include "progress/display_text.h"
#include "progress/learner_label.h"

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

std::vector<ChartDot> chartDots(const std::vector<const Round*>& rounds, const TimeScale& scale) {
  std::vector<ChartDot> dots;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const std::int64_t column = scale.columnOf(rounds[i]->ended);
    // The rounds come in time order, so the dots of this column are the last ones.
    const auto same = std::find_if(dots.rbegin(), dots.rend(), [&](const ChartDot& dot) {
      return dot.column != column ||
             (dot.percent == rounds[i]->percent &&
              std::string_view(rounds[dot.first]->grade) == rounds[i]->grade);
    });
    if (same == dots.rend() || same->column != column) {
      dots.push_back(ChartDot{column, rounds[i]->percent, i, i, 1});
    } else {
      same->last = i;
      ++same->count;
    }
  }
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
  for (int columnPixels = 1;; columnPixels *= 2) {
    const TimeScale scale(axis, width, columnPixels);
    const std::size_t dots = std::accumulate(rounds.begin(), rounds.end(), std::size_t{0},
                                             [&](std::size_t sum, const auto& learner) {
                                               return sum + chartDots(learner, scale).size();
                                             });
    if (dots <= most || columnPixels >= width) return scale;
  }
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
