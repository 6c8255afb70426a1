#include "progress/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "progress/chart_model.h"
#include "progress/class_list.h"
#include "progress/display_text.h"
#include "progress/learner_figures.h"
#include "progress/learner_label.h"
#include "progress/output_file.h"
#include "progress/time_axis.h"
#include "records/grades.h"

namespace {

// The page, in pixels: the title and the key, then the plots one under the other, with the
// learners' names on their left when there are several, then the time labels and the notes.
constexpr double WIDTH = 960;
constexpr double PLOT_RIGHT = 940;
constexpr double TOP = 64;
constexpr double PANEL_GAP = 10;
constexpr double INSET = 4;               // between the edge of a plot and 0% or 100%
constexpr std::size_t NAME_COLUMNS = 19;  // a longer name is shortened, by display width
// The class's title, shortened to this in the heading that the chart shows, and a parent's
// chart's one name, to NAME_COLUMNS, keep the heading on the chart; its <title> holds them whole.
constexpr std::size_t TITLE_COLUMNS = 32;
// Blue and vermillion of Okabe and Ito's palette, which colour-blind readers tell apart too; dots
// and the line differ in shape as well.
#define DOT_COLOUR "#0072B2"
#define LINE_COLOUR "#D55E00"

// A plot on the page: its left and top edge, width and height, in pixels.
struct Plot {
  double left;
  double top;
  double width;
  double height;
};

// The class report's plots: a panel's, right of the percent labels in a panel 960 wide (its height
// as the learners go), and a sparkline's.
constexpr int REPORT_PANEL_WIDTH = 880;
constexpr Plot REPORT_SPARKLINE{2, 1, 96, 18};

double yOf(const Plot& plot, double percent) {
  return plot.top + INSET + (100 - percent) * (plot.height - 2 * INSET) / 100;
}

// Appends `text` in an element <text> at (x, y) with the attributes `more`.
void appendText(std::string& out, double x, double y, std::string_view text,
                const char* more = "") {
  appendFormat(out, "<text x=\"%.5g\" y=\"%.5g\"%s>%s</text>\n", x, y, more,
               xmlEscaped(text).c_str());
}

// What a dot's hover text says: when its rounds ended, to the minute, their percent and grade:
// "2004-03-01 09:15: 80% (B)", "3 rounds, 2004-03-01 09:15 to 11:20: 80% (B)".
std::string dotTitle(LearnerRounds rounds, const ChartDot& dot) {
  std::string first = isoTime(rounds[dot.first]->ended).substr(0, 16);
  std::string last = isoTime(rounds[dot.last]->ended).substr(0, 16);
  first[10] = last[10] = ' ';
  if (dot.count > 1) {
    first = std::to_string(dot.count) + " rounds, " + first + " to " +
            (last.compare(0, 10, first, 0, 10) == 0 ? last.substr(11) : last);
  }
  return first + ": " + std::to_string(dot.percent) + "% (" + gradeText(dot.grade) + ")";
}

// Appends one learner's dots and line on `plot`, the dots with hover texts if `titles`. The dots
// are opaque: dots of half strength would stand out from white by less than 3 to 1.
void appendPanel(std::string& out, LearnerRounds rounds, const TimeScale& scale, const Plot& plot,
                 double radius, bool titles) {
  const ChartDrawing drawing = chartDrawing(rounds, scale);
  out += "<g fill=\"" DOT_COLOUR "\">";
  for (const ChartDot& dot : drawing.dots) {
    appendFormat(out, "<circle cx=\"%.5g\" cy=\"%.5g\" r=\"%.2g\"",
                 plot.left + scale.xOf(dot.column), yOf(plot, dot.percent), radius);
    out += titles ? "><title>" + dotTitle(rounds, dot) + "</title></circle>" : "/>";
  }
  out += "</g>\n<path fill=\"none\" stroke=\"" LINE_COLOUR "\" stroke-width=\"1.5\" d=\"";
  for (const std::vector<LinePoint>& piece : drawing.line) {
    for (std::size_t i = 0; i < piece.size() && piece.size() > 1; ++i) {
      appendFormat(out, "%c%.5g %.5g", i == 0 ? 'M' : 'L', plot.left + scale.xOf(piece[i].column),
                   yOf(plot, piece[i].percent));
    }
  }
  out += "\"/>\n";
}

// Appends the frame of `plot`: its edge, and labelled lines across it every 20% on a plot 100
// pixels high or more, else at 0%, 50% and 100%.
void appendFrame(std::string& out, const Plot& plot) {
  appendFormat(out,
               "<rect fill=\"none\" stroke=\"#888\" x=\"%.5g\" y=\"%.5g\" width=\"%.5g\" "
               "height=\"%.5g\"/>\n",
               plot.left, plot.top, plot.width, plot.height);
  for (int percent = 0; percent <= 100; percent += plot.height >= 100 ? 20 : 50) {
    appendFormat(out, "<path stroke=\"#ddd\" d=\"M%.5g %.5gh%.5g\"/>\n", plot.left,
                 yOf(plot, percent), plot.width);
    if (percent != 50) {
      appendText(out, plot.left - 4, yOf(plot, percent) + 3, std::to_string(percent) + "%",
                 " text-anchor=\"end\" font-size=\"10\"");
    }
  }
}

// Appends the grid lines of the ticks of `axis` from `top` to `bottom` across a plot whose left
// edge is `left`, and their labels under `bottom`.
void appendTicks(std::string& out, const TimeAxis& axis, const TimeScale& scale, double left,
                 double top, double bottom) {
  for (const TimeTick& tick : axis.ticks) {
    const double x =
        left + static_cast<double>((tick.key - axis.from).count()) / scale.secondsPerPixel;
    appendFormat(out, "<path stroke=\"#e4e4e4\" d=\"M%.5g %.5gV%.5g\"/>\n", x, top, bottom);
    appendText(out, x, bottom + 14, tick.text, " text-anchor=\"middle\"");
    if (!tick.date.empty()) appendText(out, x, bottom + 28, tick.date, " text-anchor=\"middle\"");
  }
}

}  // namespace

