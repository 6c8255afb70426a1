// The three outputs of velkor-progress: the table, the CSV rows and the SVG chart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fakes.h"
#include "progress/display_text.h"
#include "progress/learner_progress.h"
#include "progress_fixtures.h"
#include "support/capture.h"
#include "support/host.h"

namespace {

// A learner's rounds with these percents, a day apart from 2004-03-01.
// With `shuffled`, the rounds come in another order than they ended, as from several files.
LearnerProgress learnerWith(const std::vector<int>& percents, bool shuffled = false) {
  LearnerProgress learner;
  // One record is reused for every round; only its percent and end time are set on each pass, so
  // every other field stays as a default RoundRecord leaves it.
  RoundRecord round;
  for (std::size_t n = 0; n < percents.size(); ++n) {
    // With three percents the rounds are added as indexes 3 % 3 = 0, 14 % 3 = 2, then 25 % 3 = 1;
    // the step visits each index once as long as the size shares no factor with 11.
    const std::size_t i = shuffled ? (n * 11 + 3) % percents.size() : n;  // 11 is prime to sizes
    round.percent = percents[i];
    // The end time comes from i, not n, so round i always ends i days after the start whatever
    // order it is added in, and passing i as the sequence ties that order to the end time.
    round.ended.key = static_cast<std::int64_t>(i) * 86400;
    learner.add(round, RoundOrder{round.ended.key, i});
  }
  return learner;
}

// The cases fit a count of the smaller of five and half the rounds, rounded down, at each end: 7
// rounds compare 10, 20, 30 (mean 20) with 50, 60, 70 (mean 60) for +40, and 12 rounds compare a
// mean of 80 with one of 14 for -66. Fewer than two rounds give no trend.
TEST(LearnerProgress, TrendComparesTheLastRoundsWithTheFirst) {
  struct Case {
    std::vector<int> percents;
    bool shown;
    double points;
  };
  const std::vector<Case> cases = {
      {{}, false, 0},
      {{50}, false, 0},
      {{20, 100}, true, 80},                     // one round at each end
      {{100, 20, 50}, true, -50},                // the middle one is left out
      {{10, 20, 30, 40, 50, 60, 70}, true, 40},  // three at each end
      {{0, 0, 0, 0, 0, 100, 100, 100, 100, 100}, true, 100},
      {{0, 0, 0, 0, 0, 90, 90, 90, 100, 100, 100, 100, 100}, true, 100},
      {{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 10}, true, -66},
      {{50, 50, 50}, true, 0},
  };
  for (const Case& c : cases) {
    // Each case runs both in order and shuffled, so the trend must come from the end times and not
    // from the order add was called in.
    for (const bool shuffled : {false, true}) {
      // -999 is no case's expected value, so points left untouched by trend would fail the check.
      double points = -999;
      const LearnerProgress learner = learnerWith(c.percents, shuffled);
      EXPECT_EQ(learner.trend(points), c.shown) << c.percents.size();
      if (c.shown) {
        EXPECT_DOUBLE_EQ(points, c.points) << c.percents.size() << (shuffled ? " shuffled" : "");
      }
      // Whatever the order of adding, the first and last ends are the smallest and largest keys, 0
      // and (size - 1) days.
      if (!c.percents.empty()) {
        EXPECT_EQ(learner.lastEnded().key,
                  static_cast<std::int64_t>(c.percents.size() - 1) * 86400);
        EXPECT_EQ(learner.firstEnded().key, 0);
      }
    }
  }
}

// Ann's rounds score 5, 9 and 8 of 10: mean (50 + 90 + 80) / 3 = 73.3, best 90, last grade from
// 80, and a trend of 80 - 50 = +30 with one round at each end. The control bytes in Bo's name are
// printed as an escape, and rows come in name order.
TEST(ProgressTable, OneAlignedRowPerLearnerByName) {
  const ReadBack read = readRecords(roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004") +
                                    roundOf("Bo, \x1b[31m", 10, "Tue Mar 02 10:00:00 2004") +
                                    roundOf("Ann", 9, "Wed Mar 03 11:00:00 2004") +
                                    roundOf("Ann", 8, "Thu Mar 04 12:00:00 2004"));
  ProgressTable table;
  std::uint64_t sequence = 0;
  // Every round gets key 0 and a rising sequence, so only the sequence sets them apart.
  for (const RoundRecord& round : read.rounds) table.add(round, RoundOrder{0, sequence++});
  Capture out;
  table.print(out.stream());
  EXPECT_EQ(out.text(),
            "rounds       first        last  mean %  best %  best rating  mean secs  last grade"
            "  trend  learner\n"
            "     3  2004-03-01  2004-03-04    73.3      90           18       45.0           B"
            "  +30.0  Ann\n"
            "     1  2004-03-02  2004-03-02   100.0     100           22       45.0          A+"
            "         Bo, \\x1B[31m\n");
  EXPECT_EQ(table.rounds(), 4u);
  // From Mon 09:15:45 to Thu 12:00:00 is 3 days, 2 hours, 44 minutes and 15 seconds.
  EXPECT_EQ(table.latestKey() - table.earliestKey(), 3 * 86400 + 2 * 3600 + 44 * 60 + 15);
}

// 7919 shares no factor with 1000, so i * 7919 % 1000 runs through every number from 0 to 999 once
// per pass in a scrambled order; three passes give each learner 3 rounds, the best at 20 percent.
TEST(ProgressTable, FindsEachOfManyLearners) {
  ProgressTable table;
  RoundRecord round;
  std::uint64_t sequence = 0;
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < 1000; ++i) {
      round.learner = "learner " + std::to_string(i * 7919 % 1000);
      round.percent = pass * 10;
      table.add(round, RoundOrder{0, sequence++});
    }
  }
  ASSERT_EQ(table.learners().size(), 1000u);
  for (int i = 0; i < 1000; ++i) {
    const auto found = table.learners().find("learner " + std::to_string(i));
    ASSERT_NE(found, table.learners().end()) << i;
    EXPECT_EQ(found->second.rounds(), 3u);
    EXPECT_EQ(found->second.bestPercent(), 20);
  }
  // Neither a number beyond the range nor an empty name was ever added.
  EXPECT_EQ(table.learners().count("learner 1000"), 0u);
  EXPECT_EQ(table.learners().count(""), 0u);
}

