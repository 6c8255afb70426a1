#include "progress/class_report.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "progress/chart_model.h"
#include "progress/class_list.h"
#include "progress/display_text.h"
#include "progress/learner_figures.h"
#include "progress/learner_label.h"
#include "progress/many_learners.h"
#include "progress/output_file.h"
#include "progress/parent_page.h"
#include "progress/svg_chart.h"
#include "records/clock_text.h"

namespace {

constexpr const char* STYLE =
    "body{font-family:sans-serif;font-size:15px;color:#222;max-width:64em;margin:1em auto;"
    "padding:0 1em}\n"
    "h1{font-size:20px;margin:0 0 4px}h2{font-size:16px;margin:0 0 4px}\n"
    "h1,p,figcaption,th[scope=row]{overflow-wrap:anywhere}\n"
    ".table{overflow-x:auto}\n"
    "table{border-collapse:collapse;margin:12px 0;width:100%}\n"
    // The caption stays in view, whole, while a narrow screen scrolls the table under it: as wide
    // as the box that scrolls, the window less the body's padding but no wider than the body.
    "caption{text-align:left;padding-bottom:4px;position:sticky;left:0;"
    "max-width:min(calc(100vw - 2em),64em)}\n"
    "th,td{padding:2px 6px;border-bottom:1px solid #ddd;text-align:right;white-space:nowrap}\n"
    "tr{break-inside:avoid}\n"
    "thead th{border-bottom:2px solid #888;vertical-align:bottom;white-space:normal}\n"
    "th:first-child,.when{text-align:left}th[scope=row]{white-space:normal;min-width:10em}\n"
    "td svg{display:block}\n"
    "tr.idle{background:#fde3cf}.idle strong{color:#8a3200}\n"
    "strong.help{color:#8a3200}\n"
    "tbody strong{display:block;white-space:normal;border-left:3px solid;padding-left:4px}\n"
    "figure{margin:0 0 6px;break-inside:avoid}figcaption{font-weight:bold}\n"
    "figure svg{display:block;width:100%;height:auto}\n"
    // A phone would shrink a panel's labels to a few pixels: the panels keep a width at which
    // they read, in a box of their own that scrolls sideways, their captions in view; the names
    // stay in view as the table scrolls.
    ".panels{overflow-x:auto}\n"
    "@media screen and (max-width:47.5em){.panels figure{min-width:720px}"
    "th:first-child{position:sticky;left:0;background:#fff}tr.idle th{background:#fde3cf}"
    ".panels svg text{font-size:16px}"
    "figcaption{position:sticky;left:0;max-width:calc(100vw - 2em)}}\n";
// After the rule that starts a page every PANELS_PER_PAGE panels. Paper holds the whole table,
// in a smaller type, and leaves out what only a screen can do (hovering). The table fits the
// page's width rather than being shrunk to it: cells closer together, a long name given room to
// wrap in fewer lines, and the small lines left out (the panels after the table show the same).
constexpr const char* PRINT_STYLE =
    "@page{size:A4 portrait;margin:12mm}\n"
    "@media print{body{margin:0;max-width:none;padding:0;font-size:12px}"
    ".table,.panels{overflow:visible}.screen{display:none}th,td{padding:2px 4px}"
    "th[scope=row]{min-width:12em}tr>:nth-child(10){display:none}}\n";

}  // namespace

namespace {

// lastPractised, with the date of `ended` given as `date`.
std::string lastPractisedOn(const std::string& date, WallTime ended, Day countTo,
                            bool countToToday) {
  const std::int64_t days = (countTo - dayOf(ended)).count();
  if (days == 0) return date + (countToToday ? ", today" : ", on the last day of the period");
  if (days == 1) return date + (countToToday ? ", yesterday" : ", 1 day ago");
  return days < 0 ? date : date + ", " + std::to_string(days) + " days ago";
}

}  // namespace

std::string lastPractised(WallTime ended, Day countTo, bool countToToday) {
  return lastPractisedOn(isoDate(ended), ended, countTo, countToToday);
}

bool isIdle(WallTime lastEnded, Day countTo) {
  return countTo - dayOf(lastEnded) >= Days{IDLE_DAYS};
}

