// How the outputs name a learner: a visible label for a blank name in the table and the chart but
// not the CSV, the words that name a panel to a screen reader, and the class's title.
#include "progress/learner_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/svg_chart.h"
#include "progress/text_output.h"
#include "progress_fixtures.h"
#include "support/capture.h"

namespace {

// A name made only of white space becomes "(no name)". That includes the no-break, ideographic and
// zero-width characters, and a lone lead byte left where a name was cut. A name with any visible
// character is kept as it stands, outer spaces too. Control bytes are written as \x and two
// upper-case hex digits, so "\r" gives "\x0D" and such a name never counts as blank.
TEST(LearnerLabel, ABlankNameShowsAsALabelAnyOtherAsPrintable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "(no name)"},
      {" ", "(no name)"},
      {" \t  \t", "(no name)"},
      {"Ann", "Ann"},
      {" Ann ", " Ann "},
      {"\x01", "\\x01"},
      {"\xC3", "(no name)"},  // only the first byte of a character, as a cut name ends
      {"(no name)", "(no name)"},
      // Other white space that shows as nothing: no-break, ideographic, zero width.
      {"\u00A0", "(no name)"},
      {"\u3000 \u3000", "(no name)"},
      {"\u200B\uFEFF", "(no name)"},
      {" \u2028\t\u2060", "(no name)"},
      {"\u00A0Ann", "\u00A0Ann"},
      {"\u3000\u200C", "\u3000\u200C"},  // a joiner shows
      // Control characters show as themselves, so a name of them is not blank.
      {"\r", "\\x0D"},
      {"\v\f", "\\x0B\\x0C"}};
  // The name is streamed after a failed check so the output shows which case broke.
  for (const auto& [name, label] : cases) EXPECT_EQ(learnerLabel(name), label) << name;
}

// The panel label of the learner of `scores` (tens of percent), a round a day.
std::string labelOfScores(const std::string& name, const std::vector<int>& scores) {
  // The day is written as a single digit after "0", so this helper makes valid dates for at most
  // nine scores; the longest list below has five.
  std::string records;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    records += roundOf(name, scores[i], "Mon Mar 0" + std::to_string(i + 1) + " 09:00:00 2004");
  }
  // Every round carries the one name, so the list holds a single learner and index 0 picks it both
  // in the learners and in roundsOfEachLearner.
  const RoundList list = listOf({records});
  return panelLabel(list.learners[0].name, summarize(roundsOfEachLearner(list)[0]));
}

// The label is the name wrapped in U+2068 and U+2069, the Unicode first-strong and pop directional
// isolates, so a right-to-left name cannot reorder the figures after it. Then come the round
// count, the mean rounded to a whole percent and, from two rounds on, the direction. For example,
// 70, 30 and 70 average 56.7 and show as 57%.
TEST(LearnerLabel, APanelIsNamedByItsRoundsMeanAndDirection) {
  struct Case {
    std::vector<int> scores;
    std::string label;
  };
  const std::vector<Case> cases = {
      {{6}, ": 1 round, mean 60%"},  // no direction with one round
      {{6, 7}, ": 2 rounds, mean 65%, rising"},
      {{7, 6}, ": 2 rounds, mean 65%, falling"},
      {{7, 3, 7}, ": 3 rounds, mean 57%, level"},   // 56.7 rounded
      {{6, 6, 7}, ": 3 rounds, mean 63%, rising"},  // 63.3
  };
  for (const Case& c : cases) {
    // A label is expected only after the fixed "Ann" with isolates; the case's words follow it.
    EXPECT_EQ(labelOfScores("Ann", c.scores), "\u2068Ann\u2069" + c.label) << c.label;
  }
  // The blank-name label carries no isolate marks, and 100% and 0% average to exactly 50%.
  EXPECT_EQ(labelOfScores(" ", {10, 0}), "(no name): 2 rounds, mean 50%, falling");
  // Over five rounds a mean of 54% adds "needs help" while a mean of 60% does not.
  EXPECT_EQ(labelOfScores("Ann", {5, 6, 5, 6, 5}),
            "\u2068Ann\u2069: 5 rounds, mean 54%, level, needs help");
  EXPECT_EQ(labelOfScores("Ann", {6, 6, 6, 6, 6}), "\u2068Ann\u2069: 5 rounds, mean 60%, level");
  // A right-to-left name is wrapped the same way as a left-to-right one.
  EXPECT_EQ(labelOfScores("مريم", {6, 7}), "\u2068مريم\u2069: 2 rounds, mean 65%, rising");
}

