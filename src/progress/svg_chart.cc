#include "progress/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "progress/display_text.h"
#include "progress/output_file.h"
#include "records/clock_text.h"

namespace {

// The page, in pixels. The plot leaves room on the left for the percent labels and on the right
// for half a time label; the legend and the note go below it.
constexpr int WIDTH = 960;
constexpr int PLOT_LEFT = 70;
constexpr int PLOT_TOP = 50;
constexpr int PLOT_WIDTH = 840;
constexpr int PLOT_HEIGHT = 360;
constexpr int PLOT_BOTTOM = PLOT_TOP + PLOT_HEIGHT;
constexpr int PLOT_INSET = 10;  // between the frame and 0 or 100 percent
constexpr int LEGEND_RIGHT = WIDTH - 20;
constexpr int LEGEND_ROW = 18;
constexpr std::size_t LEGEND_COLUMNS = 40;    // longer names are cut in the legend
constexpr std::size_t TOOLTIP_COLUMNS = 256;  // and in the tooltip that shows the whole name
constexpr int PIXELS_PER_COLUMN = 8;  // of 12-pixel sans-serif text, a little over the average

// The time axis: padding on each side, a thirtieth of the span and at least half a minute.
constexpr std::int64_t PAD_SHARE = 30;
constexpr std::int64_t LEAST_PAD = 30;
// A label takes this many pixels per character, and this many more for the gap to the next.
constexpr int LABEL_PIXELS_PER_CHARACTER = 7;
constexpr int LABEL_GAP = 40;

// Marks: a slot is at least this wide, and all learners together have at most this many slots,
// which bounds the size of the document (some 40 bytes a mark).
constexpr double LEAST_SLOT_PIXELS = 6;
constexpr double MOST_MARKS = 10000;
// Bars are drawn in full colour for up to this many learners, fainter for more.
constexpr double FULL_MARKS_LEARNERS = 4;
// Marks of different learners at one time are set this far apart, at most this far in all.
constexpr double DODGE_PIXELS = 4;
constexpr double DODGE_SPREAD = 16;

// The keys of 0000-01-01 00:00:00 and 9999-12-31 23:59:59, the years a log can name.
constexpr std::int64_t EARLIEST_KEY = -62167219200;
constexpr std::int64_t LATEST_KEY = 253402300799;
// 1970-01-05 00:00:00, a Monday: steps of seconds to weeks are counted from there.
constexpr std::int64_t STEP_ORIGIN = std::int64_t{4} * 86400;

// The calendar steps, finest first; the axis and the marks take the first that suits them.
constexpr TimeStep STEPS[] = {
    {TimeUnit::SECOND, 1},  {TimeUnit::SECOND, 2},  {TimeUnit::SECOND, 5},  {TimeUnit::SECOND, 10},
    {TimeUnit::SECOND, 15}, {TimeUnit::SECOND, 30}, {TimeUnit::MINUTE, 1},  {TimeUnit::MINUTE, 2},
    {TimeUnit::MINUTE, 5},  {TimeUnit::MINUTE, 10}, {TimeUnit::MINUTE, 15}, {TimeUnit::MINUTE, 30},
    {TimeUnit::HOUR, 1},    {TimeUnit::HOUR, 2},    {TimeUnit::HOUR, 3},    {TimeUnit::HOUR, 6},
    {TimeUnit::HOUR, 12},   {TimeUnit::DAY, 1},     {TimeUnit::DAY, 2},     {TimeUnit::WEEK, 1},
    {TimeUnit::WEEK, 2},    {TimeUnit::MONTH, 1},   {TimeUnit::MONTH, 2},   {TimeUnit::MONTH, 3},
    {TimeUnit::MONTH, 6},   {TimeUnit::YEAR, 1},    {TimeUnit::YEAR, 2},    {TimeUnit::YEAR, 5},
    {TimeUnit::YEAR, 10},   {TimeUnit::YEAR, 20},   {TimeUnit::YEAR, 50},   {TimeUnit::YEAR, 100},
    {TimeUnit::YEAR, 200},  {TimeUnit::YEAR, 500},  {TimeUnit::YEAR, 1000}, {TimeUnit::YEAR, 2000},
    {TimeUnit::YEAR, 5000}};

std::int64_t clampKey(std::int64_t key) { return std::clamp(key, EARLIEST_KEY, LATEST_KEY); }

// `a` divided by the positive `b`, rounded down.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t quotient = a / b;
  return a % b < 0 ? quotient - 1 : quotient;
}

