// Choosing learners through the command: a class list as teachers write it (--class), learners
// named on the command line (--learner), both together, their errors, pupils without rounds, what
// standard error says of those left out, and that nothing of anyone else is left in any output.
#include "progress/class_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "progress_fixtures.h"

namespace {

using ClassListCommandTest = RecordsFilesTest;

// Each row puts its learner at the same column as this heading's "learner", 46 bytes into the
// line; the sorting test below reads names from there.
constexpr const char* TABLE_HEADING = "rounds  last round  mean  best  grade  trend  learner\n";

// Every refused list must end with status 2, an empty standard output, one prefixed message on
// standard error and no HTML file. This shows the list is checked before any output is opened.
TEST_F(ClassListCommandTest, ListsThatCannotBeUsedAreRefusedBeforeAnythingIsWritten) {
  const std::string rounds = records("r.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string list = folder.file("5b.txt");
  // One refused run: the list's bytes, the options naming it, and the message expected after the
  // program's name.
  struct Case {
    std::string content;  // of the list; none for a missing file
    std::vector<std::string> arguments;
    // Everything after "velkor-progress: ", down to and including the line feed.
    std::string message;
  };
  // The line numbers in the messages count every line of the list as written, including comments
  // and blanks. Names are compared after trimming and without regard to case, so "  SAM " clashes
  // with the alias "Sam", and "ann" with "Ann" even without blanks around the bar. The first two
  // cases never open the list that is written.
  const std::vector<Case> cases = {
      {"",
       {"--class", folder.file("none.txt")},
       "cannot open the class list '" + folder.file("none.txt") + "': No such file or directory\n"},
      {"",
       {"--class", folder.path()},
       "cannot open the class list '" + folder.path() + "': Is a directory\n"},
      // Blank and comment lines count; CR LF and a byte order mark are no bytes of a name.
      {"\xEF\xBB\xBF# 5b\r\n\r\nZo\xEB\r\nAnn\r\n",
       {"--class", list},
       "the class list '" + list + "': line 3 is not UTF-8\n"},
      {"Ann\nCy\nZo\xC3\n",
       {"--class", list},
       "the class list '" + list + "': line 3 is not UTF-8\n"},
      {"Ann\nSamuel | Sam\n# Sam\n\n  SAM \n",
       {"--class", list},
       "the class list '" + list + "': lines 2 and 5 name one pupil, 'Sam' and 'SAM'\n"},
      {"Ann\nBo|ann\n",
       {"--class", list},
       "the class list '" + list + "': lines 1 and 2 name one pupil, 'Ann' and 'ann'\n"},
      {"Ann\nSamuel | Sam\n",
       {"--class", list, "--learner", "Samuel", "--learner=Bo"},
       "'Bo' is not on the class list '" + list + "'\n"},
  };
  // The one list file is rewritten for each case, so no case sees a list left behind by an earlier
  // one.
  for (const Case& c : cases) {
    writeFile(list, c.content);
    // --html comes first, so a list refused later on the command line still has to leave no report
    // behind.
    std::vector<std::string> arguments = {"--html", folder.file("r.html")};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.push_back(rounds);
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, "velkor-progress: " + c.message);
    EXPECT_FALSE(std::filesystem::exists(folder.file("r.html"))) << c.message;
  }
  // A pupil who writes a name two ways on one line is one pupil.
  writeFile(list, "Sam | sam | Samuel\n");
  // Aliases that repeat each other within one line are not a clash; only names on different lines
  // are.
  EXPECT_EQ(runProgressOn({"--class", list, rounds}).status, 0);

  // Options with no value, an empty value or a repeated --class are usage errors rather than list
  // errors. Their messages start with the option's own name and include the usage text. The last
  // argument labels each failure.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--class"}, {"--class="}, {"--class", list, "--class", list}, {rounds, "--learner"}}) {
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 2) << arguments.back();
    EXPECT_EQ(run.out, "") << arguments.back();
    EXPECT_EQ(run.err.rfind("velkor-progress: --", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Usage: velkor-progress"), std::string::npos) << run.err;
  }
}

// "#Bo" is a comment, so Bo is left out. "\tCarl\t" and the other padded lines are trimmed. "sam"
// and "SAMUEL" are both aliases of Samuel, so their rounds merge under the list's spelling, and
// his trend is +40.0, from 50 to 90.
TEST_F(ClassListCommandTest, OnlyThePupilsOfTheListAndThoseWithoutRoundsToo) {
  // As a Windows editor saves it: a byte order mark, CR LF, a comment, blank lines, aliases.
  const std::string list = records("5b.txt",
                                   "\xEF\xBB\xBF# Class 5b\r\n\r\nAnn\r\n  \r\nSamuel | "
                                   "Sam\r\n\tCarl\t\r\n#Bo\r\n  # room 4\r\nZoë\r\n");
  // Bo has rounds in both files, so "left out 3 rounds of 2 learners" counts across all input
  // files.
  const std::string a = records("a.txt", roundOf("Ann", 7, "Mon Mar 01 09:15:45 2004") +
                                             roundOf("Bo", 3, "Mon Mar 01 09:20:00 2004") +
                                             roundOf("sam", 5, "Tue Mar 02 10:00:00 2004"));
  const std::string b = records("b.txt", roundOf("Dee", 9, "Mon Mar 01 08:00:00 2004") +
                                             roundOf("SAMUEL", 9, "Wed Mar 03 10:00:00 2004") +
                                             roundOf("Bo", 4, "Wed Mar 03 11:00:00 2004"));
  // With no output option the table goes to standard output. Carl and Zoë get rows although no
  // file has their rounds.
  ProgressRun run = runProgressOn({"--class", list, a, b});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(TABLE_HEADING) +
                         "     1  2004-03-01  70.0    70      C         Ann\n"
                         "     0  no rounds yet                         Carl\n"
                         "     2  2004-03-03  70.0    90      A  +40.0  Samuel\n"
                         "     0  no rounds yet                         Zoë\n");
  // Merged spellings are reported before the left-out learners, and the left-out names come in
  // name order.
  EXPECT_EQ(
      run.err,
      "velkor-progress: counted 'SAMUEL' and 'sam' as one learner, 'Samuel'\n"
      "velkor-progress: left out 3 rounds of 2 learners not on the class list: 'Bo', 'Dee'\n");

