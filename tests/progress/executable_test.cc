// Plays real rounds with the built drill, then reads its records.txt back with the built
// velkor-progress, both run as programs in a folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "fakes.h"
#include "progress_fixtures.h"
#include "records/clock_text.h"
#include "support/host.h"

namespace {

struct Command {
  int status;
  std::string out;
  std::string err;
};

// `text` that a program wrote in text mode, its line breaks read back as "\n".
std::string asWritten(std::string text) {
  if (!ON_WINDOWS) return text;
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// Runs the program `argv[0]` with its arguments in `folder`, its standard input from `input`.
Command run(const ScratchFolder& folder, const std::vector<std::string>& argv,
            const std::string& input) {
  writeFile(folder.file("input"), input);
  const int status = runProgram(argv, {folder.path(), "input", "out", "err"});
  return {status, asWritten(readFile(folder.file("out"))), asWritten(readFile(folder.file("err")))};
}

TEST(ProgressExecutable, ReadsBackTheRoundsThatTheDrillPlayed) {
  ScratchFolder folder;
  const std::string name = "Ann: Lee, Jr.";
  std::string answers;
  for (int i = 0; i < 10; ++i) answers += "1\n";
  const Command drill = run(folder, {VELKOR_BINARY},
                            name + "\n" + answers + "y\n" + answers + "y\n" + answers + "n\n");
  ASSERT_EQ(drill.status, 0);

  // The percent and grade of each round, as the drill reported them. Rounds played this fast may
  // end in the same second, and some with the same results; each is a round of its own all the
  // same, the drill having appended them one after the other.
  std::vector<std::string> reported;
  const std::regex report("Grade is ([0-9]+)% -- ([A-F]\\+?)\n");
  for (auto it = std::sregex_iterator(drill.out.begin(), drill.out.end(), report);
       it != std::sregex_iterator(); ++it) {
    reported.push_back((*it)[1].str() + "," + (*it)[2].str());
  }
  ASSERT_EQ(reported.size(), 3u);

  const Command csv = run(folder, {VELKOR_PROGRESS_BINARY, "--csv"}, "");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.err, "");
  const std::regex row(
      "\"Ann: Lee, Jr\\.\",(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d),(-?\\d+),"
      "(\\d+),(\\d+),([A-F]\\+?),(-?\\d+)");
  std::vector<std::string> read;
  for (auto it = std::sregex_iterator(csv.out.begin(), csv.out.end(), row);
       it != std::sregex_iterator(); ++it) {
    read.push_back((*it)[4].str() + "," + (*it)[5].str());
  }
  EXPECT_EQ(read, reported) << csv.out;
  EXPECT_EQ(csv.out.rfind("learner,ended,elapsed_seconds,score,percent,grade,performance\n", 0),
            0u);

  const Command table = run(folder, {VELKOR_PROGRESS_BINARY}, "");
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.err, "");
  EXPECT_NE(table.out.find("\n     3  "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("  Ann: Lee, Jr.\n"), std::string::npos) << table.out;
}

TEST(ProgressExecutable, TheChartAndTheReportAreOnePlaceHoweverItIsSpelled) {
  ScratchFolder folder;
  const std::string progress = VELKOR_PROGRESS_BINARY;
  writeFile(folder.file("records.txt"), roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  std::filesystem::create_directory(folder.file("dir"));
  const std::string here = std::filesystem::path(folder.path()).filename().string();
  std::vector<std::string> spellings = {"./a", "../" + here + "/a", folder.file("a"), "dir/../a",
                                        ".//a"};
  if (!ON_WINDOWS) {
    std::filesystem::create_symlink("a", folder.file("b"));  // leads nowhere yet
    spellings.push_back("b");
  } else {
    spellings.push_back("A");
  }
  for (const std::string& spelling : spellings) {
    const Command result = run(folder, {progress, "--svg", "a", "--html", spelling}, "");
    EXPECT_EQ(result.status, 2) << spelling;
    EXPECT_EQ(result.err, "velkor-progress: will not write the chart and the report both to '" +
                              spelling + "'\n")
        << spelling;
    EXPECT_FALSE(std::filesystem::exists(folder.file("a"))) << spelling;
  }
}

// The clock text of `hour`:`minute` on the day `month`/`day` of 2026, as a records block ends.
std::string fridayClockText(int month, int day, int hour, int minute) {
  std::tm fields{};
  fields.tm_year = 2026 - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  // 1970-01-01 was a Thursday.
  fields.tm_wday =
      static_cast<int>((daysFromCivil(2026, month, day).time_since_epoch().count() % 7 + 11) % 7);
  char text[CLOCK_TEXT_SIZE];
  writeClockText(fields, text);
  return text;
}

// A teacher's Friday: the records.txt of a classroom PC copied to a folder of the stick each week,
// each copy the last one grown by a week; the class list names one pupil by two spellings and one
// who has not practised; pupils of another class and last term's rounds are in the records.
TEST(ProgressExecutable, AClassOverTheTermFromTenWeeklyCopies) {
  ScratchFolder folder;
  // Last term: Zoe did well, and a pupil of 4a practised.
  std::string grown;
  for (int day = 1; day <= 12; ++day) {
    grown += roundOf("Zoë Brandt", 10, fridayClockText(6, day, 9, 0)) +
             roundOf("Mira", 6, fridayClockText(6, day, 9, 30));
  }
  writeFile(folder.file("5b.txt"),
            "# Class 5b, autumn term\r\nAnn Lee\r\nSamuel | Sam\r\nZoë Brandt\r\nCarl Ode\r\n");
  std::vector<std::string> arguments = {VELKOR_PROGRESS_BINARY, "--class", "5b.txt", "--since",
                                        "2026-09-01"};
  for (int week = 0; week < 10; ++week) {
    // Monday to Thursday of the week whose Friday is the 4th of September and on.
    const auto clockText = [week](int weekday, int hour) {
      const int day = 7 * week + weekday;  // after Monday the 31st of August
      return day == 0    ? fridayClockText(8, 31, hour, 0)
             : day <= 30 ? fridayClockText(9, day, hour, 0)
             : day <= 61 ? fridayClockText(10, day - 30, hour, 0)
                         : fridayClockText(11, day - 61, hour, 0);
    };
    grown += roundOf("Ivo", 9, clockText(0, 8)) + roundOf("Zoë Brandt", 5, clockText(0, 10), 400) +
             roundOf("Ann Lee", 6 + week % 4, clockText(1, 10), 300 + 60 * week) +
             roundOf("Samuel", week < 5 ? 7 : 8, clockText(2, 11), 500) +
             (week < 3 ? roundOf("Sam", 5, clockText(3, 9), 3600) : "") +
             roundOf("Zoë Brandt", 4, clockText(3, 10), 400);
    const std::string room = "room" + std::to_string(week + 1);
    std::filesystem::create_directory(folder.file(room));
    writeFile(folder.file(room + "/records.txt"), grown);
    arguments.push_back(room + "/records.txt");
  }
  const Command table = run(folder, arguments, "");
  EXPECT_EQ(table.status, 0);
  // Zoë's rounds of last term, and her Monday before the term, are not counted: she needs help.
  EXPECT_EQ(table.out,
            "rounds  last round  mean  best  grade  trend  learner\n"
            "    10  2026-11-03  73.0    90      C   +2.0  Ann Lee\n"
            "     0  no rounds yet                         Carl Ode\n"
            "    13  2026-11-04  69.2    80      B  +18.0  Samuel\n"
            "    19  2026-11-05  44.7    50      F   +0.0  Zoë Brandt  needs help\n");
  EXPECT_EQ(table.err,
            "velkor-progress: left out 312 repeated rounds (copies of rounds already read)\n"
            "velkor-progress: counted 'Sam' and 'Samuel' as one learner, 'Samuel'\n"
            "velkor-progress: left out 9 rounds of 1 learner not on the class list: 'Ivo'\n");

  arguments.insert(arguments.begin() + 1, {"--html", "5b.html", "--title", "Class 5b"});
  EXPECT_EQ(run(folder, arguments, "").status, 0);
  const std::string html = readFile(folder.file("5b.html"));
  EXPECT_NE(html.find("<title>Class 5b, from 2026-09-01</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>Class 5b</h1>\n<p>Period from 2026-09-01. Rounds from 2026-09-01 "
                      "to 2026-11-05: 4 learners, 42 rounds, 1 needs help. Made on "),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<strong>no rounds yet</strong>"), std::string::npos);
  for (const char* other : {"Ivo", "Mira", "2026-06"}) {
    EXPECT_EQ(html.find(other), std::string::npos) << other;
  }
}

TEST(ProgressExecutable, ExitStatusesAndStreams) {
  ScratchFolder folder;
  const std::string progress = VELKOR_PROGRESS_BINARY;
  Command result = run(folder, {progress}, "");  // no records.txt here
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "velkor-progress: cannot open 'records.txt': No such file or directory\n");

  result = run(folder, {progress, "--bogus"}, "");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");

  if (!ON_WINDOWS) {  // Linux's disk that is always full
    writeFile(folder.file("records.txt"), roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
    ASSERT_EQ(runProgram({progress}, {folder.path(), "/dev/null", "/dev/full", "err"}), 2);
    EXPECT_EQ(readFile(folder.file("err")),
              "velkor-progress: cannot write the output: No space left on device\n");
  }

  // The chart never takes the place of the file that standard output goes to.
  writeFile(folder.file("records.txt"), roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  EXPECT_EQ(runProgram({progress, "--svg", "chart.svg"}, {folder.path(), "", "chart.svg", "err"}),
            2);
  EXPECT_EQ(readFile(folder.file("err")),
            inTextMode("velkor-progress: will not write the chart to 'chart.svg', where the "
                       "output goes\n"));
  EXPECT_EQ(readFile(folder.file("chart.svg")), "");

  writeFile(folder.file("records.txt"), "nothing to see\n");
  result = run(folder, {progress}, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
}

TEST(ProgressExecutable, ReadsEveryFileThatAPatternNames) {
  SKIP_OFF_WINDOWS("elsewhere the shell expands patterns");
  ScratchFolder folder;
  std::filesystem::create_directory(std::filesystem::u8path(folder.file("usb")));
  writeFile(folder.file("usb/pc01.txt"), roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  writeFile(folder.file("usb/\u0411\u043e\u0440\u0438\u0441.txt"),
            roundOf("Boris", 6, "Mon Mar 01 09:16:45 2004"));
  writeFile(folder.file("usb/\u65e5\u672c.txt"), roundOf("Yuki", 7, "Mon Mar 01 09:17:45 2004"));
  writeFile(folder.file("usb/notes.log"), roundOf("Zed", 8, "Mon Mar 01 09:18:45 2004"));
  const std::string progress = VELKOR_PROGRESS_BINARY;

  for (const char* pattern : {"usb\\*.txt", "usb/*.txt"}) {
    const Command csv = run(folder, {progress, "--csv", pattern}, "");
    EXPECT_EQ(csv.status, 0) << pattern;
    EXPECT_EQ(csv.err, "") << pattern;
    for (const char* learner : {"\nAnn,", "\nBoris,", "\nYuki,"}) {
      EXPECT_NE(csv.out.find(learner), std::string::npos) << pattern << csv.out;
    }
    EXPECT_EQ(csv.out.find("Zed"), std::string::npos) << pattern << csv.out;
  }

  // A pattern that matches nothing is a file that is not there.
  const Command none = run(folder, {progress, "usb\\*.csv", "usb\\pc01.txt"}, "");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, "velkor-progress: cannot open 'usb\\*.csv': No such file or directory\n");
}

TEST(ProgressExecutable, ReadsAndWritesFilesNamedInAnyLanguage) {
  SKIP_OFF_WINDOWS("elsewhere names are bytes, taken and used as they are");
  ScratchFolder folder;
  // Run in a folder named in Russian, with a blank: Класс 5б.
  const std::string classFolder = folder.file("\u041a\u043b\u0430\u0441\u0441 5\u0431");
  std::filesystem::create_directory(std::filesystem::u8path(classFolder));
  writeFile(folder.file("input"), "");
  const auto runThere = [&](const std::vector<std::string>& argv) {
    const int status = runProgram(
        argv, {classFolder, folder.file("input"), folder.file("out"), folder.file("err")});
    return Command{status, asWritten(readFile(folder.file("out"))),
                   asWritten(readFile(folder.file("err")))};
  };
  const std::string records = "\u0417\u0430\u043f\u0438\u0441\u0438.txt";  // Записи.txt
  const std::string chart = "\u56fe\u8868.svg";                            // 图表.svg
  const std::string report = "\u00d6\u0440\u0442.html";                    // Öрт.html
  writeFile(classFolder + "/" + records, roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004"));
  const std::string progress = VELKOR_PROGRESS_BINARY;

  const std::string chartPath = classFolder + "/" + chart;
  const std::string reportPath = classFolder + "/" + report;
  // Twice: the second run puts the chart and report in the place of the first's.
  for (int pass = 0; pass < 2; ++pass) {
    const Command result = runThere({progress, "--csv", "--svg", chart, "--html", report, records});
    EXPECT_EQ(result.status, 0) << pass;
    EXPECT_EQ(result.err, "") << pass;
    EXPECT_NE(result.out.find("\nAnn,2004-03-01T09:15:45,"), std::string::npos) << result.out;
    EXPECT_EQ(readFile(chartPath).rfind("<?xml", 0), 0u) << pass;
    EXPECT_EQ(readFile(reportPath).rfind("<!DOCTYPE html>", 0), 0u) << pass;
  }

  const Command missing = runThere({progress, "\u041d\u0435\u0442.txt"});  // Нет.txt
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "velkor-progress: cannot open '\u041d\u0435\u0442.txt': No such file or directory\n");

  // One file whatever the case of its letters, as Windows names files: öрт.html is Öрт.html.
  const std::string lower = "\u00f6\u0440\u0442.html";
  const Command same = runThere({progress, "--svg", report, "--html", lower, records});
  EXPECT_EQ(same.status, 2);
  EXPECT_EQ(same.err,
            "velkor-progress: will not write the chart and the report both to '" + lower + "'\n");
}

}  // namespace
