#include "progress/svg_chart.h"

#include <algorithm>
#include <cmath>

#include "progress/display_text.h"
#include "progress/log_time.h"

namespace {

constexpr int PLOT_LEFT = 70;
constexpr int PLOT_TOP = 50;
constexpr int PLOT_WIDTH = 640;
constexpr int PLOT_HEIGHT = 360;
constexpr int LEGEND_LEFT = PLOT_LEFT + PLOT_WIDTH + 50;
constexpr int LEGEND_ROW = 20;
constexpr std::size_t LEGEND_COLUMNS = 40;  // longer names are cut in the legend
constexpr int X_TICKS = 4;                  // intervals on the time axis

// The colour of the learner at `index` in name order: ten distinct colours, then hues spread by
// the golden angle.
std::string colourFor(std::size_t index) {
  static const char* const PALETTE[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                        "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
  if (index < 10) return PALETTE[index];
  char colour[40];
  std::snprintf(colour, sizeof colour, "hsl(%.0f,65%%,40%%)",
                std::fmod(static_cast<double>(index) * 137.508, 360.0));
  return colour;
}

void writeText(std::FILE* out, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

SvgChart::SvgChart(std::FILE* out, const ProgressTable& table)
    : out_(out), table_(table), colour_(table.learners().size()), traces_(table.learners().size()) {
  const std::vector<std::size_t> order = table.byName();
  std::vector<std::string> labels;
  std::size_t labelColumns = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    colour_[order[i]] = i;
    const std::string name = printableText(table.learners()[order[i]].name());
    const std::string_view start = leadingColumns(name, LEGEND_COLUMNS);
    labels.push_back(start.size() < name.size() ? std::string(start) + "\u2026" : name);
    labelColumns = std::max(labelColumns, displayWidth(labels.back()));
  }
  const int width = LEGEND_LEFT + 40 + static_cast<int>(labelColumns) * 8;
  const int height = std::max(PLOT_TOP + PLOT_HEIGHT + 70,
                              PLOT_TOP + static_cast<int>(order.size()) * LEGEND_ROW + 20);
  std::fprintf(out_,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
               "viewBox=\"0 0 %d %d\">\n"
               "<title>Percent per round</title>\n"
               "<style>\n"
               "text{font-family:sans-serif;font-size:12px;fill:#222}\n"
               ".grid{stroke:#ddd}\n.axis{stroke:#222}\n.title{font-size:16px}\n"
               ".rounds line{stroke-width:1.5}\n.legend line{stroke-width:3}\n",
               width, height, width, height);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string colour = colourFor(i);
    std::fprintf(out_, ".c%zu{stroke:%s;fill:%s}\n", i, colour.c_str(), colour.c_str());
  }
  std::fprintf(out_,
               "</style>\n"
               "<rect width=\"100%%\" height=\"100%%\" fill=\"#fff\"/>\n"
               "<text class=\"title\" x=\"%d\" y=\"30\">Percent per round</text>\n",
               PLOT_LEFT);

  // Percent axis: a grid line and a label every 20 percent.
  for (int percent = 0; percent <= 100; percent += 20) {
    const int y = PLOT_TOP + PLOT_HEIGHT - percent * PLOT_HEIGHT / 100;
    std::fprintf(out_,
                 "<line class=\"grid\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>"
                 "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%d%%</text>\n",
                 PLOT_LEFT, y, PLOT_LEFT + PLOT_WIDTH, y, PLOT_LEFT - 8, y + 4, percent);
  }
  // Time axis: dates, with the time of day when all rounds fall within three days.
  const std::int64_t earliest = table.earliestKey();
  const std::int64_t span = table.latestKey() - earliest;
  const int ticks = span == 0 ? 1 : X_TICKS + 1;
  for (int tick = 0; tick < ticks; ++tick) {
    const std::int64_t key =
        span == 0 ? earliest : earliest + span / X_TICKS * tick + span % X_TICKS * tick / X_TICKS;
    const LogTime time = logTimeFromKey(key);
    char iso[ISO_TIME_SIZE];
    formatIsoTime(time, iso);
    char label[ISO_TIME_SIZE];  // "2004-03-01", or "2004-03-01 09:15" over a span of a few days
    if (span >= std::int64_t{3} * 86400) {
      std::snprintf(label, sizeof label, "%.10s", iso);
    } else {
      std::snprintf(label, sizeof label, "%.10s %.5s", iso, iso + 11);
    }
    const double x = xFor(key);
    std::fprintf(out_,
                 "<line class=\"grid\" x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\"/>"
                 "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%s</text>\n",
                 x, PLOT_TOP, x, PLOT_TOP + PLOT_HEIGHT, x, PLOT_TOP + PLOT_HEIGHT + 18, label);
  }
  std::fprintf(out_,
               "<line class=\"axis\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n"
               "<line class=\"axis\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n"
               "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">date the round ended</text>\n"
               "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" transform=\"rotate(-90 %d %d)\">"
               "percent right</text>\n",
               PLOT_LEFT, PLOT_TOP + PLOT_HEIGHT, PLOT_LEFT + PLOT_WIDTH, PLOT_TOP + PLOT_HEIGHT,
               PLOT_LEFT, PLOT_TOP, PLOT_LEFT, PLOT_TOP + PLOT_HEIGHT, PLOT_LEFT + PLOT_WIDTH / 2,
               PLOT_TOP + PLOT_HEIGHT + 45, 20, PLOT_TOP + PLOT_HEIGHT / 2, 20,
               PLOT_TOP + PLOT_HEIGHT / 2);

  // Legend: a line of the learner's colour and the name; the whole name shows on hover.
  std::fprintf(out_, "<g class=\"legend\">\n");
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int y = PLOT_TOP + static_cast<int>(i) * LEGEND_ROW;
    std::string entry = "<g><title>";
    appendXmlEscaped(entry, printableText(table.learners()[order[i]].name()));
    entry += "</title>";
    writeText(out_, entry);
    std::fprintf(out_, "<line class=\"c%zu\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>", i,
                 LEGEND_LEFT, y + 8, LEGEND_LEFT + 24, y + 8);
    std::fprintf(out_, "<text x=\"%d\" y=\"%d\">", LEGEND_LEFT + 32, y + 12);
    entry.clear();
    appendXmlEscaped(entry, labels[i]);
    entry += "</text></g>\n";
    writeText(out_, entry);
  }
  std::fprintf(out_, "</g>\n<g class=\"rounds\">\n");
}

