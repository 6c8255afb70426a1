// The class report as data: its heading, one table row per learner with the days since each last
// practised, the marks on those who have not practised for a week, a panel per learner, and
// nothing fetched from anywhere.
#include "progress/class_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "progress_fixtures.h"
#include "support/capture.h"

namespace {

// Adds the hours and minutes to the start of the 2004 day from daysFromCivil. For example, at(3,
// 10, 18, 30) is 18:30 on 2004-03-10, the time most reports below are made at.
WallTime at(int month, int day, int hour, int minute) {
  return daysFromCivil(2004, month, day) + std::chrono::hours{hour} + std::chrono::minutes{minute};
}

// Days are counted between calendar dates, taken through dayOf(made), not in 24-hour spans. So a
// round two minutes before the report is still "yesterday" once midnight has passed.
TEST(ClassReport, DaysSinceALearnerLastPractisedAreCountedOnTheCalendar) {
  const WallTime made = at(3, 10, 0, 1);  // a minute after midnight
  // 2004 is a leap year, so from 27 February to 10 March is 2 days to the 29th plus 10, giving 12.
  // A round dated after the report gets its date with no relative phrase.
  const std::vector<std::pair<WallTime, std::string>> cases = {
      {at(3, 10, 0, 0), "2004-03-10, today"},
      {at(3, 9, 23, 59), "2004-03-09, yesterday"},  // two minutes before
      {at(3, 3, 12, 0), "2004-03-03, 7 days ago"},
      {at(2, 27, 8, 0), "2004-02-27, 12 days ago"},
      {at(3, 11, 8, 0), "2004-03-11"},  // later than the report: the computers' clocks differ
  };
  for (const auto& [ended, text] : cases) {
    EXPECT_EQ(lastPractised(ended, dayOf(made), true), text) << text;
  }
}

// The count of `what` in `text`.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t found = 0;
  // Each search restarts after the end of the last match, so matches that overlap are counted
  // once. For example, "aaa" holds "aa" once.
  for (std::size_t from = 0; (from = text.find(what, from)) != std::string::npos;
       from += what.size()) {
    ++found;
  }
  return found;
}

// An Arabic name in a row and a caption keeps the dates and figures beside it in their order.
TEST(ClassReport, RightToLeftNamesAreIsolated) {
  const std::string ahmad = "\xD8\xA3\xD8\xAD\xD9\x85\xD8\xAF";  // أحمد
  Capture out;
  writeClassReport(out.stream(), listOf({roundOf(ahmad, 9, "Wed Mar 10 09:00:00 2004")}),
                   at(3, 10, 18, 30));
  const std::string html = out.text();
  // The name sits in bdi inside the row heading, followed by that learner's round count of 1.
  EXPECT_NE(html.find("<th scope=\"row\"><bdi>" + ahmad + "</bdi></th><td>1</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<figcaption><bdi>" + ahmad + "</bdi></figcaption>"), std::string::npos);
}