// The length of one unit; for months and years, the mean one.
std::int64_t unitSeconds(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::SECOND:
      return 1;
    case TimeUnit::MINUTE:
      return 60;
    case TimeUnit::HOUR:
      return 3600;
    case TimeUnit::DAY:
      return 86400;
    case TimeUnit::WEEK:
      return std::int64_t{7} * 86400;
    case TimeUnit::MONTH:
      return 2629746;  // 365.2425 days / 12
    case TimeUnit::YEAR:
      return 31556952;
  }
  return 1;
}

std::int64_t stepSeconds(TimeStep step) { return unitSeconds(step.unit) * std::max(step.count, 1); }

// Characters of the widest line of a tick label of `unit`: a time of day has a date under it.
int labelCharacters(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::MONTH:
      return 7;  // "2026-12"
    case TimeUnit::YEAR:
      return 4;
    default:
      return 10;  // "2026-12-12"
  }
}

std::size_t mostTicks(TimeUnit unit) {
  return static_cast<std::size_t>(PLOT_WIDTH /
                                  (labelCharacters(unit) * LABEL_PIXELS_PER_CHARACTER + LABEL_GAP));
}

void writeText(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

// Writes `text` with XML's special characters as character references.
void writeEscaped(std::FILE* out, std::string_view text) {
  std::string escaped;
  appendXmlEscaped(escaped, text);
  writeText(out, escaped);
}

// Appends a coordinate to a tenth of a pixel, without a trailing ".0".
void appendNumber(std::string& out, double value) {
  char text[32];
  int length = std::snprintf(text, sizeof text, "%.1f", value);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) return;
  if (length >= 2 && text[length - 2] == '.' && text[length - 1] == '0') length -= 2;
  out.append(text, static_cast<std::size_t>(length));
}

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

// `name` made printable and cut to `columns` characters, with an ellipsis where it was cut.
std::string shownName(const std::string& name, std::size_t columns) {
  return shortenedText(name, columns);
}

// The characters of the UTF-8 text `text`.
std::size_t characterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

double yFor(std::int32_t percent) {
  return PLOT_TOP + PLOT_INSET + (100 - percent) * (PLOT_HEIGHT - 2.0 * PLOT_INSET) / 100;
}

// Maps the keys of `axis` onto the plot.
class TimeScale {
 public:
  explicit TimeScale(const TimeAxis& axis)
      : from_(axis.from),
        span_(static_cast<double>(std::max<std::int64_t>(axis.to - axis.from, 1))) {}
  double xFor(std::int64_t key) const {
    return PLOT_LEFT + static_cast<double>(clampKey(key) - from_) / span_ * PLOT_WIDTH;
  }

 private:
  std::int64_t from_;
  double span_;
};

// The lines of the note under the plot, on what a mark means.
std::vector<std::string> markNote(TimeStep slot, bool several) {
  if (!several) return {"Each dot is one round; a line joins each learner\u2019s rounds."};
  return {"A mark holds one learner\u2019s rounds within the same " + stepName(slot) +
              ": a thin bar from their lowest to their highest percent,",
          "thick over the middle half of them, or a dot where that half scored alike. A line "
          "joins each learner\u2019s marks at their median round."};
}

// Where the marks of a learner stand on the time axis: between the first and the last round of
// each, moved by `dodge` pixels.
std::vector<double> markPlaces(const ChartLearner& learner, const std::vector<ChartMark>& marks,
                               double dodge, const TimeScale& scale) {
  std::vector<double> places;
  for (const ChartMark& mark : marks) {
    const double begin = scale.xFor(learner.rounds[mark.first].ended);
    const double end = scale.xFor(learner.rounds[mark.first + mark.count - 1].ended);
    places.push_back(begin + (end - begin) / 2 + dodge);
  }
  return places;
}

// Opens the group of one learner's marks or line, with the name to show on hover.
void writeGroup(std::FILE* out, const ChartLearner& learner) {
  writeText(out, "<g><title>");
  writeEscaped(out, shownName(learner.name, TOOLTIP_COLUMNS));
  writeText(out, "</title>");
}