  // The rounds' CSV has the rounds of the pupils, in the names of the list.
  run = runProgressOn({"--csv", "--class=" + list, a, b});
  EXPECT_EQ(run.status, 0);
  // The percent column is the score times ten in each of these rounds, e.g. 7 becomes 70.
  EXPECT_EQ(run.out,
            "learner,ended,elapsed_seconds,score,percent,grade,performance\n"
            "Ann,2004-03-01T09:15:45,45,7,70,C,10\n"
            "Samuel,2004-03-02T10:00:00,45,5,50,F,5\n"
            "Samuel,2004-03-03T10:00:00,45,9,90,A,18\n");

  // The report has a row for each, those without rounds marked, and panels of those with rounds.
  run = runProgressOn(
      {"--class", list, "--html", folder.file("r.html"), "--svg", folder.file("c.svg"), a, b});
  EXPECT_EQ(run.status, 0);
  const std::string html = readFile(folder.file("r.html"));
  // The learner count is 4 because it includes Carl and Zoë; the round count is only the 3 rounds
  // actually read.
  EXPECT_NE(html.find("<p>Rounds from 2004-03-01 to 2004-03-03: 4 learners, 3 rounds, 0 need "
                      "help."),
            std::string::npos);
  // A pupil without rounds gets a row marked idle, with every statistic cell left empty.
  EXPECT_NE(html.find("<tr class=\"idle\"><th scope=\"row\"><bdi>Carl</bdi></th><td>0</td><td>"
                      "</td><td></td><td class=\"when\"><strong>no rounds yet</strong></td><td>"
                      "</td><td></td><td></td><td></td><td></td></tr>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<th scope=\"row\"><bdi>Zoë</bdi></th><td>0</td>"), std::string::npos);
  // Only pupils with rounds get a figure in the report, so Samuel has one and Carl has none.
  EXPECT_EQ(html.find("<figcaption><bdi>Carl"), std::string::npos);
  EXPECT_NE(html.find("<figcaption><bdi>Samuel"), std::string::npos);
  const std::string svg = readFile(folder.file("c.svg"));
  // The chart title counts the same four learners as the report.
  EXPECT_NE(svg.find("<title>Percent right per round: 4 learners, 2004-03-01 to 2004-03-03"),
            std::string::npos);
  EXPECT_NE(svg.find(">\u2068Carl\u2069</text>"), std::string::npos);
  // The plots of Carl and Zoë, and theirs alone, say why they are empty.
  const std::size_t carl = svg.find(">no rounds yet</text>");
  const std::size_t zoe = svg.find(">no rounds yet</text>", carl + 1);
  // Each note comes after its own learner's name and before the next learner's plot, so the plots
  // follow the list's order.
  EXPECT_LT(svg.find(">\u2068Carl\u2069</text>"), carl);
  EXPECT_LT(carl, svg.find(">\u2068Samuel\u2069</text>"));
  EXPECT_LT(svg.find(">\u2068Zoë\u2069</text>"), zoe);
  EXPECT_NE(zoe, std::string::npos);
  // Exactly two plots are empty, so there is no third note.
  EXPECT_EQ(svg.find(">no rounds yet</text>", zoe + 1), std::string::npos);
}

