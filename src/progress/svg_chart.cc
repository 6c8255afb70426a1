#include "progress/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "progress/display_text.h"
#include "progress/output_file.h"
#include "records/grades.h"

namespace {

// The page, in pixels: the title and the key, then the plots one under the other, with the
// learners' names on their left when there are several, then the time labels and the note.
constexpr int WIDTH = 960;
constexpr int PLOT_RIGHT = 940;
constexpr int TOP = 64;
constexpr int PANEL_GAP = 10;
constexpr double INSET = 4;  // between the edge of a plot and 0% or 100%
constexpr std::size_t NAME_CHARACTERS = 18;
// Dots in all panels together at most, so that the chart of any log stays small: some 90 bytes a
// dot with its hover text.
constexpr std::size_t MOST_DOTS = 5000;
// Blue and vermillion of Okabe and Ito's palette, which colour-blind readers tell apart too; the
// dots and the line differ in shape as well.
constexpr const char* DOT_COLOUR = "#0072B2";
constexpr const char* LINE_COLOUR = "#D55E00";
constexpr const char* NOTES[] = {
    "A dot is a round; rounds that land on the same spot are one dot (hover for details).",
    "The line is the mean of the last five rounds, broken after more than two weeks without "
    "practice."};

// A plot on the page: its left and top edge, width and height, in pixels.
struct Plot {
  double left;
  double top;
  double width;
  double height;
};

// The height of each learner's plot: one tall plot for one learner; a class of 30 fits an A4 page.
int plotHeight(std::size_t learners) {
  return learners == 1 ? 300 : std::clamp(static_cast<int>(1100 / learners) - PANEL_GAP, 30, 120);
}

// Appends a coordinate to a tenth of a pixel, without a trailing ".0".
void appendNumber(std::string& out, double value) {
  char text[32];
  int length = std::snprintf(text, sizeof text, "%.1f", value);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) return;
  if (length >= 2 && text[length - 2] == '.' && text[length - 1] == '0') length -= 2;
  out.append(text, static_cast<std::size_t>(length));
}

// Appends ` name="value"` for each pair.
void appendAttributes(std::string& out,
                      std::initializer_list<std::pair<const char*, double>> list) {
  for (const auto& [name, value] : list) {
    out += ' ';
    out += name;
    out += "=\"";
    appendNumber(out, value);
    out += '"';
  }
}

// Appends `text` as an element <text> at (x, y) with more attributes `more`.
void appendText(std::string& out, double x, double y, std::string_view text,
                const char* more = "") {
  out += "<text";
  appendAttributes(out, {{"x", x}, {"y", y}});
  out += more;
  out += '>';
  appendXmlEscaped(out, text);
  out += "</text>\n";
}

double yOf(const Plot& plot, double percent) {
  return plot.top + INSET + (100 - percent) * (plot.height - 2 * INSET) / 100;
}

// What a dot's hover text says: when its rounds ended, to the minute, their percent and grade:
// "2004-03-01 09:15: 80% (B)", "3 rounds, 2004-03-01 09:15 to 11:20: 80% (B)".
std::string dotTitle(const std::vector<const Round*>& rounds, const ChartDot& dot) {
  std::string first = isoTime(rounds[dot.first]->ended).substr(0, 16);
  std::string last = isoTime(rounds[dot.last]->ended).substr(0, 16);
  first[10] = ' ';
  last[10] = ' ';
  std::string title = first;
  if (dot.count > 1) {
    title = std::to_string(dot.count) + " rounds, " + first + " to " +
            (last.compare(0, 10, first, 0, 10) == 0 ? last.substr(11) : last);
  }
  char grade[GRADE_TEXT_SIZE];
  return title + ": " + std::to_string(dot.percent) + "% (" + gradeLabel(dot.percent, grade) + ")";
}

// Appends one learner's line and dots on `plot`, the dots with hover texts if `titles`.
void appendPanel(std::string& out, const std::vector<const Round*>& rounds, const TimeScale& scale,
                 const Plot& plot, double radius, bool titles) {
  out += "<g fill=\"";
  out += DOT_COLOUR;
  out += titles ? "\">" : "\" fill-opacity=\"0.5\">";
  for (const ChartDot& dot : chartDots(rounds, scale)) {
    out += "<circle";
    appendAttributes(
        out,
        {{"cx", plot.left + scale.xOf(dot.column)}, {"cy", yOf(plot, dot.percent)}, {"r", radius}});
    if (titles) {
      out += "><title>";
      out += dotTitle(rounds, dot);
      out += "</title></circle>";
    } else {
      out += "/>";
    }
  }
  out += "</g>\n<path fill=\"none\" stroke=\"";
  out += LINE_COLOUR;
  out += "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" d=\"";
  for (const std::vector<LinePoint>& piece : chartLine(rounds, scale)) {
    for (std::size_t i = 0; i < piece.size() && piece.size() > 1; ++i) {
      out += i == 0 ? 'M' : 'L';
      appendNumber(out, plot.left + scale.xOf(piece[i].column));
      out += ' ';
      appendNumber(out, yOf(plot, piece[i].percent));
    }
  }
  out += "\"/>\n";
}

