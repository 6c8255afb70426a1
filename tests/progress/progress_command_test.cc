// The command line of velkor-progress: options, files, what it says on standard error, exit
// statuses, and the figures a teacher relies on, whatever the order and the copies of the rounds.
#include "progress/progress_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "fakes.h"
#include "progress_fixtures.h"
#include "support/host.h"

namespace {

using ProgressCommandTest = RecordsFilesTest;

// Only the first line of the usage text; the help cases compare the start of standard output with
// it.
constexpr const char* USAGE_START =
    "Usage: velkor-progress [--csv[=learners]] [--svg FILE] [--html FILE] [--since DATE]\n";

// Help and version print to standard output with status 0 even beside a file that does not exist,
// so no file is opened for them. A misspelt option, a --csv value in the wrong case, or --svg or
// --html with no file or an empty one ends with status 2, nothing on standard output and the whole
// usage on standard error.
TEST_F(ProgressCommandTest, HelpVersionAndUnknownOptions) {
  struct Case {
    std::vector<std::string> arguments;
    std::string outStart;
  };
  const std::vector<Case> cases = {
      {{"-h"}, USAGE_START},
      {{"--help", "missing.txt"}, USAGE_START},
      {{"--version"}, "velkor-progress " VELKOR_VERSION "\n"},
      {{"missing.txt", "--version"}, "velkor-progress " VELKOR_VERSION "\n"},
  };
  for (const Case& c : cases) {
    const ProgressRun run = runProgressOn(c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments[0];
    EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart) << c.arguments[0];
    EXPECT_EQ(run.err, "") << c.arguments[0];
  }
  // The full help text, used below to check that each refusal repeats it on standard error.
  const std::string usage = runProgressOn({"--help"}).out;
  EXPECT_NE(usage.find("-h, --help"), std::string::npos);
  EXPECT_NE(usage.find("and trend (mean percent\n"
                       "                of the last five rounds minus that of the first five)\n"
                       "  --csv "),
            std::string::npos)
      << usage;
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--cvs"},
                                             {"--csv="},
                                             {"--csv=Learners"},
                                             {"-x", "records.txt"},
                                             {"--svg"},
                                             {"--svg="},
                                             {"--html"},
                                             {"--html="}}) {
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 2) << arguments[0];
    EXPECT_EQ(run.out, "") << arguments[0];
    EXPECT_NE(run.err.find(usage), std::string::npos) << arguments[0];
  }
}