// A class list that matches no rounds still gives status 0. The table lists every pupil, and the
// one foreign round is reported as left out.
TEST_F(ClassListCommandTest, AClassWithoutAnyRoundIsShownAndIsNoFailure) {
  const std::string list = records("5b.txt", "Carl\nZoë\n");
  const std::string others = records("o.txt", roundOf("Bo", 3, "Mon Mar 01 09:20:00 2004"));
  // An empty records file is a separate case from a file whose rounds all belong to others.
  const std::string empty = records("e.txt", "");
  const std::string rows = std::string(TABLE_HEADING) +
                           "     0  no rounds yet                         Carl\n"
                           "     0  no rounds yet                         Zoë\n";
  ProgressRun run = runProgressOn(
      {"--class", list, "--html", folder.file("r.html"), "--svg", folder.file("c.svg"), others});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, rows);
  EXPECT_EQ(run.err,
            "velkor-progress: left out 1 round of 1 learner not on the class list: 'Bo'\n");
  const std::string html = readFile(folder.file("r.html"));
  // With no rounds at all, the summary opens with "No rounds yet" in place of a date range.
  EXPECT_NE(html.find("<p>No rounds yet: 2 learners, 0 rounds, 0 need help."), std::string::npos)
      << html;
  // With no rounds there are no figures, and neither the panel section nor its heading is written.
  EXPECT_EQ(html.find("<figure"), std::string::npos);
  EXPECT_EQ(html.find("Each learner's rounds"), std::string::npos);  // no empty section
  const std::string svg = readFile(folder.file("c.svg"));
  EXPECT_NE(svg.find("<title>Percent right per round: 2 learners, no rounds yet</title>"),
            std::string::npos);
  // Counts every occurrence by searching again from one byte past the last match.
  std::size_t said = 0;
  for (std::size_t at = svg.find(">no rounds yet</text>"); at != std::string::npos;
       at = svg.find(">no rounds yet</text>", at + 1)) {
    ++said;
  }
  EXPECT_EQ(said, 2U);  // in each learner's plot

  // The empty file is reported on standard error, but the run still succeeds and prints the same
  // rows.
  run = runProgressOn({"--class", list, empty});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, rows);
  EXPECT_EQ(run.err, "velkor-progress: read no rounds from '" + empty + "': the file is empty\n");
}