// The two-space name is blank, so the table row and the chart text show "(no name)". The CSV keeps
// the quoted two spaces and never holds the label, so it carries the name as it was recorded.
TEST(LearnerLabel, ABlankNameIsLabelledInTheTableAndTheChartButKeptInTheCsv) {
  const RoundList list = listOf({roundOf("  ", 6, "Mon Mar 01 09:00:00 2004") +
                                 roundOf("Ann", 7, "Mon Mar 01 10:00:00 2004")});
  Capture table;
  printTable(table.stream(), list);
  EXPECT_NE(table.text().find("\n     1  2004-03-01  60.0    60      D         (no name)\n"),
            std::string::npos)
      << table.text();
  Capture chart;
  writeSvgChart(chart.stream(), list);
  EXPECT_NE(chart.text().find(">(no name)</text>"), std::string::npos);
  Capture csv;
  writeCsv(csv.stream(), list);
  EXPECT_NE(csv.text().find("\n\"  \",2004-03-01T09:00:00,"), std::string::npos) << csv.text();
  EXPECT_EQ(csv.text().find("(no name)"), std::string::npos);
  // A parent's chart of the one learner is titled by the label as well.
  Capture one;
  // With a single learner the chart title names that learner and the one day ("on ...") instead of
  // a count of learners and a date range.
  writeSvgChart(one.stream(), listOf({roundOf("", 6, "Mon Mar 01 09:00:00 2004")}));
  EXPECT_NE(one.text().find("<title>Percent right per round: (no name), on 2004-03-01</title>"),
            std::string::npos);
}

// A given title has <, >, & and " escaped. It is put before the default title with ". " and
// appears the same in <title> and in the 16-size heading text.
TEST(LearnerLabel, TheTitleNamesTheChartEscaped) {
  const RoundList list = listOf({roundOf("Ann", 6, "Mon Mar 01 09:00:00 2004") +
                                 roundOf("Bo", 7, "Tue Mar 02 10:00:00 2004")});
  Capture chart;
  writeSvgChart(chart.stream(), list, "Class 5b, <autumn> & \"term\"");
  const std::string title =
      "Class 5b, &lt;autumn&gt; &amp; &quot;term&quot;. Percent right per round: 2 learners, "
      "2004-03-01 to 2004-03-02";
  EXPECT_NE(chart.text().find("<title>" + title + "</title>"), std::string::npos) << chart.text();
  EXPECT_NE(chart.text().find(" font-size=\"16\">" + title + "</text>"), std::string::npos);
  Capture untitled;
  writeSvgChart(untitled.stream(), list);
  EXPECT_NE(untitled.text().find(
                "<title>Percent right per round: 2 learners, 2004-03-01 to 2004-03-02</title>"),
            std::string::npos);
}

// RecordsFilesTest supplies the folder, records and runProgressOn used by these tests.
class TitleOptionTest : public RecordsFilesTest {};

TEST_F(TitleOptionTest, TitleNamesTheReportAndTheChartInEitherSpelling) {
  const std::string file = records("r.txt", roundOf("Ann", 6, "Mon Mar 01 09:00:00 2004"));
  const std::string report = folder.file("r.html");
  const std::string chart = folder.file("c.svg");
  // The separate-word and "=" spellings, given in different orders, must both keep the
  // comma-holding title whole in the report heading and the chart title.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--title", "Class 5b, autumn term", "--html", report, "--svg",
                                 chart, file},
        std::vector<std::string>{"--html=" + report, "--svg=" + chart,
                                 "--title=Class 5b, autumn term", file}}) {
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readFile(report).find("<h1>Class 5b, autumn term</h1>"), std::string::npos);
    EXPECT_NE(readFile(chart).find("<title>Class 5b, autumn term. Percent right"),
              std::string::npos);
  }
  // The same report path is written again, so finding "Class report" proves this untitled run
  // replaced the titled heading.
  const ProgressRun untitled = runProgressOn({"--html", report, file});
  EXPECT_NE(readFile(report).find("<h1>Class report</h1>"), std::string::npos);
  EXPECT_EQ(untitled.status, 0);
}