// Both outputs also take their file after '='; rfind at position 0 checks that each file starts
// with its own first line.
TEST_F(ProgressCommandTest, TheFileOfAnOptionAfterAnEqualsSign) {
  const std::string a = records("a.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const ProgressRun run =
      runProgressOn({"--html=" + folder.file("r.html"), "--svg=" + folder.file("c.svg"), a});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(folder.file("r.html")).rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(readFile(folder.file("c.svg")).rfind("<?xml", 0), 0u);
}

// A file that cannot be opened or read ends the run with status 2 before any output, even after a
// good file was read. /proc/self/mem opens but fails at its first read, and the chart named with
// --svg is then never created.
TEST_F(ProgressCommandTest, AFileThatCannotBeReadStopsEverything) {
  const std::string good = records("good.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string missing = folder.file("missing.txt");
  ProgressRun run = runProgressOn({good, missing});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velkor-progress: cannot open '" + missing + "': No such file or directory\n");

  run = runProgressOn({"--csv", good, folder.path()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velkor-progress: cannot open '" + folder.path() + "': Is a directory\n");

  if (!ON_WINDOWS) {  // opens, then fails at the first read
    run = runProgressOn({"--svg", folder.file("chart.svg"), good, "/proc/self/mem"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velkor-progress: cannot read '/proc/self/mem': Input/output error\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("chart.svg")));
  }
}

// Status 1 means no round to report: each file gets its own line saying why, then one line covers
// them all. The first 100 bytes of a round make one incomplete block, and no chart is written.
TEST_F(ProgressCommandTest, NoCompleteRoundAnywhere) {
  const std::string empty = records("empty.txt", "");
  const std::string torn =
      records("torn.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004").substr(0, 100));
  ProgressRun run = runProgressOn({"--csv", "--svg", folder.file("chart.svg"), empty, torn});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velkor-progress: read no rounds from '" + empty +
                         "': the file is empty\n"
                         "velkor-progress: read no rounds from '" +
                         torn +
                         "': 1 incomplete block and 0 unrecognised lines\n"
                         "velkor-progress: no complete round in any of the files\n");
  EXPECT_FALSE(std::filesystem::exists(folder.file("chart.svg")));

  run = runProgressOn({empty});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velkor-progress: read no rounds from '" + empty + "': the file is empty\n");
  // A folder that does not exist is no refusal: writing fails there, and nothing is written.
  run = runProgressOn({"--svg", folder.file("none/chart.svg"), empty});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velkor-progress: read no rounds from '" + empty + "': the file is empty\n");
}

// A file with no rounds is named with a guess at what it holds, while the good file keeps the run
// at status 0 and its single round still makes the table.
TEST_F(ProgressCommandTest, AFileThatGivesNoRoundsIsNamedWithWhatItHolds) {
  const BlockLines lines;
  const auto twice = [&lines](const std::string& end) {
    return block(lines, end) + block(lines, end);
  };
  // doubled puts a blank line after each line of two blocks; blanks puts a trailing space on each
  // line.
  const std::string doubled = twice("\n\n");
  const std::string blanks = twice(" \n");
  // The first line of a block, up to and including its line feed.
  const std::string separator = block(lines).substr(0, block(lines).find('\n') + 1);
  struct Case {
    std::string content;
    std::string found;
  };
  // Dropping byte 62 gives 2 incomplete blocks instead of a guess, and a last line without its
  // trailing blank turns "a blank at the end of every line" into 20 unrecognised lines. A CR
  // inside "notes\rand more" does not split that line, so it counts as one.
  const std::vector<Case> cases = {
      {"", "the file is empty"},
      {"\n", "not a records file"},
      {"Ann 5 of 10\nBo 7 of 10\n", "not a records file"},
      {twice("\r"), "line ends of CR alone"},
      {twice("\r") + "\n", "line ends of CR alone"},
      {block(lines, "\r") + "\n" + block(lines, "\r"), "line ends of CR alone"},
      {doubled, "a blank line after every line"},
      {twice("\r\n\r\n"), "a blank line after every line"},
      {doubled.substr(0, doubled.size() - 1), "a blank line after every line"},  // but the last
      {doubled.substr(0, 62) + doubled.substr(63), "2 incomplete blocks and 0 unrecognised lines"},
      {blanks, "a blank at the end of every line"},
      {twice(" \r\n"), "a blank at the end of every line"},
      {twice("\t\n"), "a blank at the end of every line"},
      {blanks.substr(0, blanks.size() - 2) + "\n", "0 incomplete blocks and 20 unrecognised lines"},
      {separator, "1 incomplete block and 0 unrecognised lines"},
      {separator + "\n", "a blank line after every line"},
      {"notes\n" + separator, "1 incomplete block and 1 unrecognised line"},
      {"notes\rand more\n" + separator, "1 incomplete block and 1 unrecognised line"},
  };
  const std::string good = records("good.txt", roundOf("Ann", 7, "Mon Mar 01 09:15:45 2004"));
  for (const Case& c : cases) {
    // Every case writes the same name, pc03.txt, over the previous content.
    const std::string bad = records("pc03.txt", c.content);
    const ProgressRun run = runProgressOn({good, bad});
    EXPECT_EQ(run.status, 0) << c.found;
    EXPECT_EQ(run.err, "velkor-progress: read no rounds from '" + bad + "': " + c.found + "\n")
        << c.found << ": " << c.content;
    // The good file's one round still makes its row.
    EXPECT_NE(run.out.find("\n     1  2004-03-01"), std::string::npos) << run.out;
  }
}

// Skips are reported on one line for all files, naming only those that had any: messy.txt has the
// note, x and y as 3 unrecognised lines and a cut round as an incomplete block, and the line feed
// in the odd file's name shows as \x0A so the message stays one line.
TEST_F(ProgressCommandTest, SaysOnOneLineWhatWasSkippedInEachFile) {
  SKIP_ON_WINDOWS("a line feed in a file name");
  const std::string round = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004");
  const std::string clean = records("clean.txt", round);
  const std::string messy =
      records("messy.txt", "note\n" + round.substr(0, 90) +
                               roundOf("Ann", 6, "Tue Mar 02 09:15:45 2004") + "x\ny\n");
  const std::string odd =
      records("odd\nname.txt", roundOf("Ann", 7, "Wed Mar 03 09:15:45 2004") + round.substr(0, 90));
  const ProgressRun run = runProgressOn({clean, messy, odd});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "velkor-progress: skipped 1 incomplete block and 3 unrecognised lines in '" +
                         messy + "'; 1 incomplete block and 0 unrecognised lines in '" +
                         folder.path() + "/odd\\x0Aname.txt'\n");
  // Three complete rounds, on 03-01, 03-02 and 03-03, whatever the skipped parts.
  EXPECT_NE(run.out.find("\n     3  2004-03-03"), std::string::npos) << run.out;
}

// Eight rounds for Ann, four at 30 percent in January and four at 100 in March: mean 520 / 8 =
// 65.0, and with four rounds at each end the trend is 100 - 30 = +70.0, which only holds when
// rounds are sorted by end time and not by file order.
TEST_F(ProgressCommandTest, EveryFigureIsTheSameWhateverTheOrderOfTheRounds) {
  // March in one room, January in another, each in order.
  std::vector<std::string> march;
  std::vector<std::string> january;
  for (int day = 1; day <= 2; ++day) {
    const std::string date = (day == 1 ? "Mon Mar 01 " : "Tue Mar 02 ");
    march.push_back(roundOf("Ann", 10, date + "09:00:00 2004"));
    march.push_back(roundOf("Ann", 10, date + "10:00:00 2004"));
    const std::string jan = (day == 1 ? "Thu Jan 01 " : "Fri Jan 02 ");
    january.push_back(roundOf("Ann", 3, jan + "09:00:00 2004"));
    january.push_back(roundOf("Ann", 3, jan + "10:00:00 2004"));
  }
  // Joins the blocks in order, or last first when reversed, so newest.txt holds every round
  // backwards.
  const auto joined = [](const std::vector<std::string>& blocks, bool reversed) {
    std::string text;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      text += blocks[reversed ? blocks.size() - 1 - i : i];
    }
    return text;
  };
  const std::string room1 = records("room1.txt", joined(march, false));
  const std::string room2 = records("room2.txt", joined(january, false));
  const std::string together = records("class.txt", joined(march, false) + joined(january, false));
  const std::string newestFirst =
      records("newest.txt", joined(march, true) + joined(january, true));
  const std::string table =
      "rounds  last round  mean  best  grade  trend  learner\n"
      "     8  2004-03-02  65.0   100     A+  +70.0  Ann\n";
  for (const std::vector<std::string>& files : std::vector<std::vector<std::string>>{
           {room1, room2}, {room2, room1}, {together}, {newestFirst}}) {
    EXPECT_EQ(runProgressOn(files).out, table) << files[0];
    // For the one-file cases the same file is passed twice; its copies are left out, so the CSV
    // matches the two-room runs.
    const std::string csv = runProgressOn({"--csv", files[0], files.back()}).out;
    // The header is 61 characters, so the first line feed at or after 70 ends the first row,
    // giving the header and the earliest round.
    EXPECT_EQ(csv.substr(0, csv.find('\n', 70) + 1),
              "learner,ended,elapsed_seconds,score,percent,grade,performance\n"
              "Ann,2004-01-01T09:00:00,45,3,30,F,2\n")
        << files[0];
    // Searching back from before the final line feed finds the start of the last row, the latest
    // round.
    EXPECT_EQ(csv.substr(csv.rfind('\n', csv.size() - 2) + 1),
              "Ann,2004-03-02T10:00:00,45,10,100,A+,22\n")
        << files[0];
  }
}