// --since 2004-03-01 includes Ann's round at 00:00:00 that day but excludes her round on 02-29.
// Bo's only round is one second before the period, so he has none in it.
TEST_F(ClassListCommandTest, PupilsWithoutRoundsInThePeriodInEveryOutputAndOrder) {
  // Bo practised only before the period, Dee never; Cy is not on the list.
  const std::string list = records("5b.txt", "Dee\nBo\nAnn\n");
  const std::string rounds =
      records("r.txt", roundOf("Bo", 9, "Sat Feb 28 23:59:59 2004") +
                           roundOf("Cy", 2, "Sat Feb 28 12:00:00 2004") +
                           roundOf("Ann", 4, "Sun Feb 29 12:00:00 2004") +
                           roundOf("Ann", 6, "Mon Mar 01 00:00:00 2004", 600) +
                           roundOf("Cy", 3, "Mon Mar 01 10:00:00 2004") +
                           roundOf("Ann", 8, "Tue Mar 02 10:00:00 2004", 2400));
  const std::vector<std::string> chosen = {"--class", list, "--since", "2004-03-01", rounds};
  // The extra options go first and the shared ones are appended after them.
  const auto run = [&chosen](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), chosen.begin(), chosen.end());
    return runProgressOn(arguments);
  };
  // Ann's rounds in the period score 60 and 80, giving a mean of 70.0, a best of 80 and a trend of
  // +20.0.
  ProgressRun table = run({});
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.out, std::string(TABLE_HEADING) +
                           "     2  2004-03-02  70.0    80      B  +20.0  Ann\n"
                           "     0  no rounds yet                         Bo\n"
                           "     0  no rounds yet                         Dee\n");
  // Only the round of the period is left out.
  EXPECT_EQ(table.err,
            "velkor-progress: left out 1 round of 1 learner not on the class list: 'Cy'\n");

  // Pupils without rounds keep every statistic column empty and say "yes" only under
  // no_rounds_yet. Ann's 40 minutes is her 600 plus 2400 elapsed seconds.
  EXPECT_EQ(run({"--csv=learners"}).out,
            "learner,rounds,first,last,days_since_last,mean_percent,best_percent,last_grade,trend,"
            "minutes,rounds_per_week,needs_help,idle,no_rounds_yet\n"
            "Ann,2,2004-03-01,2004-03-02,-1,70.0,80,B,20.0,40,2.0,no,no,no\n"
            "Bo,0,,,,,,,,,,,,yes\n"
            "Dee,0,,,,,,,,,,,,yes\n");
  // Only Ann's two rounds in the period appear, each with its elapsed seconds as recorded.
  EXPECT_EQ(run({"--csv"}).out,
            "learner,ended,elapsed_seconds,score,percent,grade,performance\n"
            "Ann,2004-03-01T00:00:00,600,6,60,D,8\n"
            "Ann,2004-03-02T10:00:00,2400,8,80,B,14\n");
  // Without a figure: last, but first for the longest without practice; ties by name.
  for (const auto& [key, order] : std::vector<std::pair<std::string, std::string>>{
           {"mean", "Ann Bo Dee"}, {"trend", "Ann Bo Dee"}, {"last", "Bo Dee Ann"}}) {
    // Each run prints the table sorted by one key; the expected orders put pupils without rounds
    // after Ann for mean and trend, but before her for last.
    const std::string out = run({"--sort", key}).out;
    std::string names;
    // The loop starts at the heading's line feed, so each step reads the row after it, from byte
    // 46 onward. It stops once the line feed found is the output's last byte.
    for (std::size_t at = out.find('\n'); at + 1 < out.size(); at = out.find('\n', at + 1)) {
      names += (names.empty() ? "" : " ") + out.substr(at + 47, out.find('\n', at + 1) - at - 47);
    }
    EXPECT_EQ(names, order) << key;
  }

  // A parent's page of a pupil without rounds says so, in the period.
  EXPECT_EQ(run({"--learner", "bo", "--html", folder.file("bo.html")}).status, 0);
  const std::string bo = readFile(folder.file("bo.html"));
  EXPECT_NE(bo.find("<p class=\"summary\"><bdi>Bo</bdi> has no rounds yet in the period from "
                    "2004-03-01.</p>"),
            std::string::npos)
      << bo;
  // The report's own summary line names the period as well.
  EXPECT_NE(bo.find("<p>Period from 2004-03-01. No rounds yet: 1 learner, 0 rounds, 0 need help."),
            std::string::npos);
  EXPECT_EQ(bo.find("<figure"), std::string::npos);
}