void writeSvgChart(std::FILE* out, const RoundList& list, std::string_view title) {
  const auto rounds = roundsOfEachLearner(list);
  const bool one = rounds.size() == 1;
  const double left = one ? 64 : 180;
  const TimeAxis axis = list.rounds.empty()
                            ? TimeAxis{}  // empty plots of learners chosen
                            : timeAxis(list.rounds.front().ended, list.rounds.back().ended,
                                       static_cast<int>(PLOT_RIGHT - left));
  const TimeScale scale = chartScale(rounds, axis, PLOT_RIGHT - left);
  // One tall plot for one learner; plots that let a class of 30 fit an A4 page.
  const double height =
      one ? 300
          : std::clamp(std::floor(1100.0 / static_cast<double>(rounds.size())) - PANEL_GAP, 30.0,
                       120.0);
  const double bottom = TOP + static_cast<double>(rounds.size()) * (height + PANEL_GAP) - PANEL_GAP;
  const double page = bottom + 80;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + std::string(OUTPUT_MARK);
  // As wide as an A4 page within its margins.
  appendFormat(svg,
               "\n<svg xmlns=\"http://www.w3.org/2000/svg\" font-family=\"sans-serif\" "
               "font-size=\"12\" width=\"190mm\" height=\"%.5gmm\" viewBox=\"0 0 %.5g %.5g\">\n"
               "<style>@page{size:A4 portrait;margin:10mm}</style>\n<title>",
               page * 190 / WIDTH, WIDTH, page);
  svg += xmlEscaped(chartTitle(list, title));
  svg +=
      "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
      "<circle cx=\"14\" cy=\"46\" r=\"3\" fill=\"" DOT_COLOUR
      "\"/>\n"
      "<path d=\"M150 46h24\" stroke-width=\"2\" stroke=\"" LINE_COLOUR "\"/>\n";
  appendText(svg, 8, 26, chartTitle(list, title, TITLE_COLUMNS, NAME_COLUMNS), " font-size=\"16\"");
  appendText(svg, 22, 50, "a round");
  appendText(svg, 180, 50, lineKey());
  appendTicks(svg, axis, scale, left, TOP, bottom);
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const Plot plot{left, TOP + static_cast<double>(i) * (height + PANEL_GAP), PLOT_RIGHT - left,
                    height};
    if (!one)
      appendText(svg, 8, plot.top + height / 2 + 4,
                 isolatedLabel(list.learners[i].name, NAME_COLUMNS));
    appendFrame(svg, plot);
    if (rounds[i].empty()) {  // a learner chosen who has no round: said where the dots would be
      appendText(svg, plot.left + plot.width / 2, plot.top + height / 2 + 4, NO_ROUNDS_YET,
                 " text-anchor=\"middle\" fill=\"#444\"");
    } else {
      appendPanel(svg, rounds[i], scale, plot, one ? 3.5 : 2.5, true);
    }
    // Written as the panels are drawn, rather than held whole.
    if (svg.size() >= WRITE_BYTES) {
      std::fwrite(svg.data(), 1, svg.size(), out);
      svg.clear();
    }
  }
  const std::vector<std::string> notes = chartNotes();
  appendText(svg, 8, page - 26, notes[0], " font-size=\"11\" fill=\"#444\"");
  appendText(svg, 8, page - 11, notes[1], " font-size=\"11\" fill=\"#444\"");
  svg += "</svg>\n";
  std::fwrite(svg.data(), 1, svg.size(), out);
}