// Invalid UTF-8, control characters and code points such as surrogates, overlong forms and U+FFFE
// become \xHH with upper-case hex, one escape per byte, while valid text passes unchanged.
TEST(DisplayText, NamesOfAnyBytesBecomePrintableUtf8) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann", "Ann"},
      {"Zo\xC3\xAB \xE6\x9D\x8E", "Zo\xC3\xAB \xE6\x9D\x8E"},  // kept: valid UTF-8
      {std::string("a\0b\tc\r\x7f", 7), "a\\x00b\\x09c\\x0D\\x7F"},
      {"\xC2\x9B"
       "1m",
       "\\xC2\\x9B1m"},                     // a C1 control character
      {"\xff\xC3", "\\xFF\\xC3"},           // not UTF-8; cut short
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {"\xC0\xAF", "\\xC0\\xAF"},           // an overlong form
      {"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},  // U+FFFE, not allowed in XML
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(printableText(name), shown) << shown;
  // The three-byte character counts as two columns and the others one each, 4 + 2 = 6;
  // leadingColumns stops before a character that would pass column 3, so only "ab" fits.
  EXPECT_EQ(displayWidth("Zo\xC3\xAB \xE6\x9D\x8E"), 6u);
  EXPECT_EQ(leadingColumns("ab\xE6\x9D\x8E"
                           "c",
                           3),
            "ab");
}

// A field is quoted when it holds a comma, a quote, CR or LF, or starts or ends with a blank, and
// quotes inside are doubled; an empty name stays an empty field and a colon needs no quotes.
TEST(DisplayText, CsvFieldsQuotedAsRfc4180) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann", "Ann"},
      {"Lee, Jr.", "\"Lee, Jr.\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {" Ann", "\" Ann\""},
      {"Ann ", "\"Ann \""},
      {"a\r\nb", "\"a\r\nb\""},
      {"a\rb", "\"a\rb\""},
      {"", ""},
      {"a:b", "a:b"},
  };
  for (const auto& [name, field] : cases) EXPECT_EQ(csvField(name), field) << name;
}