// 90 then 70 percent: mean 80.0, grade C for the last, and a trend of -20.0 with its sign in both
// the table and the report's cell.
TEST_F(ProgressCommandTest, AFallingTrendWithItsMinusSignInTheTableAndTheReport) {
  const std::string file = records("fall.txt", roundOf("Ann", 9, "Mon Mar 01 09:00:00 2004") +
                                                   roundOf("Ann", 7, "Mon Mar 01 10:00:00 2004"));
  const ProgressRun run = runProgressOn({"--html", folder.file("r.html"), file});
  EXPECT_EQ(run.out,
            "rounds  last round  mean  best  grade  trend  learner\n"
            "     2  2004-03-01  80.0    90      C  -20.0  Ann\n");
  EXPECT_NE(readFile(folder.file("r.html")).find("<td>C</td><td>-20.0</td>"), std::string::npos);
}

// In the learners CSV, days_since_last counts from 2004-02-29 to the run's clock day, 2004-03-01,
// giving 1; Ann's two 45-second rounds appear as 2 minutes and Bo's round of 0 seconds as 0. Bo's
// single round leaves trend empty, and the name with a comma and quotes is quoted with doubled
// quotes.
TEST_F(ProgressCommandTest, ACsvOfLearnersOrOfRounds) {
  const std::string file =
      records("two.txt", roundOf("Ann, \"A\"", 9, "Sun Feb 22 09:00:00 2004") +
                             roundOf("Bo", 4, "Sun Feb 29 10:00:00 2004", 0) +
                             roundOf("Ann, \"A\"", 7, "Sun Feb 29 11:00:00 2004"));
  const ProgressRun learners = runProgressOn({"--csv=learners", file});
  EXPECT_EQ(learners.status, 0);
  EXPECT_EQ(learners.out,
            "learner,rounds,first,last,days_since_last,mean_percent,best_percent,last_grade,trend,"
            "minutes,rounds_per_week,needs_help,idle,no_rounds_yet\n"
            "\"Ann, \"\"A\"\"\",2,2004-02-22,2004-02-29,1,80.0,90,C,-20.0,2,1.8,no,no,no\n"
            "Bo,1,2004-02-29,2004-02-29,1,40.0,40,F,,0,0.9,no,no,no\n");
  const ProgressRun rounds = runProgressOn({"--csv", file});
  EXPECT_EQ(rounds.out.rfind("learner,ended,elapsed_seconds,", 0), 0u);
  // Of several --csv options the last one counts, in either order.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--csv=rounds", file}, {"--csv=learners", "--csv", file}}) {
    EXPECT_EQ(runProgressOn(arguments).out, rounds.out) << arguments[0];
  }
  EXPECT_EQ(runProgressOn({"--csv", "--csv=learners", file}).out, learners.out);
  // A value one letter off is refused with status 2, the message first, then the usage.
  const ProgressRun wrong = runProgressOn({"--csv=learner", file});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err.rfind("velkor-progress: --csv takes 'rounds' or 'learners', not 'learner'\n"
                            "Usage: ",
                            0),
            0u)
      << wrong.err;
}

// A round read again, through the same path spelt differently, a hard link, a copy that grew, or
// repeated within one file, counts once, and the left-out copies are reported on one line. Rounds
// of 0 seconds ending in the same second, one after another, stay separate: Ann has 3 there.
TEST_F(ProgressCommandTest, ARoundReadMoreThanOnceCountsOnce) {
  const std::string ann1 = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004");
  const std::string ann2 = roundOf("Ann", 9, "Tue Mar 02 09:15:45 2004");
  const std::string bo1 = roundOf("Bo", 7, "Tue Mar 02 10:00:00 2004");
  const std::string piped = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004", 0);  // by a script
  const std::string older = records("older.txt", ann1 + ann2);
  const std::string grown = records("grown.txt", ann1 + ann2 + bo1);
  std::filesystem::create_hard_link(older, folder.file("link.txt"));
  struct Case {
    std::vector<std::string> files;
    std::string annRounds;  // the table's first cell for Ann
    std::string err;
  };
  // The message has a singular and a plural form.
  const auto leftOut = [](int count) {
    return count == 1 ? std::string(
                            "velkor-progress: left out 1 repeated round (a copy of a "
                            "round already read)\n")
                      : "velkor-progress: left out " + std::to_string(count) +
                            " repeated rounds (copies of rounds already read)\n";
  };
  const std::vector<Case> cases = {
      {{older}, "2", ""},
      {{older, folder.path() + "/./older.txt"}, "2", leftOut(2)},  // the same file twice
      {{older, folder.file("link.txt")}, "2", leftOut(2)},         // and under another name
      {{older, grown}, "2", leftOut(2)},                           // a copy that has grown since
      {{records("joined.txt", ann1 + ann2 + ann1 + ann2 + bo1)}, "2", leftOut(2)},  // put together
      {{records("term.txt", ann1 + ann1 + ann2)}, "2", leftOut(1)},  // two weeks put together
      {{records("piped.txt", piped + piped + piped)}, "3", ""},      // three rounds in one second
      {{records("again.txt", ann1 + ann2 + ann1)}, "2", leftOut(1)},
  };
  for (const Case& c : cases) {
    const ProgressRun run = runProgressOn(c.files);
    EXPECT_EQ(run.status, 0) << c.files.back();
    EXPECT_EQ(run.err, c.err) << c.files.back();
    EXPECT_NE(run.out.find("\n     " + c.annRounds + "  2004-03-0"), std::string::npos) << run.out;
  }
  // Both files together give Ann's two rounds once each, plus Bo's round that only grown.txt
  // holds.
  EXPECT_EQ(runProgressOn({"--csv", older, grown}).out,
            "learner,ended,elapsed_seconds,score,percent,grade,performance\n"
            "Ann,2004-03-01T09:15:45,45,5,50,F,5\n"
            "Ann,2004-03-02T09:15:45,45,9,90,A,18\n"
            "Bo,2004-03-02T10:00:00,45,7,70,C,10\n");
}