// With 20 learners left out all are named; with 21, the 21st is only counted as "1 more".
TEST_F(ClassListCommandTest, TheFirstTwentyNamesLeftOutAreNamedAndTheRestCounted) {
  const std::string list = records("5b.txt", "Ann\n");
  for (const int others : {20, 21}) {
    std::string content = roundOf("Ann", 7, "Mon Mar 01 09:00:00 2004");
    std::string named;
    for (int i = 1; i <= others; ++i) {
      // Zero-padding to two digits makes the names sort in number order, P01 to P21, matching the
      // order they are expected in.
      const std::string name = (i < 10 ? "P0" : "P") + std::to_string(i);
      content += roundOf(
          name, 5,
          "Mon Mar 01 10:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00 2004");
      // Only the first twenty names are expected in the message.
      if (i <= 20) named += (i == 1 ? "'" : ", '") + name + "'";
    }
    const ProgressRun run = runProgressOn({"--class", list, records("r.txt", content)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "velkor-progress: left out " + std::to_string(others) + " rounds of " +
                           std::to_string(others) + " learners not on the class list: " + named +
                           (others == 21 ? " and 1 more" : "") + "\n");
  }
}

// " ann " and "ANN" both name Ann, so she gets one row. "--learner=BO" is the joined form of the
// option. Dee has no rounds, so he gets a "no rounds yet" row. Sam and Cy are left out without any
// message.
TEST_F(ClassListCommandTest, LearnersNamedOnTheCommandLineAloneOrWithAClass) {
  const std::string rounds = records("r.txt", roundOf("Ann", 7, "Mon Mar 01 09:15:45 2004") +
                                                  roundOf("Bo", 3, "Mon Mar 01 09:20:00 2004") +
                                                  roundOf("Sam", 5, "Tue Mar 02 10:00:00 2004") +
                                                  roundOf("Cy", 8, "Tue Mar 02 11:00:00 2004"));
  // Named twice, in other spellings, and once a learner without rounds; nothing said of others.
  ProgressRun run = runProgressOn(
      {"--learner", " ann ", "--learner=BO", "--learner", "Dee", "--learner", "ANN", rounds});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(TABLE_HEADING) +
                         "     1  2004-03-01  70.0    70      C         Ann\n"
                         "     1  2004-03-01  30.0    30      F         Bo\n"
                         "     0  no rounds yet                         Dee\n");
  EXPECT_EQ(run.err, "");

  // With a class list, those in both, and nothing said of the rest of the class or of others.
  const std::string list = records("5b.txt", "Ann\nSamuel | Sam\nCarl\nCy\n");
  // With both options, only learners on the list and named on the command line are shown. "sam"
  // reaches Samuel through his alias, while Ann and Cy are on the list but not chosen.
  run = runProgressOn({"--class", list, "--learner", "sam", "--learner", "Carl", rounds});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(TABLE_HEADING) +
                         "     0  no rounds yet                         Carl\n"
                         "     1  2004-03-02  50.0    50      F         Samuel\n");
  EXPECT_EQ(run.err, "");
}

