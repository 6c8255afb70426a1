#include "progress/class_report.h"

#include <algorithm>
#include <string_view>

#include "progress/chart_model.h"
#include "progress/display_text.h"
#include "progress/learner_figures.h"
#include "progress/many_learners.h"
#include "progress/output_file.h"
#include "progress/svg_chart.h"
#include "records/clock_text.h"

namespace {

constexpr const char* STYLE =
    "body{font-family:sans-serif;font-size:12px;color:#222;max-width:60em;margin:1em auto;"
    "padding:0 1em}\n"
    "h1{font-size:20px;margin:0 0 4px}h2{font-size:16px;margin:0 0 4px}\n"
    "table{border-collapse:collapse;margin:12px 0;width:100%}\n"
    "caption{text-align:left;padding-bottom:4px}\n"
    "th,td{padding:2px 6px;border-bottom:1px solid #ddd;text-align:right;white-space:nowrap}\n"
    "thead th{border-bottom:2px solid #888;vertical-align:bottom;white-space:normal}\n"
    "th:first-child,.when{text-align:left}th[scope=row]{white-space:normal;min-width:10em}\n"
    "td svg{display:block}\n"
    "tr.idle{background:#fde3cf}.idle strong{color:#8a3200;display:block;white-space:normal}\n"
    "strong.help{color:#8a3200;display:block}\n"
    "figure{margin:0 0 6px;break-inside:avoid}figcaption{font-weight:bold}\n"
    "figure svg{display:block;width:100%;height:auto}\n";
// The page is written out in pieces of about this many bytes.
constexpr std::size_t WRITE_BYTES = std::size_t{64} * 1024;
// After the rule that starts a page every PANELS_PER_PAGE panels.
constexpr const char* PRINT_STYLE =
    "@page{size:A4 portrait;margin:12mm}\n"
    "@media print{body{margin:0;max-width:none;padding:0}}\n";

}  // namespace

std::string lastPractised(WallTime ended, Day countTo, bool countToToday) {
  const std::int64_t days = (countTo - dayOf(ended)).count();
  const std::string date = isoDate(ended);
  if (days == 0) return date + (countToToday ? ", today" : ", on the last day of the period");
  if (days == 1) return date + (countToToday ? ", yesterday" : ", 1 day ago");
  return days < 0 ? date : date + ", " + std::to_string(days) + " days ago";
}

bool isIdle(WallTime lastEnded, Day countTo) {
  return countTo - dayOf(lastEnded) >= Days{IDLE_DAYS};
}

Day daysCountedTo(const RoundList& list, WallTime madeAt) {
  const Day today = dayOf(madeAt);
  return list.period.last ? std::min(today, *list.period.last) : today;
}