// The heading keeps the whole title, as does the chart's <title>. The visible 16-size line is cut
// to 31 characters ("Klasse 5b " and 21 x's) plus an ellipsis, dropping the wide-character end.
TEST_F(TitleOptionTest, ALongTitleIsWholeInTheReportAndShortenedOnlyWhereTheChartShowsIt) {
  const std::string file = records("r.txt", roundOf(" ", 6, "Mon Mar 01 09:00:00 2004") +
                                                roundOf(" ", 8, "Tue Mar 02 09:00:00 2004"));
  const std::string title = "Klasse 5b " + std::string(60, 'x') + " 王小明";
  const std::string report = folder.file("r.html");
  const std::string chart = folder.file("c.svg");
  const ProgressRun run = runProgressOn({"--title", title, "--html", report, "--svg", chart, file});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string html = readFile(report);
  EXPECT_NE(html.find("<h1>" + title + "</h1>"), std::string::npos);
  // The one learner, without a name, is labelled in the rows, the panel and the images' names.
  EXPECT_NE(html.find("<th scope=\"row\">(no name)</th><td>2</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<figcaption>(no name)</figcaption>"), std::string::npos);
  EXPECT_NE(html.find("role=\"img\" aria-label=\"(no name): 2 rounds, mean 70%, rising\""),
            std::string::npos);
  const std::string svg = readFile(chart);
  EXPECT_NE(svg.find("<title>" + title +
                     ". Percent right per round: (no name), 2004-03-01 to 2004-03-02</title>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find(" font-size=\"16\">Klasse 5b xxxxxxxxxxxxxxxxxxxxx\u2026. Percent right per "
                     "round: (no name), 2004-03-01 to 2004-03-02</text>"),
            std::string::npos)
      << svg;
}

// The 32-character name stays whole inside the isolates in <title>. The heading cuts it to 18
// characters plus an ellipsis, and the ellipsis stays inside the closing isolate.
TEST(LearnerLabel, AParentsChartShortensTheOneNameInItsHeadingAsTheClassChartDoes) {
  const std::string name = "Abcdefghij" + std::string(20, 'k') + " \u738B";
  Capture chart;
  writeSvgChart(chart.stream(), listOf({roundOf(name, 6, "Mon Mar 01 09:00:00 2004")}));
  EXPECT_NE(chart.text().find("<title>Percent right per round: \u2068" + name + "\u2069, on"),
            std::string::npos)
      << chart.text();
  EXPECT_NE(chart.text().find(" font-size=\"16\">Percent right per round: "
                              "\u2068Abcdefghijkkkkkkkk\u2026\u2069, on 2004-03-01</text>"),
            std::string::npos)
      << chart.text();
}

// A CR or LF anywhere in the title gives status 2. The report written beforehand is left
// untouched, so the refusal comes before any output.
TEST_F(TitleOptionTest, ATitleOfMoreThanOneLineIsRefusedAndNothingWritten) {
  const std::string file = records("r.txt", roundOf("Ann", 6, "Mon Mar 01 09:00:00 2004"));
  const std::string report = folder.file("r.html");
  writeFile(report, "last week's report");
  for (const char* title : {"Class 5b\n", "Class\r\n5b", "\nClass 5b", "Class 5b\r"}) {
    const ProgressRun run = runProgressOn({"--title", title, "--html", report, file});
    EXPECT_EQ(run.status, 2) << title;
    EXPECT_EQ(run.err.rfind("velkor-progress: --title takes one line, not '", 0), 0u) << run.err;
    EXPECT_EQ(readFile(report), "last week's report");
  }
  // The "=" spelling is refused too, and the quoted title shows the LF as \x0A, the same escape
  // names get.
  const ProgressRun run = runProgressOn({"--title=Class 5b\n", file});
  EXPECT_EQ(run.err.rfind("velkor-progress: --title takes one line, not 'Class 5b\\x0A'\n", 0), 0u)
      << run.err;
  // A tab or another control character is shown as a name's is, not refused.
  const std::string tabbed = folder.file("t.html");
  // A tab is accepted and written as \x09 in the heading.
  EXPECT_EQ(runProgressOn({"--title", "5b\tautumn", "--html", tabbed, file}).status, 0);
  EXPECT_NE(readFile(tabbed).find("<h1>5b\\x09autumn</h1>"), std::string::npos);
}

// "--title" as the last argument with no value, and "--title=" with an empty value, both give
// status 2 and an error followed by usage, with nothing on standard output.
TEST_F(TitleOptionTest, ATitleWithoutTextIsRefused) {
  const std::string file = records("r.txt", roundOf("Ann", 6, "Mon Mar 01 09:00:00 2004"));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{file, "--title"}, std::vector<std::string>{"--title=", file}}) {
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 2) << arguments[0];
    EXPECT_EQ(run.err.rfind("velkor-progress: --title needs a text\nUsage:", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // --help lists the option with its one-line description.
  const ProgressRun usage = runProgressOn({"--help"});
  EXPECT_NE(usage.out.find("\n  --title TEXT  name the class in the chart and the report"),
            std::string::npos);
}

}  // namespace