ReportDrawings::ReportDrawings(const RoundList& list, const RoundsByLearner& rounds)
    : list_(list),
      rounds_(rounds),
      // Taller for one learner, whose page has room.
      height_(rounds.size() == 1 ? 240.0 : 60.0),
      axis_(list.rounds.empty() ? TimeAxis{}
                                : timeAxis(list.rounds.front().ended, list.rounds.back().ended,
                                           REPORT_PANEL_WIDTH)),
      scales_(chartScales(
          rounds, axis_,
          {{REPORT_PANEL_WIDTH, MOST_DOTS}, {REPORT_SPARKLINE.width, MOST_DOTS / 4}})) {}

std::string ReportDrawings::panel(std::size_t learner, const LearnerSummary& summary) const {
  if (rounds_[learner].empty()) return std::string();  // a learner chosen who has no round
  const Plot plot{50, 8, REPORT_PANEL_WIDTH, height_};
  const std::string label = xmlEscaped(panelLabel(list_.learners[learner].name, summary));
  std::string panel;
  appendFormat(panel,
               "<svg viewBox=\"0 0 960 %g\" font-family=\"sans-serif\" font-size=\"12\" "
               "role=\"img\" aria-label=\"%s\">\n",
               plot.height + 45, label.c_str());
  appendTicks(panel, axis_, scales_[0], plot.left, plot.top, plot.top + plot.height);
  appendFrame(panel, plot);
  appendPanel(panel, rounds_[learner], scales_[0], plot, 2.5, true);
  return panel += "</svg>";
}

std::string ReportDrawings::sparkline(std::size_t learner, const LearnerSummary& summary) const {
  if (rounds_[learner].empty()) return std::string();
  const std::string label = xmlEscaped(panelLabel(list_.learners[learner].name, summary));
  std::string sparkline;
  appendFormat(sparkline,
               "<svg width=\"100\" height=\"20\" viewBox=\"0 0 100 20\" role=\"img\" "
               "aria-label=\"%s\">",
               label.c_str());
  appendPanel(sparkline, rounds_[learner], scales_[1], REPORT_SPARKLINE, 1.3, false);
  return sparkline += "</svg>";
}
