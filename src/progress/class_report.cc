#include "progress/class_report.h"

#include "progress/display_text.h"
#include "progress/output_file.h"
#include "progress/svg_chart.h"
#include "progress/text_output.h"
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
    "figure{margin:0 0 6px;break-inside:avoid}figcaption{font-weight:bold}\n"
    "figure svg{display:block;width:100%;height:auto}\n"
    "figure:nth-of-type(10n+1){break-before:page}\n"
    "@page{size:A4 portrait;margin:12mm}\n"
    "@media print{body{margin:0;max-width:none;padding:0}}\n";

std::string date(std::int64_t key) { return isoTime(key).substr(0, 10); }

std::int64_t day(std::int64_t key) { return (key >= 0 ? key : key - 86399) / 86400; }

// Appends `text` escaped, between the tags <`tag` `attributes`> and </`tag`>.
void appendElement(std::string& out, const char* tag, std::string_view text,
                   const char* attributes = "") {
  ((out += '<') += tag) += attributes;
  out += '>';
  appendXmlEscaped(out, text);
  ((out += "</") += tag) += '>';
}

}  // namespace

std::string lastPractised(std::int64_t ended, std::int64_t madeAt) {
  const std::int64_t days = day(madeAt) - day(ended);
  return date(ended) + (days < 0    ? ""
                        : days == 0 ? ", today"
                        : days == 1 ? ", yesterday"
                                    : ", " + std::to_string(days) + " days ago");
}

void writeClassReport(std::FILE* out, const RoundList& list, std::int64_t madeAt) {
  const auto rounds = roundsOfEachLearner(list);
  const ReportPanels panels = reportPanels(list);
  const std::string period =
      date(list.rounds.front().ended) + " to " + date(list.rounds.back().ended);
  const std::string counts = std::to_string(list.learners.size()) +
                             (list.learners.size() == 1 ? " learner, " : " learners, ") +
                             std::to_string(list.rounds.size()) +
                             (list.rounds.size() == 1 ? " round" : " rounds");
  const std::string made = isoTime(madeAt);
  std::string html = "<!DOCTYPE html>\n" + std::string(OUTPUT_MARK) +
                     "\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  appendElement(html, "title", "Class report, " + period);
  html += "\n<style>\n" + std::string(STYLE) + "</style>\n</head>\n<body>\n";
  appendElement(html, "h1", "Class report");
  appendElement(html, "p",
                "Rounds from " + period + ": " + counts + ". Made on " + made.substr(0, 10) +
                    " at " + made.substr(11, 5) + ".");
  html += "\n<table>\n";
  appendElement(html, "caption",
                "Each learner by name. Learners who have not practised for " +
                    std::to_string(IDLE_DAYS) + " days or more are marked.");
  html += "\n<thead><tr>";
  for (const char* heading : {"Learner", "Rounds", "Last practised", "Mean %", "Best %",
                              "Last grade", "Trend", "Rounds over time"}) {
    appendElement(html, "th", heading, " scope=\"col\"");
  }
  html += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const LearnerSummary s = summarize(rounds[i]);
    const bool idle = day(madeAt) - day(s.lastEnded) >= IDLE_DAYS;
    html += idle ? "<tr class=\"idle\">" : "<tr>";
    appendElement(html, "th", printableText(list.learners[i].name), " scope=\"row\"");
    appendElement(html, "td", std::to_string(s.rounds));
    html += "<td class=\"when\">";
    appendXmlEscaped(html, lastPractised(s.lastEnded, madeAt));
    if (idle) html += " <strong>not practised for a week or more</strong>";
    html += "</td>";
    appendElement(html, "td", oneDecimal(s.meanPercent));
    appendElement(html, "td", std::to_string(s.bestPercent));
    appendElement(html, "td", s.lastGrade);
    appendElement(html, "td", s.hasTrend ? oneDecimal(s.trend, true) : "");
    html += "<td>" + panels.sparklines[i] + "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n<section>\n";
  appendElement(html, "h2", "Each learner's rounds");
  appendElement(html, "p", std::string(CHART_NOTES[0]) + " " + CHART_NOTES[1]);
  html += '\n';
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    html += "<figure>";
    appendElement(html, "figcaption", printableText(list.learners[i].name));
    html += '\n' + panels.panels[i] + "</figure>\n";
  }
  html += "</section>\n</body>\n</html>\n";
  std::fwrite(html.data(), 1, html.size(), out);
}