// The period's bounds are whole days, both included: a round at 23:59:59 on the --until day is in,
// and one at 00:00:00 on the day after is out. The options may come in any order, and 0000-01-01
// and 9999-12-31 are accepted.
TEST_F(ProgressCommandTest, APeriodHoldsTheRoundsOfItsFirstAndLastDayWhole) {
  const std::string file = records("term.txt", roundOf("Bo", 4, "Sun Feb 29 23:59:59 2004") +
                                                   roundOf("Ann", 5, "Mon Mar 01 00:00:00 2004") +
                                                   roundOf("Ann", 6, "Wed Mar 03 23:59:59 2004") +
                                                   roundOf("Cy", 7, "Thu Mar 04 00:00:00 2004"));
  const std::string bo = "Bo,2004-02-29T23:59:59,45,4,40,F,3\n";
  const std::string ann =
      "Ann,2004-03-01T00:00:00,45,5,50,F,5\nAnn,2004-03-03T23:59:59,45,6,60,D,8\n";
  const std::string cy = "Cy,2004-03-04T00:00:00,45,7,70,C,10\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--since", "2004-03-01", "--until", "2004-03-03"}, ann},
      {{"--since=2004-03-01"}, ann + cy},
      {{"--until=2004-03-03"}, bo + ann},
      {{"--until", "2004-02-29", "--since", "2004-02-29"}, bo},
      {{"--since", "2004-03-04", "--until", "9999-12-31"}, cy},
      {{"--since", "0000-01-01"}, bo + ann + cy},
  };
  for (const auto& [period, rows] : cases) {
    std::vector<std::string> arguments = {"--csv"};
    arguments.insert(arguments.end(), period.begin(), period.end());
    arguments.push_back(file);
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 0) << period.front() << period.back();
    EXPECT_EQ(run.out, "learner,ended,elapsed_seconds,score,percent,grade,performance\n" + rows)
        << period.front() << period.back();
    EXPECT_EQ(run.err, "") << period.front() << period.back();
  }

  // The table, the chart and the report show the learners of the period, and the report says it.
  const std::string chart = folder.file("chart.svg");
  const std::string report = folder.file("report.html");
  // With the period set, only Ann's two rounds count: mean (50 + 60) / 2 = 55.0, best 60, grade D,
  // trend +10.0.
  const ProgressRun run = runProgressOn(
      {"--since", "2004-03-01", "--until", "2004-03-03", "--svg", chart, "--html", report, file});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "rounds  last round  mean  best  grade  trend  learner\n"
            "     2  2004-03-03  55.0    60      D  +10.0  Ann\n");
  const std::string svg = readFile(chart);
  // With one learner the chart's title names her, the name set between two Unicode isolate
  // characters, followed by the period.
  EXPECT_NE(
      svg.find("<title>Percent right per round: \u2068Ann\u2069, 2004-03-01 to 2004-03-03</title>"),
      std::string::npos);
  const std::string html = readFile(report);
  EXPECT_NE(html.find("<title>Class report, 2004-03-01 to 2004-03-03</title>"), std::string::npos);
  // The report states the period and the span of its rounds; its making time is the run's clock,
  // 2004-03-01 at 09:15, not the end of the period.
  EXPECT_NE(html.find("<p>Period 2004-03-01 to 2004-03-03. Rounds from 2004-03-01 to 2004-03-03: "
                      "1 learner, 2 rounds, 0 need help. Made on 2004-03-01 at 09:15.</p>"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find(">Bo<"), std::string::npos);
  EXPECT_EQ(html.find(">Cy<"), std::string::npos);
}

// Dates must be real days written as a four-digit year with two-digit month and day: 2100 is no
// leap year, a multiple of 100 but not of 400, while 2000-02-29 is a day. A line feed in the value
// is shown as \x0A.
TEST_F(ProgressCommandTest, ADateThatIsNoDayOrAPeriodThatEndsBeforeItStartsIsRefused) {
  const std::string usage = runProgressOn({"--help"}).out;
  const std::string needs = " needs a date as YYYY-MM-DD, not ";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--since", "2026-02-30"}, "--since" + needs + "'2026-02-30'"},
      {{"--until=2026-13-01"}, "--until" + needs + "'2026-13-01'"},
      {{"--since=yesterday"}, "--since" + needs + "'yesterday'"},
      {{"--until", "2026-2-3"}, "--until" + needs + "'2026-2-3'"},
      {{"--since="}, "--since" + needs + "''"},
      {{"--since", "2100-02-29"}, "--since" + needs + "'2100-02-29'"},  // no leap year
      {{"--until", "2026-04-31"}, "--until" + needs + "'2026-04-31'"},
      {{"--since", "2026-00-10"}, "--since" + needs + "'2026-00-10'"},
      {{"--since", "2026-01-00"}, "--since" + needs + "'2026-01-00'"},
      {{"--since", "2026/01/01"}, "--since" + needs + "'2026/01/01'"},
      {{"--since", "2026-01-010"}, "--since" + needs + "'2026-01-010'"},
      {{"--until", "2026-01-1\n"}, "--until" + needs + "'2026-01-1\\x0A'"},
      {{"--since", "2004-03-02", "--until=2004-03-01"},
       "--since '2004-03-02' is after --until '2004-03-01'"},
      {{"--until", "2000-02-29", "--since", "2000-03-01"},
       "--since '2000-03-01' is after --until '2000-02-29'"},
  };
  // Refused before any file is read.
  const std::string missing = folder.file("missing.txt");
  // The missing file is never opened, so the only message is about the date, followed by the
  // usage.
  for (const auto& [arguments, problem] : cases) {
    std::vector<std::string> withFile = arguments;
    withFile.push_back(missing);
    const ProgressRun run = runProgressOn(withFile);
    EXPECT_EQ(run.status, 2) << problem;
    EXPECT_EQ(run.out, "") << problem;
    std::string said = "velkor-progress: ";
    said.append(problem).append("\n").append(usage);
    EXPECT_EQ(run.err, said) << problem;
  }
  // With no value after it, the option reads as an empty date.
  const ProgressRun noDate = runProgressOn({"--until"});  // the option last, with nothing after
  EXPECT_EQ(noDate.status, 2);
  EXPECT_EQ(noDate.err, "velkor-progress: --until" + needs + "''\n" + usage);
}