void writeClassReport(std::FILE* out, const RoundList& list, WallTime madeAt) {
  const auto rounds = roundsOfEachLearner(list);
  std::vector<LearnerSummary> summaries(rounds.size());
  std::transform(
      rounds.begin(), rounds.end(), summaries.begin(),
      [](const std::vector<const Round*>& learnerRounds) { return summarize(learnerRounds); });
  const auto needHelp = static_cast<std::size_t>(std::count_if(
      summaries.begin(), summaries.end(), [](const LearnerSummary& s) { return s.needsHelp; }));
  const Days days = daysShown(list);
  // A school's worth has its table alone: each learner's panel and sparkline only for a class.
  const bool drawn = learnersDrawn(list.learners.size());
  const ReportPanels panels = drawn ? reportPanels(list, rounds) : ReportPanels{};
  const std::string span =
      isoDate(list.rounds.front().ended) + " to " + isoDate(list.rounds.back().ended);
  // The days asked for, if any, in the title and in a sentence of their own.
  const bool inPeriod = list.period.first || list.period.last;
  const std::string period = inPeriod ? periodText(list.period) : span;
  const std::string periodSentence = inPeriod ? "Period " + period + ". " : "";
  const std::string made = isoTime(madeAt);
  // Days since practice are counted to the period's last day where that is before today.
  const Day today = dayOf(madeAt);
  const Day countTo = daysCountedTo(list, madeAt);
  const std::string countNote =
      countTo < today ? " Days are counted to " + isoDate(countTo) + ", the last day of the period."
                      : "";
  // The style, and a page begun every PANELS_PER_PAGE panels.
  std::string style = STYLE;
  appendFormat(style, "figure:nth-of-type(%dn+1){break-before:page}\n%s", PANELS_PER_PAGE,
               PRINT_STYLE);
  std::string html;
  appendFormat(html,
               "<!DOCTYPE html>\n%s\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Class report, %s</title>\n<style>\n%s</style>\n</head>\n<body>\n"
               "<h1>Class report</h1>\n<p>%sRounds from %s: %s, %s, %s. Made on %s at %s.</p>\n"
               "<table>\n<caption>Each learner by name. Learners who have not practised for %d "
               "days or more are marked.%s %s %s %s Rounds a week are over the %s shown, at least "
               "one week.</caption>\n<thead><tr>",
               OUTPUT_MARK.data(), period.c_str(), style.c_str(), periodSentence.c_str(),
               span.c_str(), counted(list.learners.size(), "learner").c_str(),
               counted(list.rounds.size(), "round").c_str(), needHelpCount(needHelp).c_str(),
               made.substr(0, 10).c_str(), made.substr(11, 5).c_str(), static_cast<int>(IDLE_DAYS),
               countNote.c_str(), needsHelpRule().c_str(), trendRule().c_str(),
               minutesRule().c_str(),
               counted(static_cast<std::uint64_t>(days.count()), "day").c_str());
  for (const char* heading : {"Learner", "Rounds", "Minutes", "Rounds a week", "Last practised",
                              "Mean %", "Best %", "Last grade", "Trend", "Rounds over time"}) {
    if (drawn || std::string_view(heading) != "Rounds over time") {
      appendFormat(html, "<th scope=\"col\">%s</th>", heading);
    }
  }
  html += "</tr></thead>\n<tbody>\n";
  const std::string idleMark =
      " <strong>not practised for " + daysInWords(IDLE_DAYS) + " or more</strong>";
  const std::string helpMark = " <strong class=\"help\">" + std::string(NEEDS_HELP) + "</strong>";
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const LearnerSummary& s = summaries[i];
    const bool idle = isIdle(s.lastEnded, countTo);
    appendFormat(html,
                 "<tr%s><th scope=\"row\">%s%s</th><td>%s</td><td>%s</td><td>%s</td>"
                 "<td class=\"when\">%s%s</td><td>%s</td><td>%d</td><td>%s</td><td>%s</td>%s"
                 "</tr>\n",
                 idle ? " class=\"idle\"" : "", isolatedHtmlName(list.learners[i].name).c_str(),
                 s.needsHelp ? helpMark.c_str() : "", std::to_string(s.rounds).c_str(),
                 std::to_string(wholeMinutes(s.practised)).c_str(),
                 oneDecimal(roundsPerWeek(s, days)).c_str(),
                 lastPractised(s.lastEnded, countTo, countTo == today).c_str(),
                 idle ? idleMark.c_str() : "", oneDecimal(s.meanPercent).c_str(), s.bestPercent,
                 s.lastGrade, s.hasTrend ? oneDecimal(s.trend, true).c_str() : "",
                 drawn ? ("<td>" + panels.sparklines[i] + "</td>").c_str() : "");
    // Written out as it grows: the page of 100,000 learners kept whole, some 25 MB, took --html
    // 40 ms more, copied as it grew.
    if (html.size() >= WRITE_BYTES) {
      std::fwrite(html.data(), 1, html.size(), out);
      html.clear();
    }
  }
  if (!drawn) {
    appendFormat(html, "</tbody>\n</table>\n<p>Each learner's rounds are not drawn: %s.</p>\n",
                 xmlEscaped(tooManyLearnersToDraw(list.learners.size())).c_str());
    html += "</body>\n</html>\n";
    std::fwrite(html.data(), 1, html.size(), out);
    return;
  }
  const std::vector<std::string> notes = chartNotes();
  appendFormat(html,
               "</tbody>\n</table>\n<section>\n<h2>Each learner's rounds</h2>\n<p>%s %s</p>\n",
               notes[0].c_str(), notes[1].c_str());
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    appendFormat(html, "<figure><figcaption>%s</figcaption>\n%s</figure>\n",
                 isolatedHtmlName(list.learners[i].name).c_str(), panels.panels[i].c_str());
  }
  html += "</section>\n</body>\n</html>\n";
  std::fwrite(html.data(), 1, html.size(), out);
}