// Zed's rounds in both files include one inside the 2004 period, the one on 03-05.
TEST_F(ClassListCommandTest, OneLearnersOutputsHoldNothingOfAnyoneElse) {
  // Zed practised before, between and after Ann's rounds, under two spellings, with copies of his
  // rounds in the second file; Ann has one copy.
  const std::string zed = roundOf("Zed Quux", 2, "Sat Jan 03 08:00:00 2003") +
                          roundOf("zed  quux", 1, "Fri Mar 05 08:07:31 2004") +
                          roundOf("zed  quux", 4, "Sun Dec 05 08:00:00 2010");
  const std::string ann =
      roundOf("Ann", 7, "Mon Mar 01 09:15:45 2004") + roundOf("Ann", 9, "Tue Mar 09 17:00:00 2004");
  const std::string a = records("a.txt", zed + ann);
  // Only Ann's copy is reported as repeated. The copies of Zed's rounds would tell of him, so they
  // must not be counted.
  const std::string b = records("b.txt", zed + roundOf("Ann", 9, "Tue Mar 09 17:00:00 2004"));
  for (const std::vector<std::string>& period : std::vector<std::vector<std::string>>{
           {}, {"--since", "2004-01-01", "--until", "2004-12-31"}}) {
    std::vector<std::string> arguments = {"--learner", "Ann", a, b};
    arguments.insert(arguments.end(), period.begin(), period.end());
    // Extra options go before the learner, the files and the period.
    const auto runWith = [&arguments](std::vector<std::string> more) {
      more.insert(more.end(), arguments.begin(), arguments.end());
      return runProgressOn(more);
    };
    const ProgressRun table = runWith({});
    const ProgressRun csv =
        runWith({"--csv", "--svg", folder.file("c.svg"), "--html", folder.file("r.html")});
    const ProgressRun learnersCsv = runWith({"--csv=learners"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(table.err,
              "velkor-progress: left out 1 repeated round (a copy of a round already read)\n");
    // Indexes 4, 5 and 6 are the learners' CSV, the SVG and the HTML, which the checks below read.
    const std::vector<std::string> outputs = {table.out,
                                              table.err,
                                              csv.out,
                                              csv.err,
                                              learnersCsv.out,
                                              readFile(folder.file("c.svg")),
                                              readFile(folder.file("r.html"))};
    for (const std::string& output : outputs) {
      // Zed's spellings, the years of his earliest and latest rounds, his round's time, and counts
      // that would include him must not appear anywhere.
      for (const char* trace :
           {"Zed", "zed", "Quux", "quux", "2003", "2010", "08:07", "2 learners", "3 rounds"}) {
        EXPECT_EQ(output.find(trace), std::string::npos) << trace << " in\n" << output;
      }
    }
    // The time axis spans Ann's rounds alone.
    EXPECT_NE(outputs[5].find("Percent right per round: \u2068Ann\u2069, 2004-03-01 to 2004-03-09"),
              std::string::npos);
    EXPECT_NE(outputs[6].find("Rounds from 2004-03-01 to 2004-03-09: 1 learner, 2 rounds, 0 need "
                              "help."),
              std::string::npos);
    // Rounds a week over Ann's nine days, not over Zed's; in a period over its days, from
    // 2004-01-01 to her last round (the clock reads a day before it).
    EXPECT_EQ(outputs[4].substr(outputs[4].find("\nAnn,")),
              std::string("\nAnn,2,2004-03-01,2004-03-09,-8,80.0,90,A,20.0,2,") +
                  (period.empty() ? "1.6" : "0.2") + ",no,no,no\n");
  }
}

// Ann scores 5 on days 1 to 5 and 8 on days 6 to 12. Bo's round makes the input hold two learners,
// but only Ann is chosen.
TEST_F(ClassListCommandTest, APageForAParentOpensWithPlainSentencesAndKeepsThePanelOnIt) {
  std::string content;
  for (int day = 1; day <= 12; ++day) {
    content += roundOf(
        "Ann", day <= 5 ? 5 : 8,
        "Mon Mar " + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 09:15:45 2004",
        day == 12 ? 7200 : 150);  // the last left open for two hours
  }
  const std::string rounds =
      records("r.txt", content + roundOf("Bo", 3, "Mon Mar 01 10:00:00 2004"));
  ProgressRun run = runProgressOn({"--learner", "ann", "--html", folder.file("ann.html"), rounds});
  EXPECT_EQ(run.status, 0);
  const std::string html = readFile(folder.file("ann.html"));
  // Her eleven short rounds and the two-hour one add to 147.5 minutes, but the sentence says 58,
  // so the long round is not counted in full.
  EXPECT_NE(
      html.find(
          "<p class=\"summary\"><bdi>Ann</bdi> practised 12 rounds from 2004-03-01 to "
          "2004-03-12, 58 minutes in all. The first five rounds scored 50.0% on "
          "average, the last five 80.0%. The last round was graded B.</p>\n<div class=\"table\""),
      std::string::npos)
      << html;
  // A one-learner page has no page breaks.
  EXPECT_EQ(html.find("break-before:page"), std::string::npos);
  // The one panel is drawn tall enough to show the rise, from 0% to 100% in steps of 20%.
  EXPECT_NE(html.find("<figure><figcaption><bdi>Ann</bdi></figcaption>\n<svg viewBox=\"0 0 960 "
                      "285\""),
            std::string::npos);
  EXPECT_NE(html.find(">80%</text>"), std::string::npos);
  // In a period, the sentences count its rounds and name it.
  run = runProgressOn({"--learner", "ann", "--since", "2004-03-03", "--until", "2004-03-31",
                       "--html", folder.file("ann.html"), rounds});
  EXPECT_EQ(run.status, 0);
  // The period from 03-03 keeps 10 rounds, and its first five are 50, 50, 50, 80 and 80, which
  // average 62.0%.
  EXPECT_NE(readFile(folder.file("ann.html"))
                .find("<p class=\"summary\"><bdi>Ann</bdi> practised 10 rounds in the period "
                      "2004-03-03 to 2004-03-31, 53 minutes in all. The first five rounds scored "
                      "62.0% on average, the last five 80.0%. The last round was graded B.</p>"),
            std::string::npos)
      << readFile(folder.file("ann.html"));

  // A report of more than one learner has no such sentences, and its panels start a page.
  run = runProgressOn(
      {"--learner", "ann", "--learner", "Bo", "--html", folder.file("two.html"), rounds});
  EXPECT_EQ(run.status, 0);
  const std::string two = readFile(folder.file("two.html"));
  // The summary paragraph, and the class that marks it, appear only on a single learner's page.
  EXPECT_EQ(two.find("summary"), std::string::npos);
  // In a report of several learners, every tenth panel starts a new page.
  EXPECT_NE(two.find("figure:nth-of-type(10n+1){break-before:page}"), std::string::npos);
  // These panels are 105 units tall, against the 285 of the single panel above.
  EXPECT_NE(two.find("<svg viewBox=\"0 0 960 105\""), std::string::npos);
}

}  // namespace