// With a.txt given twice, the copy is reported first, then the empty period, with status 1 and no
// chart; the message names the bound given, "from" or "up to".
TEST_F(ProgressCommandTest, NoRoundInThePeriodIsSaidInOneLine) {
  const std::string round = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004");
  const std::string a = records("a.txt", round);
  const std::string chart = folder.file("chart.svg");
  const ProgressRun run = runProgressOn({"--svg", chart, "--since", "2004-03-02", a, a});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "velkor-progress: left out 1 repeated round (a copy of a round already read)\n"
            "velkor-progress: no round ended in the period from 2004-03-02\n");
  EXPECT_FALSE(std::filesystem::exists(chart));
  EXPECT_EQ(runProgressOn({"--until", "2004-02-29", a}).err,
            "velkor-progress: no round ended in the period up to 2004-02-29\n");
}

// Rounds a week are 7 × rounds over the days from the first round, 2004-02-20, to the earlier of
// --until and the clock's 2004-03-01, both counted: 7 days give 1.0, 8 give 0.875 shown as 0.9, 10
// give 0.7 and 11 give 0.636 shown as 0.6. Days ago are counted to the same day, so Ann is idle
// from 7 days on. The sentence naming that day appears only when --until comes before the clock's
// day.
TEST_F(ProgressCommandTest, TheReportCountsTheDaysSincePracticeToTheEndOfAnEarlierPeriod) {
  // The run's clock reads 2004-03-01.
  const std::string file = records("feb.txt", roundOf("Ann", 5, "Fri Feb 20 10:00:00 2004") +
                                                  roundOf("Bo", 6, "Thu Feb 26 10:00:00 2004"));
  // The rounds a week are over the period's days, to its last day or today, whichever is first.
  const auto row = [](const std::string& name, const std::string& perWeek, const std::string& when,
                      bool idle) {
    return std::string(idle ? "<tr class=\"idle\">" : "<tr>") + "<th scope=\"row\"><bdi>" + name +
           "</bdi></th><td>1</td><td>1</td><td>" + perWeek + "</td><td class=\"when\">" + when +
           (idle ? " <strong>not practised for a week or more</strong>" : "") + "</td>";
  };
  struct Case {
    std::string until;
    std::string ann;
    std::string bo;
    std::string countedTo;  // the sentence that says where days are counted to, if anywhere
  };
  const std::string report = folder.file("report.html");
  const std::vector<Case> cases = {
      {"2004-02-26", row("Ann", "1.0", "2004-02-20, 6 days ago", false),
       row("Bo", "1.0", "2004-02-26, on the last day of the period", false),
       " Days are counted to 2004-02-26, the last day of the period."},
      {"2004-02-27", row("Ann", "0.9", "2004-02-20, 7 days ago", true),
       row("Bo", "0.9", "2004-02-26, 1 day ago", false),
       " Days are counted to 2004-02-27, the last day of the period."},
      {"2004-02-29", row("Ann", "0.7", "2004-02-20, 9 days ago", true),
       row("Bo", "0.7", "2004-02-26, 3 days ago", false),
       " Days are counted to 2004-02-29, the last day of the period."},
      {"2004-03-01", row("Ann", "0.6", "2004-02-20, 10 days ago", true),
       row("Bo", "0.6", "2004-02-26, 4 days ago", false), ""},
      {"2004-12-31", row("Ann", "0.6", "2004-02-20, 10 days ago", true),
       row("Bo", "0.6", "2004-02-26, 4 days ago", false), ""},
  };
  for (const Case& c : cases) {
    const ProgressRun run = runProgressOn({"--html", report, "--until", c.until, file});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string html = readFile(report);
    EXPECT_NE(html.find("<title>Class report, up to " + c.until + "</title>"), std::string::npos)
        << c.until;
    EXPECT_NE(html.find("<p>Period up to " + c.until + ". Rounds from 2004-02-20 to 2004-02-26:"),
              std::string::npos)
        << c.until;
    EXPECT_NE(html.find(c.ann), std::string::npos) << c.until << "\n" << html;
    EXPECT_NE(html.find(c.bo), std::string::npos) << c.until << "\n" << html;
    EXPECT_NE(html.find("days or more are marked." + c.countedTo + " "), std::string::npos)
        << c.until;
  }
}