Day daysCountedTo(const RoundList& list, WallTime madeAt) {
  const Day today = dayOf(madeAt);
  return list.period.last ? std::min(today, *list.period.last) : today;
}

void writeClassReport(std::FILE* out, const RoundList& list, WallTime madeAt,
                      std::string_view title, LearnerOrder order) {
  const auto rounds = roundsOfEachLearner(list);
  std::vector<LearnerSummary> summaries;
  summaries.reserve(rounds.size());
  for (std::size_t i = 0; i < rounds.size(); ++i) summaries.push_back(summarize(rounds[i]));
  const auto needHelp = static_cast<std::size_t>(std::count_if(
      summaries.begin(), summaries.end(), [](const LearnerSummary& s) { return s.needsHelp; }));
  // A school's worth has its table alone: each learner's panel and sparkline only for a class.
  const bool drawn = learnersDrawn(list.learners.size());
  const std::optional<ReportDrawings> drawings =
      drawn ? std::optional<ReportDrawings>(std::in_place, list, rounds) : std::nullopt;
  const std::string span = list.rounds.empty() ? std::string(NO_ROUNDS_YET)
                                               : isoDate(list.rounds.front().ended) + " to " +
                                                     isoDate(list.rounds.back().ended);
  // The days asked for, if any, in the title and in a sentence of their own.
  const bool inPeriod = list.period.first || list.period.last;
  const std::string period = inPeriod ? periodText(list.period) : span;
  const std::string periodSentence = inPeriod ? "Period " + period + ". " : "";
  const std::string roundsFrom = list.rounds.empty() ? "No rounds yet" : "Rounds from " + span;
  // The page of one learner, for a parent: a few sentences first, and the panel on the same page.
  const bool parentPage = rounds.size() == 1;
  const std::string made = isoTime(madeAt);
  // Days since practice are counted to the period's last day where that is before today.
  const Day today = dayOf(madeAt);
  const Day countTo = daysCountedTo(list, madeAt);
  const Days days = daysShown(list, countTo);
  const std::string countNote =
      countTo < today ? " Days are counted to " + isoDate(countTo) + ", the last day of the period."
                      : "";
  const std::string reportName = title.empty() ? "Class report" : xmlEscaped(printableText(title));
  // The style, and a page begun every PANELS_PER_PAGE panels.
  std::string style = STYLE;
  if (parentPage) style += "p.summary{font-size:15px;max-width:40em}\n";
  if (!parentPage)
    appendFormat(style, "figure:nth-of-type(%dn+1){break-before:page}\n", PANELS_PER_PAGE);
  style += PRINT_STYLE;
  std::string parentSummary;
  if (parentPage) {
    parentSummary = "<p class=\"summary\">";
    for (const std::string& sentence :
         parentSentences(isolatedHtmlLabel(list.learners[0].name), rounds[0], list.period)) {
      parentSummary += (parentSummary.back() == '>' ? "" : " ") + sentence;
    }
    parentSummary += "</p>\n";
  }
  // Said before the table, where a phone shows it without scrolling past every row.
  const std::string notDrawn = drawn ? ""
                                     : "<p>Each learner's rounds are not drawn: " +
                                           xmlEscaped(tooManyLearnersToDraw(list.learners.size())) +
                                           ".</p>\n";
  std::string html;
  appendFormat(
      html,
      "<!DOCTYPE html>\n%s\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>%s, %s</title>\n<style>\n%s</style>\n</head>\n<body>\n<main>\n"
      "<h1>%s</h1>\n<p>%s%s: %s, %s, %s. Made on %s at %s.</p>\n%s%s"
      "<div class=\"table\" role=\"region\" aria-label=\"Learners\" tabindex=\"0\">\n"
      "<table>\n<caption>Each learner, %s. Learners who have not practised for %d "
      "days or more are marked.%s %s %s %s Rounds a week are over the %s shown, at least "
      "one week.</caption>\n<thead><tr>",
      OUTPUT_MARK.data(), reportName.c_str(), period.c_str(), style.c_str(), reportName.c_str(),
      periodSentence.c_str(), roundsFrom.c_str(), counted(list.learners.size(), "learner").c_str(),
      counted(list.rounds.size(), "round").c_str(), needHelpCount(needHelp).c_str(),
      made.substr(0, 10).c_str(), made.substr(11, 5).c_str(), parentSummary.c_str(),
      notDrawn.c_str(), std::string(learnerOrderInWords(order)).c_str(),
      static_cast<int>(IDLE_DAYS), countNote.c_str(), needsHelpRule().c_str(), trendRule().c_str(),
      minutesRule().c_str(), counted(static_cast<std::uint64_t>(days.count()), "day").c_str());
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
  IsoDates lastDates;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    // Written out as it grows: the page of 100,000 learners kept whole, some 25 MB, took --html
    // 40 ms more, copied as it grew.
    if (html.size() >= WRITE_BYTES) {
      std::fwrite(html.data(), 1, html.size(), out);
      html.clear();
    }
    if (rounds[i].empty()) {  // a pupil chosen who has not practised
      appendFormat(html,
                   "<tr class=\"idle\"><th scope=\"row\">%s</th><td>0</td><td></td><td></td>"
                   "<td class=\"when\"><strong>%s</strong></td><td></td><td></td><td></td>"
                   "<td></td>%s</tr>\n",
                   isolatedHtmlLabel(list.learners[i].name).c_str(),
                   std::string(NO_ROUNDS_YET).c_str(), drawn ? "<td></td>" : "");
      continue;
    }
    const LearnerSummary& s = summaries[i];
    const bool idle = isIdle(s.lastEnded, countTo);
    // Appended piece by piece: filled into a printf template, a row took some 2,700 instructions
    // more: 8% of the instructions of --html on 100 MB of 100,000 learners.
    html += idle ? "<tr class=\"idle\"><th scope=\"row\">" : "<tr><th scope=\"row\">";
    html += isolatedHtmlLabel(list.learners[i].name);
    if (s.needsHelp) html += helpMark;
    (html += "</th><td>") += std::to_string(s.rounds);
    (html += "</td><td>") += std::to_string(wholeMinutes(s.practised));
    (html += "</td><td>") += oneDecimal(roundsPerWeek(s, days));
    (html += "</td><td class=\"when\">") +=
        lastPractisedOn(lastDates.of(s.lastEnded), s.lastEnded, countTo, countTo == today);
    if (idle) html += idleMark;
    (html += "</td><td>") += oneDecimal(s.meanPercent);
    (html += "</td><td>") += std::to_string(s.bestPercent);
    (html += "</td><td>") += s.lastGrade;
    html += "</td><td>";
    if (s.hasTrend) html += oneDecimal(s.trend, true);
    html += "</td>";
    if (drawn) ((html += "<td>") += drawings->sparkline(i, summaries[i])) += "</td>";
    html += "</tr>\n";
  }
  if (!drawn || list.rounds.empty()) {  // no panel to show: a school's worth, or no round at all
    html += "</tbody>\n</table>\n</div>\n</main>\n</body>\n</html>\n";
    std::fwrite(html.data(), 1, html.size(), out);
    return;
  }
  // The hint to hover, which paper has no use for, shown on screens only.
  std::vector<std::string> notes = chartNotes();
  notes[0].replace(notes[0].rfind(HOVER_HINT), HOVER_HINT.size(),
                   "<span class=\"screen\">" + std::string(HOVER_HINT) + "</span>");
  appendFormat(html,
               "</tbody>\n</table>\n</div>\n<section>\n<h2>Each learner's rounds</h2>\n"
               "<p>%s %s</p>\n<div class=\"panels\" role=\"region\" aria-label=\"Each learner's "
               "rounds\" tabindex=\"0\">\n",
               notes[0].c_str(), notes[1].c_str());
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    if (rounds[i].empty()) continue;
    appendFormat(html, "<figure><figcaption>%s</figcaption>\n%s</figure>\n",
                 isolatedHtmlLabel(list.learners[i].name).c_str(),
                 drawings->panel(i, summaries[i]).c_str());
    if (html.size() >= WRITE_BYTES) {  // the panels written as they are drawn, not held
      std::fwrite(html.data(), 1, html.size(), out);
      html.clear();
    }
  }
  html += "</div>\n</section>\n</main>\n</body>\n</html>\n";
  std::fwrite(html.data(), 1, html.size(), out);
}
