// A school's worth of learners: the chart is refused and the report keeps its table alone above
// MOST_LEARNERS_DRAWN learners, and both draw every learner at that number.
#include "progress/many_learners.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "progress/class_report.h"
#include "progress_fixtures.h"
#include "records/times.h"
#include "support/capture.h"

namespace {

// Two rounds each of `learners` learners, "Pupil 1" and on, over two days.
std::string schoolRecords(std::size_t learners) {
  // The first-day score is i % 11, so scores cycle 0 to 10 across pupils while the second day is
  // always 7. Pupil 99 gets 0, giving the 35.0 mean and +70.0 trend expected in its row.
  std::string records;
  for (std::size_t i = 1; i <= learners; ++i) {
    const std::string name = "Pupil " + std::to_string(i);
    records += roundOf(name, static_cast<int>(i % 11), "Mon Mar 01 09:15:45 2004") +
               roundOf(name, 7, "Tue Mar 02 10:00:00 2004");
  }
  return records;
}

// The fixed clock makes the second day read "yesterday" in the table.
std::string schoolReport(std::size_t learners) {
  Capture out;
  writeClassReport(out.stream(), listOf({schoolRecords(learners)}),
                   WallTime{std::chrono::seconds{1078300800}});  // 2004-03-03
  return out.text();
}

// Each search starts one byte after the last match, so overlapping matches are counted too.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// At 100 learners each gets a panel and a sparkline, and every svg is closed where it should be.
// At 101 no svg is written at all: the table loses its "Rounds over time" column and keeps 9
// column headings, and a note stands before it.
TEST(SchoolReport, PanelsAndSparklinesUpToAHundredLearnersTheTableAloneAbove) {
  const std::string hundred = schoolReport(100);
  EXPECT_EQ(occurrences(hundred, "<figure>"), 100U);
  EXPECT_EQ(occurrences(hundred, "<svg width=\"100\" height=\"20\""), 100U);  // the sparklines
  EXPECT_EQ(occurrences(hundred, "</svg></td>"), 100U);                       // each one closed
  EXPECT_EQ(occurrences(hundred, "</svg></figure>"), 100U);                   // as each panel is
  EXPECT_NE(hundred.find("<th scope=\"col\">Rounds over time</th>"), std::string::npos);
  EXPECT_EQ(hundred.find("are not drawn"), std::string::npos);

  const std::string more = schoolReport(101);
  EXPECT_EQ(occurrences(more, "<tr><th scope=\"row\">"), 101U);
  EXPECT_EQ(occurrences(more, "<svg"), 0U);
  EXPECT_EQ(occurrences(more, "<th scope=\"col\">"), 9U);
  EXPECT_NE(
      more.find("<tr><th scope=\"row\"><bdi>Pupil 99</bdi></th><td>2</td><td>2</td><td>2.0</td>"
                "<td class=\"when\">2004-03-02, yesterday</td><td>35.0</td><td>70</td>"
                "<td>C</td><td>+70.0</td></tr>\n"),
      std::string::npos);
  // The advice stands before the table, where a phone shows it before a hundred rows.
  EXPECT_NE(more.find(" at 08:00.</p>\n<p>Each learner's rounds are not drawn: 101 learners are "
                      "more than 100 to draw: pick a class with --class or --learner.</p>\n"
                      "<div class=\"table\""),
            std::string::npos);
  EXPECT_NE(more.find("</table>\n</div>\n</main>\n</body>\n</html>\n"), std::string::npos);
  EXPECT_LT(schoolReport(150).size(), 100U * 1000);  // well under 2 MB
}

// The thousand-row report must still run whole from doctype to closing html tag.
TEST(SchoolReport, ARowForEachOfAThousandLearnersWrittenInPieces) {
  const std::string thousand = schoolReport(1000);  // some 600 KB
  EXPECT_EQ(occurrences(thousand, "<bdi>Pupil "), 1000U);
  EXPECT_EQ(occurrences(thousand, "<bdi>Pupil 999</bdi>"), 1U);
  EXPECT_EQ(thousand.compare(0, 16, "<!DOCTYPE html>\n"), 0);
  EXPECT_EQ(thousand.substr(thousand.size() - 8), "</html>\n");
}

class SchoolChartTest : public RecordsFilesTest {};

// At 100 learners the chart draws one panel rect each. At 101 the run stops with status 2, and
// neither the chart nor the report asked for beside it is written.
TEST_F(SchoolChartTest, AChartOfMoreThanAHundredLearnersIsRefused) {
  const std::string chart = folder.file("chart.svg");
  ProgressRun run = runProgressOn({"--svg", chart, records("100.txt", schoolRecords(100))});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(occurrences(readFile(chart), "<rect fill=\"none\""), 100U);  // a panel each

  // The first run's chart is removed so the later check shows that the refused run wrote no file.
  std::filesystem::remove(chart);
  const std::string report = folder.file("report.html");
  run = runProgressOn({"--html", report, "--svg", chart, records("101.txt", schoolRecords(101))});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "velkor-progress: will not draw the chart: 101 learners are more than 100 to draw: "
            "pick a class with --class or --learner\n");
  EXPECT_FALSE(std::filesystem::exists(chart));
  EXPECT_FALSE(std::filesystem::exists(report));
}

}  // namespace