// Copies are found before the period is applied: with --since 2004-03-02, ann1 lies outside the
// period yet its copy still counts among the 2 left out.
TEST_F(ProgressCommandTest, ARoundReadMoreThanOnceCountsOnceWhateverThePeriod) {
  const std::string ann1 = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004");
  const std::string ann2 = roundOf("Ann", 9, "Tue Mar 02 09:15:45 2004");
  const std::string bo = roundOf("Bo", 7, "Wed Mar 03 10:00:00 2004");
  const std::string older = records("older.txt", ann1 + ann2);
  const std::string grown = records("grown.txt", ann1 + ann2 + bo);
  // Rounds a script played in no time, in a copy joined to the file it was copied from: the
  // times going back tell the copy, so each counts once.
  const std::string piped1 = roundOf("Cy", 5, "Mon Mar 01 09:15:45 2004", 0);
  const std::string piped2 = roundOf("Cy", 6, "Tue Mar 02 09:15:45 2004", 0);
  // joined.txt holds the two piped rounds twice; the second piped1 ends a day before the piped2
  // ahead of it.
  const std::string joined = records("joined.txt", piped1 + piped2 + piped1 + piped2);
  const std::string leftOut2 =
      "velkor-progress: left out 2 repeated rounds (copies of rounds already read)\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string rows;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--since", "2004-03-02", older, grown},
       "Ann,2004-03-02T09:15:45,45,9,90,A,18\nBo,2004-03-03T10:00:00,45,7,70,C,10\n",
       leftOut2},
      {{"--until", "2004-03-01", grown, older}, "Ann,2004-03-01T09:15:45,45,5,50,F,5\n", leftOut2},
      {{"--since", "2004-03-02", joined}, "Cy,2004-03-02T09:15:45,0,6,60,D,8\n", leftOut2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--csv"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 0) << c.arguments.back();
    EXPECT_EQ(run.out, "learner,ended,elapsed_seconds,score,percent,grade,performance\n" + c.rows)
        << c.arguments.back();
    EXPECT_EQ(run.err, c.err) << c.arguments.back();
  }
}

// Names that differ only in case or blanks are one learner, named by the spelling of most rounds
// ("Ann" twice against " ann" once), and each merge is reported once on standard error; the two Zo
// names differ in their last letter and stay apart. Ann's 50, 60 and 70 percent give mean 60.0 and
// trend 70 - 50 = +20.0.
TEST_F(ProgressCommandTest, NamesThatDifferInBlanksOrCaseAreOneLearnerEverywhere) {
  const std::string file =
      records("class.txt", roundOf("Ann", 5, "Mon Mar 01 09:00:00 2004") +
                               roundOf(" ann", 6, "Mon Mar 01 10:00:00 2004") +
                               roundOf("Ann", 7, "Mon Mar 01 11:00:00 2004") +
                               roundOf("Zoe", 8, "Mon Mar 01 12:00:00 2004") +
                               roundOf("Zo\xC3\xAB", 9, "Mon Mar 01 13:00:00 2004"));
  const ProgressRun table = runProgressOn({file});
  EXPECT_EQ(table.out,
            "rounds  last round  mean  best  grade  trend  learner\n"
            "     3  2004-03-01  60.0    70      C  +20.0  Ann\n"
            "     1  2004-03-01  80.0    80      B         Zoe\n"
            "     1  2004-03-01  90.0    90      A         Zo\xC3\xAB\n");
  EXPECT_EQ(table.err, "velkor-progress: counted ' ann' and 'Ann' as one learner, 'Ann'\n");
  const ProgressRun csv = runProgressOn({"--csv", file});
  // Every row of the merged learner carries the chosen spelling, even the round written as " ann".
  EXPECT_EQ(csv.out.substr(0, csv.out.find("Zoe")),
            "learner,ended,elapsed_seconds,score,percent,grade,performance\n"
            "Ann,2004-03-01T09:00:00,45,5,50,F,5\n"
            "Ann,2004-03-01T10:00:00,45,6,60,D,8\n"
            "Ann,2004-03-01T11:00:00,45,7,70,C,10\n");
  EXPECT_EQ(csv.err, table.err);
}

// Each pair has one round of each spelling, and in both the name kept is that of the later round.
// The merge messages follow the table's order: --sort name puts Émile first, while --sort mean
// puts Zoe, at 55 against 75, first, in the table and the CSV alike.
TEST_F(ProgressCommandTest, TheCsvOfRoundsNamesLearnersOfManySpellingsInTheTablesOrder) {
  // Zoe comes before Émile byte by byte, after her as people sort names; by mean, first.
  const std::string file =
      records("class.txt", roundOf("Zoe", 5, "Mon Mar 01 09:00:00 2004") +
                               roundOf("zoe", 6, "Mon Mar 01 10:00:00 2004") +
                               roundOf("\xC3\x89mile", 7, "Mon Mar 01 11:00:00 2004") +
                               roundOf("\xC3\x89mile ", 8, "Mon Mar 01 12:00:00 2004"));
  const std::string emile =
      "velkor-progress: counted '\xC3\x89mile' and '\xC3\x89mile ' as one "
      "learner, '\xC3\x89mile '\n";
  const std::string zoe = "velkor-progress: counted 'Zoe' and 'zoe' as one learner, 'zoe'\n";
  for (const auto& [order, expected] : std::vector<std::pair<std::string, std::string>>{
           {"name", emile + zoe}, {"mean", zoe + emile}}) {
    EXPECT_EQ(runProgressOn({"--sort", order, file}).err, expected) << order;
    EXPECT_EQ(runProgressOn({"--csv", "--sort", order, file}).err, expected) << order;
  }
}

