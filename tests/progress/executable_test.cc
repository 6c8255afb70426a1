// Plays real rounds with the built drill, then reads its records.txt back with the built
// velkor-progress, both run as programs in a folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "fakes.h"
#include "progress_fixtures.h"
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