// Appends the frame of `plot`, its edge and labelled lines across it: every 20% on a plot 100
// pixels high or more, else 0%, 50% and 100%.
void appendFrame(std::string& out, const Plot& plot) {
  out += "<rect fill=\"none\" stroke=\"#888\"";
  appendAttributes(
      out, {{"x", plot.left}, {"y", plot.top}, {"width", plot.width}, {"height", plot.height}});
  out += "/>\n";
  const int step = plot.height >= 100 ? 20 : 50;
  for (int percent = 0; percent <= 100; percent += step) {
    out += "<path stroke=\"#ddd\" d=\"M";
    appendNumber(out, plot.left);
    out += ' ';
    appendNumber(out, yOf(plot, percent));
    out += 'h';
    appendNumber(out, plot.width);
    out += "\"/>\n";
    if (percent != 50) {
      appendText(out, plot.left - 4, yOf(plot, percent) + 3, std::to_string(percent) + "%",
                 " text-anchor=\"end\" font-size=\"10\"");
    }
  }
}

// Appends the grid lines of the ticks of `axis` from `top` to `bottom` across a plot that starts
// at `left`, and their labels under `bottom`.
void appendTicks(std::string& out, const TimeAxis& axis, const TimeScale& scale, double left,
                 double top, double bottom) {
  for (const TimeTick& tick : axis.ticks) {
    const double x = left + static_cast<double>(tick.key - axis.from) / scale.secondsPerPixel;
    out += "<path stroke=\"#e4e4e4\" d=\"M";
    appendNumber(out, x);
    out += ' ';
    appendNumber(out, top);
    out += 'V';
    appendNumber(out, bottom);
    out += "\"/>\n";
    appendText(out, x, bottom + 14, tick.text, " text-anchor=\"middle\"");
    if (!tick.date.empty()) appendText(out, x, bottom + 28, tick.date, " text-anchor=\"middle\"");
  }
}

// The scale for `rounds` on a plot `width` pixels wide: the finest columns, from a pixel wide,
// that keep the dots of all learners within `most`.
TimeScale scaleFor(const std::vector<std::vector<const Round*>>& rounds, const TimeAxis& axis,
                   double width, std::size_t most = MOST_DOTS) {
  for (double columnPixels = 1;; columnPixels *= 2) {
    const TimeScale scale(axis, width, columnPixels);
    std::size_t dots = 0;
    for (const auto& learner : rounds) dots += chartDots(learner, scale).size();
    if (dots <= most || columnPixels >= width) return scale;
  }
}

}  // namespace

TimeScale::TimeScale(const TimeAxis& axis, double width, double pixels)
    : from(axis.from),
      secondsPerPixel(static_cast<double>(std::max<std::int64_t>(axis.to - axis.from, 1)) / width),
      columnPixels(pixels) {}

std::int64_t TimeScale::columnOf(std::int64_t key) const {
  return static_cast<std::int64_t>(
      std::floor(static_cast<double>(key - from) / secondsPerPixel / columnPixels));
}

std::vector<ChartDot> chartDots(const std::vector<const Round*>& rounds, const TimeScale& scale) {
  std::vector<ChartDot> dots;
  std::size_t columnStart = 0;  // where the dots of the last column begin
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const std::int64_t column = scale.columnOf(rounds[i]->ended);
    if (!dots.empty() && dots.back().column != column) columnStart = dots.size();
    const auto same =
        std::find_if(dots.begin() + static_cast<std::ptrdiff_t>(columnStart), dots.end(),
                     [&](const ChartDot& dot) {
                       return dot.column == column && dot.percent == rounds[i]->percent;
                     });
    if (same == dots.end()) {
      dots.push_back(ChartDot{column, rounds[i]->percent, i, i, 1});
    } else {
      same->last = i;
      ++same->count;
    }
  }
  std::sort(dots.begin(), dots.end(), [](const ChartDot& a, const ChartDot& b) {
    return a.column != b.column ? a.column < b.column : a.percent < b.percent;
  });
  return dots;
}

std::vector<std::vector<LinePoint>> chartLine(const std::vector<const Round*>& rounds,
                                              const TimeScale& scale) {
  std::vector<std::vector<LinePoint>> pieces;
  std::int64_t sum = 0;  // of the last LINE_ROUNDS percents
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    if (i == 0 || rounds[i]->ended - rounds[i - 1]->ended > LINE_BREAK_SECONDS)
      pieces.emplace_back();
    sum += rounds[i]->percent - (i >= LINE_ROUNDS ? rounds[i - LINE_ROUNDS]->percent : 0);
    const LinePoint point{
        scale.columnOf(rounds[i]->ended),
        static_cast<double>(sum) / static_cast<double>(std::min(i + 1, LINE_ROUNDS))};
    std::vector<LinePoint>& piece = pieces.back();
    if (!piece.empty() && piece.back().column == point.column) piece.pop_back();
    piece.push_back(point);
  }
  return pieces;
}