// Rows come in end-time order across both files: Bo's round keeps the default end of 2004-03-01
// and comes first though it is in the second file, and the three rounds ending at 23:02:40 keep
// file order, then order within the file. An elapsed time of 1e+06 is written as 1000000 and a
// negative one is kept.
TEST(ProgressCsv, OneRowPerRoundInTheOrderTheyEnded) {
  ScratchFolder folder;
  BlockLines late;
  late.name = "Lee, \"the\" 2nd";
  late.ending = "Fri Mar 12 23:02:40 2004";
  late.elapsed = "1e+06";
  late.results = "5 right out of 10, grade 50% / F";
  late.rating = "0";
  BlockLines early;
  early.name = " Bo";
  early.elapsed = "-40";
  early.rating = "1000";
  writeFile(folder.file("one.txt"), block(late) + roundOf("Ann", 7, "Fri Mar 12 23:02:40 2004"));
  writeFile(folder.file("two.txt"), block(early) + roundOf("Cy", 0, "Fri Mar 12 23:02:40 2004"));
  const ProgressRun run = runProgressOn({"--csv", folder.file("one.txt"), folder.file("two.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "learner,ended,elapsed_seconds,score,percent,grade,performance\n"
            "\" Bo\",2004-03-01T09:15:45,-40,10,100,A+,1000\n"
            "\"Lee, \"\"the\"\" 2nd\",2004-03-12T23:02:40,1000000,5,50,F,0\n"
            "Ann,2004-03-12T23:02:40,45,7,70,C,10\n"
            "Cy,2004-03-12T23:02:40,45,0,0,F,0\n");
}

TEST(ProgressCsv, MergesFilesInTheOrderTheRoundsEndedAndKeepsEachFilesOrder) {
  ScratchFolder folder;
  writeFile(folder.file("a.txt"), roundOf("a1", 1, "Mon Mar 01 10:00:00 2004") +
                                      roundOf("a2", 1, "Mon Mar 01 10:00:05 2004") +
                                      roundOf("a3", 1, "Mon Mar 01 10:00:05 2004") +
                                      roundOf("a4", 1, "Mon Mar 01 09:00:00 2004"));  // set back
  writeFile(folder.file("b.txt"), roundOf("b1", 1, "Mon Mar 01 09:59:59 2004") +
                                      roundOf("b2", 1, "Mon Mar 01 10:00:05 2004") +
                                      roundOf("b3", 1, "Tue Mar 02 08:00:00 2004"));
  const ProgressRun run = runProgressOn({"--csv", folder.file("a.txt"), folder.file("b.txt")});
  std::vector<std::string> order;
  // Each pass steps to just after the next line feed and keeps the row's first two characters, the
  // learner's name; starting after the first line feed skips the header.
  for (std::size_t at = run.out.find('\n') + 1; at < run.out.size();
       at = run.out.find('\n', at) + 1) {
    order.push_back(run.out.substr(at, 2));
  }
  // The expected order is a merge that takes the earlier of the two files' next rounds: b1 at
  // 09:59:59 before a1, a2 and a3 before b2 on the tie at 10:00:05, then a4, set back to 09:00:00,
  // still before b2 because rounds within one file keep their order.
  EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "a2", "a3", "a4", "b2", "b3"}));
}

// How often `what` occurs in `text` from `from` on.
std::size_t occurrences(const std::string& text, const std::string& what, std::size_t from = 0) {
  // Matches are counted without overlap: "aa" occurs once in "aaa", since the search resumes after
  // each match.
  std::size_t count = 0;
  for (std::size_t at = from; (at = text.find(what, at)) != std::string::npos; at += what.size()) {
    ++count;
  }
  return count;
}