// Draws one learner's marks: a thin bar over the whole range where it is longer than the middle
// half, and a thick bar over the middle half, or a dot where that is one percent.
void writeMarks(std::FILE* out, const ChartLearner& learner, const std::vector<ChartMark>& marks,
                const std::vector<double>& places, std::size_t colour) {
  std::string range;
  std::string half;
  std::string dots;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const ChartMark& mark = marks[i];
    if (mark.lowest != mark.lowerQuartile || mark.highest != mark.upperQuartile) {
      range += 'M';
      appendNumber(range, places[i]);
      range += ' ';
      appendNumber(range, yFor(mark.highest));
      range += 'V';
      appendNumber(range, yFor(mark.lowest));
    }
    std::string& shape = mark.lowerQuartile == mark.upperQuartile ? dots : half;
    shape += 'M';
    appendNumber(shape, places[i]);
    shape += ' ';
    appendNumber(shape, yFor(mark.upperQuartile));
    if (mark.lowerQuartile == mark.upperQuartile) {
      shape += "h0";  // a zero-length stroke with round ends: a dot
    } else {
      shape += 'V';
      appendNumber(shape, yFor(mark.lowerQuartile));
    }
  }
  writeGroup(out, learner);
  if (!range.empty()) std::fprintf(out, "<path class=\"r c%zu\" d=\"%s\"/>", colour, range.c_str());
  if (!half.empty()) std::fprintf(out, "<path class=\"h c%zu\" d=\"%s\"/>", colour, half.c_str());
  if (!dots.empty()) std::fprintf(out, "<path class=\"d c%zu\" d=\"%s\"/>", colour, dots.c_str());
  writeText(out, "</g>\n");
}

// Draws the line through one learner's marks at their medians.
void writeLine(std::FILE* out, const ChartLearner& learner, const std::vector<ChartMark>& marks,
               const std::vector<double>& places, std::size_t colour) {
  if (marks.size() < 2) return;
  std::string line;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    line += i == 0 ? 'M' : 'L';
    appendNumber(line, places[i]);
    line += ' ';
    appendNumber(line, yFor(marks[i].median));
  }
  writeGroup(out, learner);
  std::fprintf(out, "<path class=\"j c%zu\" d=\"%s\"/></g>\n", colour, line.c_str());
}

// The document's head: its size, the styles with a colour class for each of `learners` learners,
// the background and the title.
void writeHead(std::FILE* out, int height, std::size_t learners) {
  std::fprintf(out,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "%.*s\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
               "viewBox=\"0 0 %d %d\">\n"
               "<title>Percent per round</title>\n"
               "<style>\n"
               "text{font-family:sans-serif;font-size:12px;fill:#222}\n"
               ".title{font-size:16px}\n.note{fill:#555}\n"
               ".grid{stroke:#e2e2e2}\n.axis{stroke:#222}\n"
               ".j{fill:none;stroke-width:1.25;stroke-linejoin:round}\n"
               ".r{fill:none;stroke-width:1.5}\n"
               ".h{fill:none;stroke-width:4;stroke-linecap:round}\n"
               ".d{fill:none;stroke-width:7;stroke-linecap:round}\n"
               ".key line{stroke-width:3}\n",
               static_cast<int>(OUTPUT_MARK.size()), OUTPUT_MARK.data(), WIDTH, height, WIDTH,
               height);
  // Bars fade as more learners share the plot, so that their lines stay in sight; dots stay.
  const double opacity =
      FULL_MARKS_LEARNERS / static_cast<double>(std::max<std::size_t>(learners, 1));
  std::fprintf(out, ".r,.h{stroke-opacity:%.2f}\n", std::min(opacity, 1.0));
  for (std::size_t i = 0; i < learners; ++i) {
    std::fprintf(out, ".c%zu{stroke:%s}\n", i, colourFor(i).c_str());
  }
  std::fprintf(out,
               "</style>\n"
               "<rect width=\"100%%\" height=\"100%%\" fill=\"#fff\"/>\n"
               "<text class=\"title\" x=\"%d\" y=\"30\">Percent per round</text>\n",
               PLOT_LEFT);
}