double SvgChart::xFor(std::int64_t key) const {
  const std::int64_t earliest = table_.earliestKey();
  const std::int64_t span = table_.latestKey() - earliest;
  if (span <= 0) return PLOT_LEFT + PLOT_WIDTH / 2.0;
  const double share = static_cast<double>(key - earliest) / static_cast<double>(span);
  return PLOT_LEFT + std::clamp(share, 0.0, 1.0) * PLOT_WIDTH;
}

void SvgChart::addRound(const RoundRecord& round) {
  const std::size_t learner = table_.find(round.learner);
  if (learner == SIZE_MAX) return;
  const double x = xFor(round.ended.key);
  const long column = std::lround(std::floor(x));
  Trace& trace = traces_[learner];
  if (trace.pending > 0 && trace.column != column) drawPending(learner);
  trace.column = column;
  ++trace.pending;
  trace.xSum += x;
  trace.percentSum += std::clamp(round.percent, 0, 100);
}

void SvgChart::drawPending(std::size_t learner) {
  Trace& trace = traces_[learner];
  Point point;
  point.x = static_cast<int>(std::lround(trace.xSum / trace.pending * 10));
  point.y = static_cast<int>(std::lround(
      (PLOT_TOP + PLOT_HEIGHT - trace.percentSum / trace.pending * PLOT_HEIGHT / 100) * 10));
  trace.pending = 0;
  trace.xSum = 0;
  trace.percentSum = 0;
  const std::size_t colour = colour_[learner];
  if (trace.drawn) {
    std::fprintf(out_,
                 "<line class=\"c%zu\" x1=\"%d.%d\" y1=\"%d.%d\" x2=\"%d.%d\" y2=\"%d.%d\"/>\n",
                 colour, trace.last.x / 10, trace.last.x % 10, trace.last.y / 10, trace.last.y % 10,
                 point.x / 10, point.x % 10, point.y / 10, point.y % 10);
  }
  std::fprintf(out_, "<circle class=\"c%zu\" cx=\"%d.%d\" cy=\"%d.%d\" r=\"3\"/>\n", colour,
               point.x / 10, point.x % 10, point.y / 10, point.y % 10);
  trace.drawn = true;
  trace.last = point;
}

void SvgChart::finish() {
  for (std::size_t learner = 0; learner < traces_.size(); ++learner) {
    if (traces_[learner].pending > 0) drawPending(learner);
  }
  std::fprintf(out_, "</g>\n</svg>\n");
}