// A lone lead byte after 127 whole two-byte characters joins the learner named by those 127
// characters; the two rounds under that spelling decide the name, and the stray byte shows as its
// escape.
TEST_F(ProgressCommandTest, ANameCutMidCharacterIsTheLearnerOfTheNameCutBeforeIt) {
  // 200 × U+0451: the drill once kept 255 bytes, 127 whole characters and the first byte of one
  // more; now it keeps the 127.
  std::string yo127;
  for (int i = 0; i < 127; ++i) yo127 += "\xD1\x91";
  const std::string file =
      records("class.txt", roundOf(yo127 + "\xD1", 5, "Mon Mar 01 09:00:00 2004") +
                               roundOf(yo127, 7, "Mon Mar 01 10:00:00 2004") +
                               roundOf(yo127, 9, "Mon Mar 01 11:00:00 2004"));
  const ProgressRun csv = runProgressOn({"--csv", file});
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out, "learner,ended,elapsed_seconds,score,percent,grade,performance\n" + yo127 +
                         ",2004-03-01T09:00:00,45,5,50,F,5\n" + yo127 +
                         ",2004-03-01T10:00:00,45,7,70,C,10\n" + yo127 +
                         ",2004-03-01T11:00:00,45,9,90,A,18\n");
  // The stray byte shown as its escape, the learner under the spelling of most rounds.
  EXPECT_EQ(csv.err, "velkor-progress: counted '" + yo127 + "' and '" + yo127 +
                         "\\xD1' as one learner, '" + yo127 + "'\n");
}

// Round i ends i seconds after midnight, up to 4999 s = 01:23:19, so the rows are already in end
// order. Each scores i % 11, and performance follows score² × 10 / 45 in whole numbers: 10 gives
// 22 and 7 gives 10.
TEST_F(ProgressCommandTest, ThousandsOfRowsFromOneFileEachOnceInOrder) {
  std::string content;
  std::string expected = "learner,ended,elapsed_seconds,score,percent,grade,performance\n";
  // Grade by score out of 10: 0 to 5 is F, then D, C, B, A, and A+ for 10.
  static const char* const GRADES[] = {"F", "F", "F", "F", "F", "F", "D", "C", "B", "A", "A+"};
  for (int i = 0; i < 5000; ++i) {
    const int score = i % 11;
    char ending[32];
    char iso[32];
    std::snprintf(ending, sizeof ending, "Mon Mar 01 %02d:%02d:%02d 2004", i / 3600, i / 60 % 60,
                  i % 60);
    std::snprintf(iso, sizeof iso, "2004-03-01T%02d:%02d:%02d", i / 3600, i / 60 % 60, i % 60);
    content += roundOf("L" + std::to_string(i % 7), score, ending);
    expected += "L" + std::to_string(i % 7) + "," + iso + ",45," + std::to_string(score) + "," +
                std::to_string(score * 10) + "," + GRADES[score] + "," +
                std::to_string(score * score * 10 / 45) + "\n";
  }
  const ProgressRun run = runProgressOn({"--csv", records("many.txt", content)});
  EXPECT_EQ(run.err, "");
  // A plain comparison keeps a failure from printing both 5000-row texts.
  EXPECT_TRUE(run.out == expected) << "the rows differ";
}

// A chart path that is one of the records files read is refused with status 2 however the path is
// spelt, and the file is left unchanged.
TEST_F(ProgressCommandTest, TheChartIsRefusedWhereItWouldTakeTheRecordsPlace) {
  const std::string a = records("a.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string b = records("b.txt", roundOf("Bo", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string c = records("c.txt", roundOf("Cy", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string before = readFile(b);
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--svg", b, a, b, c}, {"--csv", "--svg=" + b, a, folder.path() + "/./b.txt"}}) {
    const ProgressRun run = runProgressOn(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "velkor-progress: will not write the chart over the records file '" + b + "'\n");
    EXPECT_EQ(readFile(b), before);
  }
  const std::string other = records("class2.txt", roundOf("Di", 5, "Mon Mar 01 09:15:45 2004"));
  // Refused at once, before any file is read.
  const ProgressRun run = runProgressOn({"--svg", other, a, folder.file("missing.txt")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "velkor-progress: will not write the chart over '" + other +
                         "', which velkor-progress did not write\n");

  // Nor where a learner's name has put the mark that velkor-progress's files carry.
  const std::string marked =
      records("marked.txt", roundOf("<!-- Written by velkor-progress, which may write over this "
                                    "file. -->",
                                    5, "Mon Mar 01 09:15:45 2004") +
                                roundOf("Bo", 5, "Mon Mar 01 09:16:45 2004"));
  // A learner's name equal to the mark puts it in the records, but not where the program's own
  // files carry it, so the file is still refused.
  const std::string markedBefore = readFile(marked);
  const ProgressRun refused = runProgressOn({"--svg", marked, a});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "velkor-progress: will not write the chart over '" + marked +
                             "', which velkor-progress did not write\n");
  EXPECT_EQ(readFile(marked), markedBefore);

  // A new path is written, and a second run writes over the chart the first one made.
  const ProgressRun written = runProgressOn({"--svg", folder.file("chart.svg"), a, b});
  EXPECT_EQ(written.status, 0);
  EXPECT_NE(written.out.find("  Bo\n"), std::string::npos);                    // the table as well
  EXPECT_EQ(runProgressOn({"--svg", folder.file("chart.svg"), a}).status, 0);  // and again
}

