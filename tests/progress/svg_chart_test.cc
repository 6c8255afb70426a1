// The chart as an SVG document: where a known round is drawn, a panel per learner on an A4 page,
// how large the document grows, and well-formed XML whatever the names.
#include "progress/svg_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "progress/output_file.h"
#include "progress_fixtures.h"
#include "support/capture.h"
#include "support/host.h"

namespace {

std::string chartOf(const RoundList& list) {
  Capture out;
  writeSvgChart(out.stream(), list);
  return out.text();
}

TEST(SvgChart, ARoundIsDrawnWhereItsTimeAndPercentAre) {
  // One round at 50%: in the middle of the plot, 876 pixels from x = 64, on the middle of its
  // column of pixels; and halfway between 100% at y = 68 and 0% at y = 360 (a plot of 300 from
  // y = 64, 4 in from each edge).
  const std::string svg = chartOf(listOf({roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004")}));
  EXPECT_NE(svg.find("<circle cx=\"502.5\" cy=\"214\" r=\"3.5\"><title>2004-03-01 09:15: 50% (F)"
                     "</title></circle>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + std::string(OUTPUT_MARK), 0),
            0u);
  EXPECT_NE(svg.find("<title>Percent right per round: \u2068Ann\u2069, on 2004-03-01</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">2004-03-01</text>"), std::string::npos);  // the date under the time
  // The key and the notes under the plots.
  EXPECT_NE(svg.find("<text x=\"180\" y=\"50\">mean of the last five rounds</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">A dot is a round; rounds that land on the same spot are one dot (hover for "
                     "details).</text>\n<text x=\"8\" y=\"433\" font-size=\"11\" fill=\"#444\">The "
                     "line is the mean of the last five rounds, broken after more than two weeks "
                     "without practice.</text>\n</svg>\n"),
            std::string::npos)
      << svg;

  // 100% at the top, 0% at the bottom; a minute apart, 30 seconds in from either end of the axis,
  // over 876 pixels.
  const std::string ends = chartOf(listOf({roundOf("Ann", 10, "Mon Mar 01 09:15:00 2004") +
                                           roundOf("Ann", 0, "Mon Mar 01 09:16:00 2004")}));
  EXPECT_NE(
      ends.find("<circle cx=\"283.5\" cy=\"68\" r=\"3.5\"><title>2004-03-01 09:15: 100% (A+)"),
      std::string::npos)
      << ends;
  EXPECT_NE(ends.find("<circle cx=\"721.5\" cy=\"360\" r=\"3.5\"><title>2004-03-01 09:16: 0% (F)"),
            std::string::npos)
      << ends;

  // Rounds that land together are one dot that says so.
  const std::string two = chartOf(listOf({roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004") +
                                          roundOf("Ann", 5, "Mon Mar 01 09:15:46 2004") +
                                          roundOf("Ann", 7, "Wed Mar 31 09:15:46 2004")}));
  EXPECT_NE(two.find("<title>2 rounds, 2004-03-01 09:15 to 09:15: 50% (F)</title>"),
            std::string::npos)
      << two;

  // The grade is the one recorded, as in the table, also where an older grade table gave it.
  std::string older = roundOf("Ann", 9, "Mon Mar 01 09:15:45 2004");
  const std::size_t grade = older.find("90% / A\n");
  ASSERT_NE(grade, std::string::npos) << older;
  older.replace(grade, 8, "90% / B\n");
  EXPECT_NE(chartOf(listOf({older})).find(": 90% (B)</title>"), std::string::npos);
}

// A right-to-left name between U+2068 and U+2069, in the title of one learner's chart, where the
// dates follow it, and beside the panels of several.
TEST(SvgChart, RightToLeftNamesAreIsolated) {
  const std::string ahmad = "\xD8\xA3\xD8\xAD\xD9\x85\xD8\xAF";  // أحمد
  const std::string round = roundOf(ahmad, 9, "Wed Mar 10 09:00:00 2004");
  EXPECT_NE(chartOf(listOf({round}))
                .find(">Percent right per round: \u2068" + ahmad + "\u2069, on 2004-03-10</text>"),
            std::string::npos);
  EXPECT_NE(chartOf(listOf({round + roundOf("Ann", 9, "Wed Mar 10 10:00:00 2004")}))
                .find(">\u2068" + ahmad + "\u2069</text>"),
            std::string::npos);
}

TEST(SvgChart, APanelPerLearnerAndAClassOf30FitsAnA4Page) {
  std::string records;
  for (int learner = 0; learner < 30; ++learner) {
    for (int day = 1; day <= 28; ++day) {
      records +=
          roundOf("Learner " + std::to_string(learner) + (learner == 7 ? std::string(40, 'x') : ""),
                  (learner + day) % 11,
                  (day < 10 ? "Mon Feb 0" : "Mon Feb ") + std::to_string(day) + " 10:00:00 2004");
    }
  }
  const std::string svg = chartOf(listOf({records}));
  std::smatch size;
  ASSERT_TRUE(std::regex_search(svg, size, std::regex("width=\"190mm\" height=\"([0-9.]+)mm\"")));
  EXPECT_LE(std::stod(size[1]), 277.0);  // an A4 page within margins of 10 mm
  std::size_t panels = 0;
  for (std::size_t at = 0; (at = svg.find("<rect fill=\"none\"", at)) != std::string::npos; ++at) {
    ++panels;
  }
  EXPECT_EQ(panels, 30u);
  EXPECT_NE(svg.find(">\u2068Learner 7xxxxxxxxx\u2026\u2069</text>"),
            std::string::npos);  // cut in the text
  // Only colours every renderer knows, and nothing clipped.
  for (const std::string& colour : {std::string("fill=\""), std::string("stroke=\"")}) {
    for (std::size_t at = 0; (at = svg.find(colour, at)) != std::string::npos; ++at) {
      const std::string value =
          svg.substr(at + colour.size(), svg.find('"', at + colour.size()) - at - colour.size());
      EXPECT_TRUE(std::regex_match(value, std::regex("#[0-9a-fA-F]{3}|#[0-9a-fA-F]{6}|none")))
          << value;
    }
  }
  EXPECT_EQ(svg.find("clip"), std::string::npos);
  EXPECT_EQ(svg.find("hsl("), std::string::npos);
}

TEST(SvgChart, StaysSmallForAHugeLog) {
  // 25 learners taking turns, a round every 17 seconds of a school day, as many rounds as a log
  // of 200 MB holds.
  RoundList list;
  for (int i = 0; i < 25; ++i) list.learners.push_back(Learner{"Learner " + std::to_string(i), {}});
  constexpr std::int64_t HOUR = 3600;
  constexpr std::int64_t DAY_LENGTH = 24 * HOUR;
  std::int64_t key = daysFromCivil(2004, 3, 1).time_since_epoch().count() * DAY_LENGTH + 8 * HOUR;
  std::uint32_t random = 7;
  for (std::uint32_t round = 0; round < 480000; ++round) {
    key += 17;
    if (key % DAY_LENGTH >= 17 * HOUR) key += 15 * HOUR;
    random = random * 1103515245 + 12345;
    const int percent =
        std::clamp(static_cast<int>(round / 8000) + static_cast<int>(random >> 16) % 41, 0, 100) /
        10 * 10;
    list.rounds.push_back(Round{WallTime{std::chrono::seconds{key}}, std::chrono::seconds{45},
                                round % 25, percent / 10, 0, static_cast<std::uint8_t>(percent),
                                Grade::F});
  }
  EXPECT_LT(chartOf(list).size(), 600u * 1000);
}

// True if xmllint finds `path` a well-formed XML document; the tests need xmllint installed.
bool wellFormedXml(const std::string& path) {
  // xmllint is a program of the Linux machine that builds and tests; tests running on Windows
  // cannot start it and leave this check to the Linux run.
  if (ON_WINDOWS) return true;
  return runProgram({"xmllint", "--noout", path}) == 0;
}

TEST(SvgChart, AValidDocumentWhateverTheNames) {
  ScratchFolder folder;
  std::string records;
  for (int day = 0; day < 3; ++day) {
    const std::string date = std::string("Mon Mar 0") + std::to_string(1 + 2 * day);
    records += roundOf("Ann", 4 + day, date + " 09:00:00 2004");
    records += roundOf("<Bo> & \"Cy\" \x01\xff", 9 - day, date + " 10:00:00 2004");
  }
  writeFile(folder.file("chart.svg"), chartOf(listOf({records})));
  EXPECT_TRUE(wellFormedXml(folder.file("chart.svg"))) << readFile(folder.file("chart.svg"));
  EXPECT_NE(readFile(folder.file("chart.svg"))
                .find(">\u2068&lt;Bo&gt; &amp; &quot;Cy&quot; \\x01\\x\u2026\u2069<"),
            std::string::npos);
}

}  // namespace