std::string chartTitle(const RoundList& list) {
  const std::string first = isoTime(list.rounds.front().ended).substr(0, 10);
  const std::string last = isoTime(list.rounds.back().ended).substr(0, 10);
  return "Percent right per round: " +
         (list.learners.size() == 1 ? printableText(list.learners[0].name)
                                    : std::to_string(list.learners.size()) + " learners") +
         (first == last ? ", on " + first : ", " + first + " to " + last);
}

void writeSvgChart(std::FILE* out, const RoundList& list) {
  const auto rounds = roundsOfEachLearner(list);
  const bool one = rounds.size() == 1;
  const int left = one ? 64 : 180;
  const TimeAxis axis =
      timeAxis(list.rounds.front().ended, list.rounds.back().ended, PLOT_RIGHT - left);
  const double width = PLOT_RIGHT - left;
  const TimeScale scale = scaleFor(rounds, axis, width);
  const double height = plotHeight(rounds.size());
  const double bottom = TOP + static_cast<double>(rounds.size()) * (height + PANEL_GAP) - PANEL_GAP;
  const double pageHeight = bottom + 80;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += OUTPUT_MARK;
  // As wide as an A4 page within its margins, on which a class of 30 fits.
  svg +=
      "\n<svg xmlns=\"http://www.w3.org/2000/svg\" font-family=\"sans-serif\" font-size=\"12\" "
      "width=\"190mm\" height=\"";
  appendNumber(svg, pageHeight * 190 / WIDTH);
  svg += "mm\" viewBox=\"0 0 ";
  appendNumber(svg, WIDTH);
  svg += ' ';
  appendNumber(svg, pageHeight);
  svg += "\">\n<style>@page{size:A4 portrait;margin:10mm}</style>\n<title>";
  appendXmlEscaped(svg, chartTitle(list));
  svg += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  appendText(svg, 8, 26, chartTitle(list), " font-size=\"16\"");
  // The key: what a dot and the line are.
  svg += "<circle cx=\"14\" cy=\"46\" r=\"3\" fill=\"";
  svg += DOT_COLOUR;
  svg += "\"/>\n<path d=\"M150 46h24\" stroke-width=\"2\" stroke=\"";
  svg += LINE_COLOUR;
  svg += "\"/>\n";
  appendText(svg, 22, 50, "a round");
  appendText(svg, 180, 50, "mean of the last five rounds");
  appendTicks(svg, axis, scale, left, TOP, bottom);
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const Plot plot{static_cast<double>(left), TOP + static_cast<double>(i) * (height + PANEL_GAP),
                    width, height};
    if (!one) {
      appendText(svg, 8, plot.top + plot.height / 2 + 4,
                 shortenedText(list.learners[i].name, NAME_CHARACTERS));
    }
    appendFrame(svg, plot);
    appendPanel(svg, rounds[i], scale, plot, one ? 3.5 : 2.5, true);
  }
  appendText(svg, 8, pageHeight - 26, NOTES[0], " font-size=\"11\" fill=\"#444\"");
  appendText(svg, 8, pageHeight - 11, NOTES[1], " font-size=\"11\" fill=\"#444\"");
  svg += "</svg>\n";
  std::fwrite(svg.data(), 1, svg.size(), out);
}

ReportPanels reportPanels(const RoundList& list) {
  constexpr double PANEL_WIDTH = 880;  // right of the percent labels
  const auto rounds = roundsOfEachLearner(list);
  const TimeAxis axis = timeAxis(list.rounds.front().ended, list.rounds.back().ended, PANEL_WIDTH);
  const TimeScale scale = scaleFor(rounds, axis, PANEL_WIDTH);
  const TimeScale sparkScale = scaleFor(rounds, axis, 96, MOST_DOTS / 4);
  ReportPanels panels;
  for (const auto& learner : rounds) {
    std::string panel =
        "<svg viewBox=\"0 0 960 105\" font-family=\"sans-serif\" font-size=\"12\" role=\"img\">\n";
    const Plot plot{50, 8, PANEL_WIDTH, 60};
    appendTicks(panel, axis, scale, plot.left, plot.top, plot.top + plot.height);
    appendFrame(panel, plot);
    appendPanel(panel, learner, scale, plot, 2.5, true);
    panels.panels.push_back(panel + "</svg>");
    std::string sparkline =
        "<svg width=\"100\" height=\"20\" viewBox=\"0 0 100 20\" aria-hidden=\"true\">";
    appendPanel(sparkline, learner, sparkScale, Plot{2, 1, 96, 18}, 1.3, false);
    panels.sparklines.push_back(sparkline + "</svg>");
  }
  return panels;
}