// The grid, the labels and the captions of both axes.
void writeAxes(std::FILE* out, const TimeAxis& axis, const TimeScale& scale, int captionY) {
  // Percent: a grid line and a label every 20 percent.
  for (int percent = 0; percent <= 100; percent += 20) {
    const double y = yFor(percent);
    std::fprintf(out,
                 "<line class=\"grid\" x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\"/>"
                 "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%d%%</text>\n",
                 PLOT_LEFT, y, PLOT_LEFT + PLOT_WIDTH, y, PLOT_LEFT - 8, y + 4, percent);
  }
  // Time: a grid line and a label at each tick, the date under a time of day.
  for (const TimeTick& tick : axis.ticks) {
    const double x = scale.xFor(tick.key);
    std::fprintf(out,
                 "<line class=\"grid\" x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\"/>"
                 "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%s",
                 x, PLOT_TOP, x, PLOT_BOTTOM, x, PLOT_BOTTOM + 18, tick.text.c_str());
    if (!tick.date.empty()) {
      std::fprintf(out, "<tspan x=\"%.1f\" dy=\"15\">%s</tspan>", x, tick.date.c_str());
    }
    writeText(out, "</text>\n");
  }
  std::fprintf(out,
               "<line class=\"axis\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n"
               "<line class=\"axis\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n"
               "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">when the round ended</text>\n"
               "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" transform=\"rotate(-90 %d %d)\">"
               "percent right</text>\n",
               PLOT_LEFT, PLOT_BOTTOM, PLOT_LEFT + PLOT_WIDTH, PLOT_BOTTOM, PLOT_LEFT, PLOT_TOP,
               PLOT_LEFT, PLOT_BOTTOM, PLOT_LEFT + PLOT_WIDTH / 2, captionY, 20,
               PLOT_TOP + PLOT_HEIGHT / 2, 20, PLOT_TOP + PLOT_HEIGHT / 2);
}

// Where the legend puts the names: in columns as wide as the longest name, as many as fit.
struct Legend {
  std::vector<std::string> labels;  // the names as shown, cut to LEGEND_COLUMNS
  std::size_t columns = 1;
  std::size_t rows = 0;
  int entryWidth = 0;  // pixels
};

Legend legendFor(const std::vector<ChartLearner>& learners, std::size_t shown) {
  Legend legend;
  std::size_t labelColumns = 0;
  for (std::size_t i = 0; i < shown; ++i) {
    legend.labels.push_back(shownName(learners[i].name, LEGEND_COLUMNS));
    labelColumns = std::max(labelColumns, characterCount(legend.labels.back()));
  }
  const int room = LEGEND_RIGHT - PLOT_LEFT;
  legend.entryWidth = 52 + static_cast<int>(labelColumns) * PIXELS_PER_COLUMN;
  legend.columns = std::clamp<std::size_t>(static_cast<std::size_t>(room / legend.entryWidth), 1,
                                           std::max<std::size_t>(shown, 1));
  if (legend.columns == 1) legend.entryWidth = room;
  legend.rows = (shown + legend.columns - 1) / legend.columns;
  return legend;
}

// The legend at `top`: a line of each learner's colour and the name, cut to its column; the
// whole name shows on hover.
void writeLegend(std::FILE* out, const std::vector<ChartLearner>& learners, const Legend& legend,
                 int top) {
  writeText(out, "<g class=\"key\">\n");
  for (std::size_t column = 0; column < legend.columns && legend.rows > 0; ++column) {
    const int left = PLOT_LEFT + static_cast<int>(column) * legend.entryWidth;
    std::fprintf(out,
                 "<clipPath id=\"key%zu\"><rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%zu\"/>"
                 "</clipPath>\n<g clip-path=\"url(#key%zu)\">\n",
                 column, left, top, legend.entryWidth - 12, legend.rows * LEGEND_ROW, column);
    for (std::size_t row = 0; row < legend.rows; ++row) {
      const std::size_t i = column * legend.rows + row;
      if (i >= legend.labels.size()) break;
      const int y = top + static_cast<int>(row) * LEGEND_ROW;
      writeGroup(out, learners[i]);
      std::fprintf(out,
                   "<line class=\"c%zu\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>"
                   "<text x=\"%d\" y=\"%d\">",
                   i, left, y + 9, left + 24, y + 9, left + 32, y + 13);
      writeEscaped(out, legend.labels[i]);
      writeText(out, "</text></g>\n");
    }
    writeText(out, "</g>\n");
  }
  writeText(out, "</g>\n");
}

}  // namespace

std::int64_t stepIndex(std::int64_t key, TimeStep step) {
  key = clampKey(key);
  const std::int64_t count = std::max(step.count, 1);
  switch (step.unit) {
    case TimeUnit::MONTH: {
      const LogTime time = logTimeFromKey(key);
      return floorDiv(std::int64_t{time.year} * 12 + time.month - 1, count);
    }
    case TimeUnit::YEAR:
      return floorDiv(logTimeFromKey(key).year, count);
    default:
      return floorDiv(key - STEP_ORIGIN, stepSeconds(step));
  }
}