// Sending the chart and the report to one file is refused with status 2, whether it is an earlier
// chart, a path with "/./", or a new file reached through a folder that does not exist; nothing is
// written.
TEST_F(ProgressCommandTest, TheChartAndTheReportNeverShareAFile) {
  const std::string a = records("a.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string chart = folder.file("chart.svg");
  ASSERT_EQ(runProgressOn({"--svg", chart, a}).status, 0);
  const std::string before = readFile(chart);
  const std::string fresh = folder.file("new.html");
  const std::pair<std::string, std::string> cases[] = {
      {chart, chart},  // an earlier chart, which either would write over
      {chart, folder.path() + "/./chart.svg"},
      {fresh, fresh},  // a new file
      {fresh, folder.path() + "/none/../new.html"},
  };
  for (const auto& [svg, html] : cases) {
    const ProgressRun run = runProgressOn({"--svg", svg, "--html", html, a});
    EXPECT_EQ(run.status, 2) << html;
    EXPECT_EQ(run.err,
              "velkor-progress: will not write the chart and the report both to '" + html + "'\n");
  }
  EXPECT_EQ(readFile(chart), before);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  // Separate files for the two are accepted.
  EXPECT_EQ(runProgressOn({"--svg", chart, "--html", folder.file("report.html"), a}).status, 0);
}

// JST-9 is a POSIX TZ string nine hours ahead of UTC, so 09:15 UTC is 18:15 there, and a round at
// 20:00 local time on Feb 29 was yesterday.
TEST_F(ProgressCommandTest, TheReportIsMadeAtTheTimeOfTheLocalWallClock) {
  // The run's clock reads 2004-03-01 09:15:00 UTC, which is 18:15 in Tokyo; the round ended in
  // the evening of the day before on the same wall clock.
  const std::string a = records("a.txt", roundOf("Ann", 5, "Sun Feb 29 20:00:00 2004"));
  const std::string report = folder.file("report.html");
  useTimeZone("JST-9");
  const ProgressRun run = runProgressOn({"--html", report, a});
  // Back to UTC before any assertion can end the test, so later tests run in UTC.
  useTimeZone("UTC");
  ASSERT_EQ(run.status, 0);
  const std::string html = readFile(report);
  EXPECT_NE(html.find("Made on 2004-03-01 at 18:15."), std::string::npos);
  EXPECT_NE(html.find("2004-02-29, yesterday"), std::string::npos);
}

// The chart's name is the report's name plus the temporary suffix. Running twice means the second
// run meets both files already in place, and each still ends up with its own kind of content.
TEST_F(ProgressCommandTest, OneOutputNamedAsTheOthersTemporaryFileStays) {
  const std::string a = records("a.txt", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string chart = folder.file("class.velkor-progress.tmp");
  const std::string report = folder.file("class");
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(runProgressOn({"--svg", chart, "--html", report, a}).status, 0) << run;
    EXPECT_EQ(readFile(chart).rfind("<?xml ", 0), 0u) << run;
    EXPECT_EQ(readFile(report).rfind("<!DOCTYPE html>\n", 0), 0u) << run;
  }
}

// Names that look like records lines, the mark or closing tags end up inside the chart and the
// report; a second run must still take both files as its own and write over them with nothing on
// standard error.
TEST_F(ProgressCommandTest, WritesOverItsOwnChartAndReportWhateverTheNames) {
  // Names that read as records, or as the mark, once they are in the chart and the report.
  std::string rounds;
  const char* const names[] = {
      "Time/performance rating: 22", "Test results for Ann:",
      "<!-- Written by velkor-progress, which may write over this file. -->", "</svg>", "</html>"};
  int minute = 10;
  for (const char* name : names) {
    rounds += roundOf(name, 5, "Mon Mar 01 09:" + std::to_string(minute++) + ":45 2004");
  }
  const std::string log = records("class.txt", rounds);
  const std::string chart = folder.file("chart.svg");
  const std::string report = folder.file("report.html");
  for (int run = 0; run < 2; ++run) {
    const ProgressRun written = runProgressOn({"--svg", chart, "--html", report, log});
    EXPECT_EQ(written.status, 0) << run;
    EXPECT_EQ(written.err, "") << run;
  }
  // One learner's chart has the name in its title.
  const std::string one = records("one.txt", roundOf(names[0], 5, "Mon Mar 01 09:15:45 2004"));
  // Also run twice, since a single learner's name appears in the chart's title.
  EXPECT_EQ(runProgressOn({"--svg", chart, one}).status, 0);
  EXPECT_EQ(runProgressOn({"--svg", chart, one}).status, 0);
#ifndef _WIN32
  // A report made private stays private.
  ASSERT_EQ(chmod(report.c_str(), 0600), 0);
  // A report with mode 0600 is written over and keeps that mode.
  EXPECT_EQ(runProgressOn({"--html", report, log}).status, 0);
  struct stat status {};
  ASSERT_EQ(stat(report.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
#endif
}

// After "--", a name that looks like an option is read as a file.
TEST_F(ProgressCommandTest, ArgumentsAfterDoubleDashAreFiles) {
  const std::string dashed = records("--csv", roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const ProgressRun run = runProgressOn({"--", dashed});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("rounds", 0), 0u);
  // A lone dash is a file of that name as well.
  records("-", roundOf("Bo", 5, "Mon Mar 01 09:15:45 2004"));
  // "-" is read as a file in the current folder, so the test moves there and back.
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const ProgressRun dash = runProgressOn({"-"});
  std::filesystem::current_path(working);
  EXPECT_EQ(dash.status, 0) << dash.err;
  EXPECT_NE(dash.out.find("  Bo\n"), std::string::npos) << dash.out;
}

// 200 files with at most 64 open at once, so files cannot all stay open together. Learner L0 gets
// every third file, i = 0 to 198, for 67 rounds, all distinct since no two share both score and
// minute, and the run still ends with status 0.
TEST_F(ProgressCommandTest, MoreFilesThanMayBeOpenAtOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "lowers the limit of open files with setrlimit";
#else
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  std::vector<std::string> files;
  files.reserve(200);
  for (int i = 0; i < 200; ++i) {
    files.push_back(records("r" + std::to_string(i) + ".txt",
                            roundOf("L" + std::to_string(i % 3), i % 11,
                                    "Mon Mar 01 09:" + std::to_string(10 + i % 50) + ":00 2004")));
  }
  rlimit lowered = limit;
  lowered.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const ProgressRun run = runProgressOn(files);
  // The limit is restored before the checks, so a failed check leaves no lowered limit.
  setrlimit(RLIMIT_NOFILE, &limit);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n    67  2004-03-01  "), std::string::npos) << run.out;
#endif
}

}  // namespace