// True if xmllint finds `path` a well-formed XML document; the tests need xmllint installed.
bool wellFormedXml(const std::string& path) {
  // xmllint is a program of the Linux machine that builds and tests; tests running on Windows
  // cannot start it and leave this check to the Linux run.
  if (ON_WINDOWS) return true;
  return runProgram({"xmllint", "--noout", path}) == 0;
}

TEST(ProgressSvg, AValidChartWithMarksALineAndAColourPerLearnerAndTheTableToo) {
  ScratchFolder folder;
  std::string records;
  const char* const DAYS[] = {"Mon Mar 01", "Wed Mar 03", "Fri Mar 05"};
  for (int day = 0; day < 3; ++day) {
    records += roundOf("Ann", 4 + day, std::string(DAYS[day]) + " 09:00:00 2004");
    records +=
        roundOf("<Bo> & \"Cy\" \x01\xff", 9 - day, std::string(DAYS[day]) + " 10:00:00 2004");
  }
  writeFile(folder.file("records.txt"), records);
  const std::string chart = folder.file("chart.svg");
  const ProgressRun run = runProgressOn({"--svg", chart, folder.file("records.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("  Ann\n"), std::string::npos);  // the table as well
  const std::string svg = readFile(chart);
  EXPECT_TRUE(wellFormedXml(chart)) << svg;
  // The markup characters become entities, and the control byte and the invalid byte become
  // escapes.
  EXPECT_NE(svg.find("&lt;Bo&gt; &amp; &quot;Cy&quot; \\x01\\xFF"), std::string::npos);
  EXPECT_NE(svg.find(">2004-03-02<"), std::string::npos);  // dates on the time axis
  EXPECT_NE(svg.find(">100%<"), std::string::npos);        // and percents on the other
  for (const char* colour : {".c0{stroke:#1f77b4", ".c1{stroke:#ff7f0e"}) {
    EXPECT_NE(svg.find(colour), std::string::npos) << colour;
  }
  // For each learner three dots, one a round, and a line through them.
  for (const char* learner : {"c0", "c1"}) {
    // A learner's dots are one path element; counting "h0" only inside its opening tag, up to the
    // first '>', gives one per round.
    const std::size_t dots = svg.find(std::string("<path class=\"d ") + learner + "\" d=\"");
    ASSERT_NE(dots, std::string::npos) << learner;
    EXPECT_EQ(occurrences(svg.substr(dots, svg.find('>', dots) - dots), "h0"), 3u) << learner;
    // One line per learner: the line path of each colour class occurs exactly once.
    EXPECT_EQ(occurrences(svg, std::string("<path class=\"j ") + learner + "\""), 1u) << learner;
  }
}

// Thirty learners need colours beyond a fixed list, given as hsl(); with every round at one
// instant the time axis shows the time of day with its date, and the 200 extra bytes in learner
// 7's name are cut with an ellipsis so the legend stays within the 960-wide chart.
TEST(ProgressSvg, ManyLearnersAndOneInstantStillMakeAValidChart) {
  ScratchFolder folder;
  std::string records;
  for (int i = 0; i < 30; ++i) {
    records += roundOf("learner " + std::to_string(i) + std::string(i == 7 ? 200 : 0, 'x'), i % 11,
                       "Mon Mar 01 09:00:00 2004");
  }
  writeFile(folder.file("records.txt"), records);
  const std::string chart = folder.file("chart.svg");
  const ProgressRun run = runProgressOn({"--svg=" + chart, folder.file("records.txt")});
  EXPECT_EQ(run.status, 0);
  const std::string svg = readFile(chart);
  EXPECT_TRUE(wellFormedXml(chart)) << svg;
  EXPECT_NE(svg.find(".c29{stroke:hsl("), std::string::npos);
  EXPECT_NE(svg.find(">09:00:00<"), std::string::npos);  // the time of day, and its date
  EXPECT_NE(svg.find(">2004-03-01</tspan>"), std::string::npos);
  EXPECT_NE(svg.find("\xE2\x80\xA6</text>"), std::string::npos);  // the long name is cut short
  EXPECT_NE(svg.find("width=\"960\""), std::string::npos);        // and the legend fits the width
}

}  // namespace