TEST(ClassReport, ARowAndAPanelPerLearnerAndThoseIdleForAWeekMarked) {
  // Four rounds from three learners, Ann twice, so the heading reads 3 learners, 4 rounds. The
  // dates run from Bo's 03 March to Ann's 10 March. Bo's name carries markup to show that names
  // are escaped.
  const RoundList list = listOf({roundOf("Ann", 9, "Wed Mar 10 09:00:00 2004") +
                                 roundOf("Bo <b>", 4, "Wed Mar 03 10:00:00 2004") +  // 7 days
                                 roundOf("Cy", 6, "Thu Mar 04 10:00:00 2004") +      // 6 days
                                 roundOf("Ann", 10, "Wed Mar 10 10:00:00 2004")});
  Capture out;
  writeClassReport(out.stream(), list, at(3, 10, 18, 30));
  const std::string html = out.text();
  // rfind from position 0 can only match at the start, so this checks that the page begins with
  // the doctype and the writer comment.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<!-- Written by velkor-progress", 0), 0u);
  EXPECT_NE(
      html.find(
          "<p>Rounds from 2004-03-03 to 2004-03-10: 3 learners, 4 rounds, 0 need help. Made on "
          "2004-03-10 at 18:30.</p>"),
      std::string::npos);
  // The slice runs from "<tbody>" up to "</tbody>", so the header row's cells are left out of the
  // row count.
  const std::string body =
      html.substr(html.find("<tbody>"), html.find("</tbody>") - html.find("<tbody>"));
  // The count is one row per distinct learner, so Ann's two rounds share one row.
  EXPECT_EQ(count(body, "<tr"), 3u);
  EXPECT_EQ(count(html, "<th scope=\"col\">"), 10u);
  // Rounds a week are rounds over the 8 days shown taken as weeks. Ann has 2 / (8/7) = 1.75, shown
  // as 1.8, and Bo has 0.875, shown as 0.9. Ann's scores 9 and 10 give a mean of 95.0 and a best
  // of 100. With fewer than ten rounds the trend is the last half minus the first half, here 100 −
  // 90 = +10.0.
  EXPECT_NE(body.find("<tr><th scope=\"row\"><bdi>Ann</bdi></th><td>2</td><td>2</td><td>1.8</td>"
                      "<td class=\"when\">2004-03-10, today"
                      "</td><td>95.0</td><td>100</td><td>A+</td><td>+10.0</td><td><svg"),
            std::string::npos)
      << body;
  // Bo's round, exactly 7 days before the report, earns the idle class and the mark. The escaped
  // name shows that the markup is never emitted raw.
  EXPECT_NE(body.find("<tr class=\"idle\"><th scope=\"row\"><bdi>Bo "
                      "&lt;b&gt;</bdi></th><td>1</td><td>1</td><td>0.9</td>"
                      "<td class=\"when\">2004-03-03, 7 days ago <strong>not practised for a week "
                      "or more</strong></td>"),
            std::string::npos)
      << body;
  // Cy at 6 days falls short of a week, so the row has no idle class.
  EXPECT_NE(body.find("<tr><th scope=\"row\"><bdi>Cy</bdi></th>"), std::string::npos);
  EXPECT_NE(html.find("<p>A dot is a round; rounds that land on the same spot are one dot<span "
                      "class=\"screen\"> (hover for details)</span>. The line is the mean of the "
                      "last five rounds, broken after "
                      "more than two weeks without practice.</p>"),
            std::string::npos);
  // Ten panels to a printed page.
  EXPECT_NE(html.find("\nfigure:nth-of-type(10n+1){break-before:page}\n@page{"), std::string::npos);
  // There is one figure, with one caption, per learner.
  EXPECT_EQ(count(html, "<figure>"), 3u);
  EXPECT_EQ(count(html, "<figcaption>"), 3u);
  // Everything in the one file: no scripts, no links, nothing to fetch.
  for (const char* outside : {"<script", "<link", "src=", "href=", "url(", "http://", "https://"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
}

TEST(ClassReport, MarksWhoNeedsHelpAndSaysTheRules) {
  std::string content;
  for (const char* name : {"Al", "Di", "Ed"}) {
    // Al and Di score 6, 5, 4, 3, 2, a mean of 40%, below 60%. Ed scores 6 every time, a mean of
    // exactly 60%, which is not below the line.
    for (int day = 1; day <= 5; ++day) {  // Al and Di fall below 60%, Ed stays at 60%
      const int score = name[0] == 'E' ? 6 : 7 - day;
      content += roundOf(name, score, "Mon Mar 0" + std::to_string(day) + " 09:00:00 2004", 700);
    }
  }
  Capture out;
  writeClassReport(out.stream(), listOf({content}), at(3, 5, 18, 30));
  const std::string html = out.text();
  // Only Al and Di count as needing help.
  EXPECT_NE(html.find(": 3 learners, 15 rounds, 2 need help. Made on"), std::string::npos);
  // Di's trend of −30.0 is the mean of the last two rounds (30, 20) minus that of the first two
  // (60, 50). Five rounds over the 5 days shown, taken as at least one week, give 5.0 a week.
  EXPECT_NE(
      html.find(
          "<tr><th scope=\"row\"><bdi>Di</bdi> <strong class=\"help\">needs help</strong></th>"
          "<td>5</td><td>58</td><td>5.0</td><td class=\"when\">2004-03-05, today</td>"
          "<td>40.0</td><td>60</td><td>F</td><td>-30.0</td>"),
      std::string::npos)
      << html;
  // At exactly 60% Ed carries no help mark.
  EXPECT_NE(html.find("<tr><th scope=\"row\"><bdi>Ed</bdi></th><td>5</td>"), std::string::npos);
  EXPECT_NE(html.find("are marked. A learner with at least five rounds needs help when the mean of "
                      "their last ten rounds is below 60% and, with twenty or more, not above the "
                      "mean of the ten before. Trend is the mean percent of the last five rounds "
                      "minus that of the first five (with fewer than ten rounds, of the last half "
                      "minus the first half). Minutes add up the rounds' times, each taken as 0 to "
                      "30 minutes, so that a round left open over lunch or a clock set back does "
                      "not count. Rounds a week are over the 5 days shown, at least one week."
                      "</caption>"),
            std::string::npos)
      << html;
  // A single learner with a single round checks the singular forms in the heading.
  Capture one;
  writeClassReport(one.stream(), listOf({roundOf("Al", 1, "Mon Mar 01 09:00:00 2004")}),
                   at(3, 5, 18, 30));
  // With one round there is too little for the five-round help rule, so none need help.
  EXPECT_NE(one.text().find(": 1 learner, 1 round, 0 need help."), std::string::npos);
}

TEST(ClassReport, ReadsOnAPhoneOnPaperAndToAScreenReader) {
  // Ann goes 60 then 70, a mean of 65% and rising. Bo goes 90 then 70, a mean of 80% and falling.
  // Cy has one round, so no direction is named.
  const RoundList list = listOf({roundOf("Ann", 6, "Mon Mar 01 09:00:00 2004") +
                                 roundOf("Ann", 7, "Tue Mar 02 09:00:00 2004") +
                                 roundOf("Bo", 9, "Tue Mar 02 10:00:00 2004") +
                                 roundOf("Bo", 7, "Tue Mar 02 11:00:00 2004") +
                                 roundOf("Cy", 8, "Tue Mar 02 12:00:00 2004")});
  Capture out;
  writeClassReport(out.stream(), list, at(3, 3, 9, 0));
  const std::string html = out.text();
  // A phone lays it out at its own width; the table scrolls in a box that a keyboard reaches.
  EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            std::string::npos);
  EXPECT_NE(html.find("<div class=\"table\" role=\"region\" aria-label=\"Learners\" "
                      "tabindex=\"0\">\n<table>"),
            std::string::npos);
  EXPECT_NE(html.find(".table{overflow-x:auto}"), std::string::npos);
  // So do the panels, at a width where their labels read, the names and captions kept in view.
  EXPECT_NE(html.find("</p>\n<div class=\"panels\" role=\"region\" aria-label=\"Each learner's "
                      "rounds\" tabindex=\"0\">\n<figure>"),
            std::string::npos);
  EXPECT_NE(html.find("</figure>\n</div>\n</section>\n</main>\n</body>"), std::string::npos);
  // On narrow screens the panels keep a fixed minimum width and scroll, while the name column and
  // the captions stay pinned to the left.
  EXPECT_NE(html.find("@media screen and (max-width:47.5em){.panels figure{min-width:720px}"
                      "th:first-child{position:sticky;left:0;background:#fff}"
                      "tr.idle th{background:#fde3cf}.panels svg text{font-size:16px}"
                      "figcaption{position:sticky;left:0;max-width:calc(100vw - 2em)}}\n"),
            std::string::npos);
  // One main landmark around everything shown.
  EXPECT_EQ(count(html, "<main>"), 1u);
  EXPECT_NE(html.find("<body>\n<main>\n<h1>"), std::string::npos);
  EXPECT_NE(html.find("</section>\n</main>\n</body>"), std::string::npos);
  // Each learner's panel and sparkline are images named by what they show.
  EXPECT_EQ(count(html, "role=\"img\" aria-label=\"\u2068Ann\u2069: 2 rounds, mean 65%, rising\""),
            2u);
  // The name is wrapped in the Unicode first-strong isolate and pop-isolate characters, so
  // right-to-left names keep the label's order.
  EXPECT_EQ(count(html, "role=\"img\" aria-label=\"\u2068Bo\u2069: 2 rounds, mean 80%, falling\""),
            2u);
  EXPECT_EQ(count(html, "role=\"img\" aria-label=\"\u2068Cy\u2069: 1 round, mean 80%\""), 2u);
  // Six images in all, two per learner: the panel and the row's sparkline.
  EXPECT_EQ(count(html, "role=\"img\""), 6u);
  // No image is hidden from screen readers, so each one's label is read.
  EXPECT_EQ(html.find("aria-hidden"), std::string::npos);
  EXPECT_EQ(html.find("fill-opacity"), std::string::npos);  // dots at full contrast
  // Paper: no row split, long names wrapped, marks framed as well as coloured, no hovering.
  for (const char* rule :
       {"tr{break-inside:avoid}", "h1,p,figcaption,th[scope=row]{overflow-wrap:anywhere}",
        "tbody strong{display:block;white-space:normal;border-left:3px solid;",
        "@media print{body{margin:0;max-width:none;padding:0;font-size:12px}"
        ".table,.panels{overflow:visible}.screen{display:none}th,td{padding:2px 4px}"
        "th[scope=row]{min-width:12em}tr>:nth-child(10){display:none}}"}) {
    // The print rules also hide the tenth column, which paper has no use for.
    EXPECT_NE(html.find(rule), std::string::npos) << rule;
  }
  // The only "hover" left is the hint, which the screen class hides when printing.
  EXPECT_EQ(count(html, "hover"), 1u);  // only in the hint that paper leaves out
  EXPECT_NE(html.find("<span class=\"screen\"> (hover for details)</span>"), std::string::npos);
}

TEST(ClassReport, ABlankNameIsLabelledAndTheTitleEscapedAsNamesAre) {
  // An empty name and a whitespace-only name both become "(no name)". They merge into one learner
  // with 2 rounds, 60 then 80, so a mean of 70% and rising.
  const RoundList list = listOf({roundOf("", 6, "Mon Mar 01 09:00:00 2004") +
                                 roundOf(" \t ", 8, "Mon Mar 01 10:00:00 2004") +
                                 roundOf("Ann", 7, "Mon Mar 01 11:00:00 2004")});
  Capture out;
  writeClassReport(out.stream(), list, at(3, 2, 9, 0), "Class 5b <i>&\"'\x01");
  const std::string html = out.text();
  // The markup characters and both quote marks become entities. The control byte shows up as the
  // literal text \x01.
  const std::string escaped = "Class 5b &lt;i&gt;&amp;&quot;&apos;\\x01";
  // The title adds the day range. With every round on 1 March, both ends are the same date.
  EXPECT_NE(html.find("<title>" + escaped + ", 2004-03-01 to 2004-03-01</title>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<h1>" + escaped + "</h1>"), std::string::npos);
  EXPECT_NE(html.find("<th scope=\"row\">(no name)</th><td>2</td>"), std::string::npos);
  EXPECT_NE(html.find("<figcaption>(no name)</figcaption>"), std::string::npos);
  EXPECT_EQ(count(html, "aria-label=\"(no name): 2 rounds, mean 70%, rising\""), 2u);
  // No empty row heading or caption is left behind for the blank names.
  EXPECT_EQ(html.find("<th scope=\"row\"></th>"), std::string::npos);
  EXPECT_EQ(html.find("<figcaption></figcaption>"), std::string::npos);
}

}  // namespace