std::int64_t stepStart(std::int64_t index, TimeStep step) {
  // Within a step of the years a log can name, so that nothing overflows.
  index = std::clamp(index, stepIndex(EARLIEST_KEY, step) - 1, stepIndex(LATEST_KEY, step) + 1);
  const std::int64_t count = std::max(step.count, 1);
  switch (step.unit) {
    case TimeUnit::MONTH: {
      const std::int64_t month = index * count;
      const std::int64_t year = floorDiv(month, 12);
      return daysFromCivil(year, static_cast<int>(month - year * 12) + 1, 1) * 86400;
    }
    case TimeUnit::YEAR:
      return daysFromCivil(index * count, 1, 1) * 86400;
    default:
      return STEP_ORIGIN + index * stepSeconds(step);
  }
}

std::string stepName(TimeStep step) {
  static const char* const NAMES[] = {"second", "minute", "hour", "day", "week", "month", "year"};
  const char* name = NAMES[static_cast<int>(step.unit)];
  if (step.count == 1) return name;
  return std::to_string(step.count) + " " + name + "s";
}

TimeAxis timeAxis(std::int64_t earliest, std::int64_t latest) {
  earliest = clampKey(earliest);
  latest = clampKey(latest);
  if (latest < earliest) std::swap(earliest, latest);
  const std::int64_t pad = std::max((latest - earliest) / PAD_SHARE, LEAST_PAD);
  TimeAxis axis;
  axis.from = std::max(earliest - pad, EARLIEST_KEY);
  axis.to = std::min(latest + pad, LATEST_KEY);
  axis.step = STEPS[std::size(STEPS) - 1];
  std::vector<std::int64_t> keys;
  for (const TimeStep& step : STEPS) {
    const std::size_t most = mostTicks(step.unit);
    if ((axis.to - axis.from) / stepSeconds(step) > static_cast<std::int64_t>(most)) continue;
    keys.clear();
    std::int64_t index = stepIndex(axis.from, step);
    if (stepStart(index, step) < axis.from) ++index;
    for (; stepStart(index, step) <= axis.to && keys.size() <= most; ++index) {
      keys.push_back(stepStart(index, step));
    }
    if (keys.size() <= most) {
      axis.step = step;
      break;
    }
  }

  // Times of day name their date under the first tick, or under every tick when there are several.
  const bool timeOfDay = axis.step.unit == TimeUnit::SECOND || axis.step.unit == TimeUnit::MINUTE ||
                         axis.step.unit == TimeUnit::HOUR;
  const bool severalDates =
      !keys.empty() && floorDiv(keys.front(), 86400) != floorDiv(keys.back(), 86400);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string iso = isoTime(keys[i]);
    const std::string_view text(iso);
    TimeTick tick{keys[i], "", ""};
    switch (axis.step.unit) {
      case TimeUnit::SECOND:
        tick.text = text.substr(11, 8);
        break;
      case TimeUnit::MINUTE:
      case TimeUnit::HOUR:
        tick.text = text.substr(11, 5);
        break;
      case TimeUnit::DAY:
      case TimeUnit::WEEK:
        tick.text = text.substr(0, 10);
        break;
      case TimeUnit::MONTH:
        tick.text = text.substr(0, 7);
        break;
      case TimeUnit::YEAR:
        tick.text = text.substr(0, 4);
        break;
    }
    if (timeOfDay && (i == 0 || severalDates)) tick.date = text.substr(0, 10);
    axis.ticks.push_back(tick);
  }
  return axis;
}

TimeStep markStep(const TimeAxis& axis, std::size_t learners) {
  const double span = static_cast<double>(axis.to - axis.from);
  const double least = span * LEAST_SLOT_PIXELS / PLOT_WIDTH;
  const double drawn = static_cast<double>(std::max<std::size_t>(learners, 1));
  for (const TimeStep& step : STEPS) {
    const double seconds = static_cast<double>(stepSeconds(step));
    if (seconds >= least && (span / seconds + 2) * drawn <= MOST_MARKS) return step;
  }
  return STEPS[std::size(STEPS) - 1];
}

std::vector<ChartMark> chartMarks(const std::vector<ChartRound>& rounds, TimeStep slot) {
  std::vector<ChartMark> marks;
  std::uint64_t tally[101] = {};  // rounds of the mark being gathered, by percent
  // Sets the quartiles of the last mark from the tally and clears it.
  const auto close = [&] {
    ChartMark& mark = marks.back();
    const std::uint64_t lowerRank = (mark.count + 3) / 4;
    const std::uint64_t medianRank = (mark.count + 1) / 2;
    const std::uint64_t upperRank = mark.count - mark.count / 4;  // ceil(3 * count / 4)
    std::uint64_t below = 0;  // rounds under the percent looked at
    for (std::int32_t percent = mark.lowest; percent <= mark.highest; ++percent) {
      const std::uint64_t through = below + tally[percent];
      if (below < lowerRank && lowerRank <= through) mark.lowerQuartile = percent;
      if (below < medianRank && medianRank <= through) mark.median = percent;
      if (below < upperRank && upperRank <= through) mark.upperQuartile = percent;
      below = through;
      tally[percent] = 0;
    }
  };
  std::int64_t current = 0;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const std::int64_t index = stepIndex(rounds[i].ended, slot);
    const std::int32_t percent = std::clamp(rounds[i].percent, 0, 100);
    if (marks.empty() || index != current) {
      if (!marks.empty()) close();
      marks.push_back(ChartMark{i, 0, percent, percent, percent, percent, percent});
      current = index;
    }
    ChartMark& mark = marks.back();
    ++mark.count;
    ++tally[percent];
    mark.lowest = std::min(mark.lowest, percent);
    mark.highest = std::max(mark.highest, percent);
  }
  if (!marks.empty()) close();
  return marks;
}

void writeSvgChart(std::FILE* out, const std::vector<ChartLearner>& learners) {
  const std::size_t shown = std::min(learners.size(), CHART_LEARNERS);

  // The span of all rounds drawn.
  bool any = false;
  std::int64_t earliest = 0;
  std::int64_t latest = 0;
  for (std::size_t i = 0; i < shown; ++i) {
    for (const ChartRound& round : learners[i].rounds) {
      earliest = any ? std::min(earliest, round.ended) : round.ended;
      latest = any ? std::max(latest, round.ended) : round.ended;
      any = true;
    }
  }
  const TimeAxis axis = timeAxis(earliest, latest);
  const TimeStep slot = markStep(axis, shown);
  const TimeScale scale(axis);

  // Each learner's marks, set a little apart from the other learners'.
  const double dodge =
      shown > 1 ? std::min(DODGE_PIXELS, DODGE_SPREAD / static_cast<double>(shown - 1)) : 0;
  std::vector<std::vector<ChartMark>> marks;
  std::vector<std::vector<double>> places;
  bool several = false;  // whether any mark holds more than one round
  for (std::size_t i = 0; i < shown; ++i) {
    marks.push_back(chartMarks(learners[i].rounds, slot));
    for (const ChartMark& mark : marks.back()) several |= mark.count > 1;
    const double offset = (static_cast<double>(i) - static_cast<double>(shown - 1) / 2) * dodge;
    places.push_back(markPlaces(learners[i], marks.back(), offset, scale));
  }

  std::vector<std::string> notes = markNote(slot, several);
  if (shown < learners.size()) {
    notes.push_back("Shows the first " + std::to_string(shown) + " of " +
                    std::to_string(learners.size()) + " learners by name.");
  }
  const Legend legend = legendFor(learners, shown);
  const int captionY = PLOT_BOTTOM + 52;
  const int noteTop = captionY + 24;
  const int legendTop = noteTop + static_cast<int>(notes.size()) * 16 + 8;
  const int height = legendTop + static_cast<int>(legend.rows) * LEGEND_ROW + 12;

  writeHead(out, height, shown);
  writeAxes(out, axis, scale, captionY);
  // All marks first, then the lines, so that no learner's marks hide another's line.
  writeText(out, "<g class=\"rounds\">\n");
  for (std::size_t i = 0; i < shown; ++i) writeMarks(out, learners[i], marks[i], places[i], i);
  for (std::size_t i = 0; i < shown; ++i) writeLine(out, learners[i], marks[i], places[i], i);
  writeText(out, "</g>\n");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    std::fprintf(out, "<text class=\"note\" x=\"%d\" y=\"%d\">", PLOT_LEFT,
                 noteTop + static_cast<int>(i) * 16);
    writeEscaped(out, notes[i]);
    writeText(out, "</text>\n");
  }
  writeLegend(out, learners, legend, legendTop);
  writeText(out, "</svg>\n");
}
