#include "progress/output_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/capture.h"
#include "support/host.h"
#include "support/records_block.h"
#include "support/scratch_file.h"

namespace {

namespace fs = std::filesystem;

// The first two lines of a chart.
std::string xml() { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }
std::string mark() { return std::string(OUTPUT_MARK) + "\n"; }

// A chart as velkor-progress writes it: the mark as its second line, whole to its closing tag.
std::string chart() {
  return xml() + mark() + "<svg xmlns=\"http://www.w3.org/2000/svg\">\n</svg>\n";
}
// A class report as velkor-progress writes it.
std::string report() { return "<!DOCTYPE html>\n" + mark() + "<html lang=\"en\">\n</html>\n"; }
// A chart of a version before the mark.
std::string earlierChart(const std::string& size = "width=\"960\" height=\"556\"",
                         const std::string& body = "<g/>\n") {
  return xml() + "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size +
         " viewBox=\"0 0 960 556\">\n<title>Percent per round</title>\n" + body + "</svg>\n";
}

// The names of the files in `folder`.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::transform(fs::directory_iterator(folder), fs::directory_iterator(),
                 std::back_inserter(names),
                 [](const auto& entry) { return entry.path().filename().string(); });
  std::sort(names.begin(), names.end());
  return names;
}

class OutputFileTest : public ::testing::Test {
 protected:
  // Writes chart() to `path` as the chart, reading `inputs`; the message if it was not written.
  std::string writeChart(const std::string& path,
                         const std::function<void(std::FILE*)>& write = writeNewChart,
                         const std::function<void()>& beforeRename = nullptr) {
    OutputFile file({path, "the chart", &inputs, out.stream()});
    file.beforeRename = beforeRename;
    std::string problem;
    const bool written = file.write(write, problem);
    EXPECT_EQ(written, problem.empty()) << path;
    return problem;
  }
  static void writeNewChart(std::FILE* file) { std::fputs(chart().c_str(), file); }
  static std::string notOurs(const std::string& path) {
    return "will not write the chart over '" + path + "', which velkor-progress did not write";
  }

  ScratchFolder folder;
  std::vector<std::string> inputs;
  Capture out;
};

TEST_F(OutputFileTest, GoesOnlyWhereNothingButItsOwnFileIsLost) {
  struct Case {
    std::string name;
    std::string content;  // "-" for no file at all
    bool written;
  };
  BlockLines marked;
  marked.name = std::string(OUTPUT_MARK);  // a learner's name that is the mark
  const std::string records = block(BlockLines{});
  const std::vector<Case> cases = {
      {"new.svg", "-", true},
      {"empty.svg", "", true},
      {"chart.svg", chart(), true},
      {"report.html", report(), true},
      {"earlier.svg", earlierChart(), true},
      {"pom.xml", "<?xml version=\"1.0\"?>\n<project></project>\n", false},
      {"drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>\n", false},
      {"class2.txt", records, false},
      {"notes.txt", "Ann did well\n", false},
      {"byte.svg", "<", false},
      {"marked.txt", block(marked) + records, false},
      {"marked-first.txt", mark() + records + "</svg>\n", false},
      {"notes-after.svg", chart() + "Ann did well\n", false},
      {"two-line-feeds.svg", chart() + "\n", false},
      {"no-line-feed.svg", chart().substr(0, chart().size() - 1), false},
      {"windows.svg", xml().substr(0, xml().size() - 1) + "\r\n" + mark() + "</svg>\n", false},
      {"mark-third.svg", xml() + "\n" + mark() + "</svg>\n", false},
      {"report-as-chart.html", "<!DOCTYPE html>\n" + mark() + "</svg>\n", false},
      {"chart-as-report.svg", xml() + mark() + "</html>\n", false},
      {"records-inside.svg", xml() + mark() + records + "</svg>\n", false},
      {"one-records-line.svg", xml() + mark() + "Time/performance rating: 22\n</svg>\n", false},
      {"mark-and-notes.svg", xml() + std::string(OUTPUT_MARK) + " Ann did well\n</svg>\n", false},
      {"earlier-untitled.svg",
       xml() + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\" viewBox=\"0 0 9 "
               "9\">\n<title>A drawing</title>\n</svg>\n",
       false},
      {"earlier-unsized.svg", earlierChart("width=\"x\" height=\"556\""), false},
      {"earlier-notes.svg", earlierChart() + "Ann did well\n", false},
      {"earlier-records.svg", earlierChart("width=\"960\" height=\"556\"", records), false},
  };
  for (const Case& c : cases) {
    const std::string path = folder.file(c.name);
    if (c.content != "-") writeFile(path, c.content);
    const std::string problem = writeChart(path);
    if (c.written) {
      EXPECT_EQ(problem, "") << c.name;
      EXPECT_EQ(readFile(path), chart()) << c.name;
    } else {
      EXPECT_EQ(problem, notOurs(path)) << c.name;
      EXPECT_EQ(readFile(path), c.content) << c.name;
    }
  }
  std::vector<std::string> names(cases.size());
  std::transform(cases.begin(), cases.end(), names.begin(), [](const Case& c) { return c.name; });
  std::sort(names.begin(), names.end());
  EXPECT_EQ(filesIn(folder.path()), names);  // nothing left beside them
}

// A chart of `size` bytes with a line of records at byte `at`.
std::string chartWithRecordsAt(std::size_t size, std::size_t at) {
  std::string text = xml() + mark();
  const auto fillTo = [&text](std::size_t end) {  // a comment line up to byte `end`
    text += "<!--" + std::string(end - text.size() - 8, '-') + "-->\n";
  };
  fillTo(at);
  text += "Time/performance rating: 22\n";
  fillTo(size - 7);
  return text + "</svg>\n";
}

TEST_F(OutputFileTest, ReadsABoundedPartOfALargeFile) {
  // Lines wholly within the first or the last OWN_FILE_READ_BYTES are read, all of them where
  // the file is no larger than both.
  constexpr std::size_t READ = OWN_FILE_READ_BYTES;
  constexpr std::size_t LINE = 28;  // the line of records with its line feed
  ASSERT_EQ(READ, 65536u);
  struct Case {
    std::size_t size;
    std::size_t at;
    bool written;
  };
  const Case cases[] = {
      {3 * READ, READ - LINE, false},  // its line feed the last byte read at the start
      {3 * READ, READ - LINE + 1, true},
      {3 * READ, 2 * READ, false},  // the first whole line read at the end
      {3 * READ, 2 * READ - 1, true},
      {2 * READ, READ, false},  // all of it read
      {2 * READ + 1, READ, true},
  };
  for (const Case& c : cases) {
    const std::string path = folder.file("big.svg");
    const std::string big = chartWithRecordsAt(c.size, c.at);
    ASSERT_EQ(big.size(), c.size);
    ASSERT_EQ(big.substr(c.at, LINE), "Time/performance rating: 22\n");
    writeFile(path, big);
    EXPECT_EQ(writeChart(path), c.written ? "" : notOurs(path)) << c.size << " " << c.at;
    EXPECT_EQ(readFile(path), c.written ? chart() : big) << c.size << " " << c.at;
  }
}

TEST_F(OutputFileTest, NeverOverARecordsFileReadNorWhereTheOutputGoes) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    inputs.push_back(folder.file(name));
    writeFile(inputs.back(), "");  // an empty records file is still one
  }
  EXPECT_EQ(writeChart(inputs[1]),
            "will not write the chart over the records file '" + inputs[1] + "'");
  EXPECT_EQ(readFile(inputs[1]), "");

  const std::string path = folder.file("out.svg");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  OutputFile output({path, "the chart", &inputs, file});
  std::string problem;
  EXPECT_FALSE(output.write(writeNewChart, problem));
  std::fclose(file);
  EXPECT_EQ(problem, "will not write the chart to '" + path + "', where the output goes");
  EXPECT_EQ(readFile(path), "");

  EXPECT_EQ(writeChart(folder.path()),
            "cannot write the chart to '" + folder.path() + "': Is a directory");
  EXPECT_EQ(writeChart(folder.file("none/chart.svg")), "cannot write the chart to '" +
                                                           folder.file("none/chart.svg") +
                                                           "': No such file or directory");
}

TEST_F(OutputFileTest, LooksAgainWhenTheFileIsWhole) {
  // Records that arrive at the path while the chart is being made are kept.
  const std::string path = folder.file("class.txt");
  const std::string problem = writeChart(path, [&path](std::FILE* file) {
    writeNewChart(file);
    writeFile(path, "records\n");
  });
  EXPECT_EQ(problem, notOurs(path));
  EXPECT_EQ(readFile(path), "records\n");
  EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"class.txt"});
}

TEST_F(OutputFileTest, OnePlaceHoweverItIsSpelled) {
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  fs::create_directory("dir");
  writeFile("file", "");
  const std::string here = fs::path(folder.path()).filename().string();
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  std::vector<Case> cases = {
      {"a", "a", true},
      {"a", "./a", true},
      {"a", "../" + here + "/a", true},
      {"a", folder.file("a"), true},
      {"a", "dir/../a", true},
      {"a", ".//a", true},
      {"a", "none/../a", true},  // neither can be written
      {"dir/a", "dir/./a", true},
      {"a", "dir/a", false},
      {"a", "b", false},
      {"a", "a.svg", false},
      {"a.svg", "A.SVG", ON_WINDOWS},
  };
  if (!ON_WINDOWS) {
    fs::create_symlink("a", "dangling");
    fs::create_symlink("dangling", "twice");
    fs::create_symlink("dir", "linked");
    fs::create_symlink("../a", "dir/up");
    cases.push_back({"a", "dangling", true});
    cases.push_back({"a", "twice", true});
    cases.push_back({"dir/a", "linked/a", true});
    cases.push_back({"a", "dir/up", true});
    cases.push_back({"dir/a", "dir/up", false});
  }
  for (const Case& c : cases) {
    const OutputFile a({c.a, "the chart", &inputs, out.stream()});
    const OutputFile b({c.b, "the report", &inputs, out.stream()});
    EXPECT_EQ(a.samePlaceAs(b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(b.samePlaceAs(a), c.same) << c.a << " " << c.b;
  }
  fs::current_path(before);
}

TEST_F(OutputFileTest, ALinkStaysALink) {
  SKIP_ON_WINDOWS("symbolic links");
  writeFile(folder.file("real.svg"), chart());
  fs::create_symlink("real.svg", folder.file("link.svg"));
  EXPECT_EQ(writeChart(folder.file("link.svg")), "");
  EXPECT_TRUE(fs::is_symlink(folder.file("link.svg")));
  EXPECT_EQ(readFile(folder.file("real.svg")), chart());
  // One that leads nowhere yet leads to where the chart goes.
  fs::create_symlink("new.svg", folder.file("dangling.svg"));
  EXPECT_EQ(writeChart(folder.file("dangling.svg")), "");
  EXPECT_TRUE(fs::is_symlink(folder.file("dangling.svg")));
  EXPECT_EQ(readFile(folder.file("new.svg")), chart());
}

TEST_F(OutputFileTest, WritesWhereItLookedWhateverBecomesOfThePath) {
  SKIP_ON_WINDOWS("symbolic links, and a folder renamed while a file in it is open");
  fs::create_directory(folder.file("a"));
  fs::create_directory(folder.file("b"));
  const std::string link = folder.file("chart.svg");
  const std::string records = block(BlockLines{});
  writeFile(folder.file("a/chart.svg"), chart());
  fs::create_symlink("a/chart.svg", link);
  // The link is pointed elsewhere while the chart is made, and records put at its old target.
  EXPECT_EQ(writeChart(link,
                       [&](std::FILE* file) {
                         writeNewChart(file);
                         fs::remove(link);
                         fs::create_symlink("b/chart.svg", link);
                         writeFile(folder.file("a/chart.svg"), records);
                       }),
            "will not write the chart over '" + link + "', which velkor-progress did not write");
  EXPECT_EQ(readFile(folder.file("a/chart.svg")), records);
  EXPECT_EQ(filesIn(folder.file("a")), std::vector<std::string>{"chart.svg"});
  EXPECT_EQ(filesIn(folder.file("b")), std::vector<std::string>{});

  // The folder is moved away after the last look, and another with records put in its place:
  // the chart goes to the folder looked at.
  writeFile(folder.file("b/chart.svg"), earlierChart());
  EXPECT_EQ(writeChart(link, writeNewChart,
                       [&] {
                         fs::rename(folder.file("b"), folder.file("moved"));
                         fs::create_directory(folder.file("b"));
                         writeFile(folder.file("b/chart.svg"), records);
                       }),
            "");
  EXPECT_EQ(readFile(folder.file("b/chart.svg")), records);
  EXPECT_EQ(readFile(folder.file("moved/chart.svg")), chart());
  EXPECT_EQ(filesIn(folder.file("moved")), std::vector<std::string>{"chart.svg"});
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsPermissions) {
  SKIP_ON_WINDOWS("permission bits; there the folder's permissions apply");
#ifndef _WIN32
  const std::string path = folder.file("chart.svg");
  for (const mode_t mode : {0600u, 0640u, 0444u}) {
    writeFile(path, chart());
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    EXPECT_EQ(writeChart(path), "") << mode;
    struct stat written {};
    ASSERT_EQ(stat(path.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, mode) << mode;
  }
  if (geteuid() == 0) {  // as root, the owner and group are kept too
    ASSERT_EQ(chown(path.c_str(), 4321, 8765), 0);
    EXPECT_EQ(writeChart(path), "");
    struct stat written {};
    ASSERT_EQ(stat(path.c_str(), &written), 0);
    EXPECT_EQ(written.st_uid, 4321u);
    EXPECT_EQ(written.st_gid, 8765u);
  }
  // A new file gets what the umask leaves.
  const mode_t mask = umask(022);
  EXPECT_EQ(writeChart(folder.file("new.svg")), "");
  umask(mask);
  struct stat fresh {};
  ASSERT_EQ(stat(folder.file("new.svg").c_str(), &fresh), 0);
  EXPECT_EQ(fresh.st_mode & 07777, 0644u);
#endif
}

TEST_F(OutputFileTest, ASignalThatEndsTheRunTakesTheTemporaryFileAlong) {
  SKIP_ON_WINDOWS("POSIX signals");
#ifndef _WIN32
  const std::string path = folder.file("chart.svg");
  writeFile(path, earlierChart());
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EXIT(writeChart(path,
                           [signal](std::FILE* file) {
                             writeNewChart(file);
                             std::fflush(file);
                             std::raise(signal);
                           }),
                ::testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"chart.svg"}) << signal;
    EXPECT_EQ(readFile(path), earlierChart());
  }
  // A signal that the run ignores stays ignored.
  const auto earlier = std::signal(SIGHUP, SIG_IGN);
  EXPECT_EQ(writeChart(path,
                       [](std::FILE* file) {
                         writeNewChart(file);
                         std::raise(SIGHUP);
                       }),
            "");
  std::signal(SIGHUP, earlier);
  EXPECT_EQ(readFile(path), chart());
#endif
}

TEST_F(OutputFileTest, ATemporaryFileLeftBehindGoesOnlyIfItIsOurs) {
  const std::string path = folder.file("chart.svg");
  const std::string temporary = folder.file("chart.svg.velkor-progress.tmp");
  const std::string next = folder.file("chart.svg.velkor-progress-1.tmp");
  // What a run cut short by a power failure leaves: gone at the next run.
  for (const std::string& left : {chart(), report(), std::string()}) {
    writeFile(temporary, left);
    EXPECT_EQ(writeChart(path), "");
    EXPECT_EQ(readFile(path), chart());
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"chart.svg"});
  }
  // Anything else stays as it is, and the next name is taken.
  const std::string records = block(BlockLines{});
  for (const std::string& foreign : {std::string("x"), xml() + mark() + "<svg", records}) {
    writeFile(temporary, foreign);
    fs::remove(path);
    std::vector<std::string> during;
    EXPECT_EQ(writeChart(path, writeNewChart, [&] { during = filesIn(folder.path()); }), "");
    EXPECT_EQ(during, (std::vector<std::string>{"chart.svg.velkor-progress-1.tmp",
                                                "chart.svg.velkor-progress.tmp"}));
    EXPECT_EQ(readFile(path), chart());
    EXPECT_EQ(readFile(temporary), foreign);
    EXPECT_FALSE(fs::exists(next));
  }
  // A records file being read, or the file that standard output goes to, even empty.
  inputs.push_back(temporary);
  writeFile(temporary, "");
  EXPECT_EQ(writeChart(path), "");
  EXPECT_TRUE(fs::exists(temporary));
  inputs.clear();
  std::FILE* output = std::fopen(temporary.c_str(), "wb");
  ASSERT_NE(output, nullptr);
  OutputFile file({path, "the chart", &inputs, output});
  std::string problem;
  EXPECT_TRUE(file.write(writeNewChart, problem)) << problem;
  std::fclose(output);
  EXPECT_TRUE(fs::exists(temporary));
  fs::remove(temporary);

  fs::create_directory(temporary);  // a folder of that name
  EXPECT_EQ(writeChart(path), "");
  fs::remove(temporary);
  if (!ON_WINDOWS) {  // a link there is never written through
    writeFile(folder.file("class.txt"), records);
    fs::create_symlink("class.txt", temporary);
    EXPECT_EQ(writeChart(path), "");
    EXPECT_EQ(readFile(folder.file("class.txt")), records);
    EXPECT_TRUE(fs::is_symlink(temporary));
  }
}

TEST_F(OutputFileTest, TheTemporaryNameFitsBesideALongName) {
  SKIP_ON_WINDOWS("a path longer than MAX_PATH");
  // 255 bytes, the most a name may have: the temporary's name is cut to fit, between characters.
  const std::string plain = std::string(251, 'x') + ".svg";
  std::string accented;
  for (int i = 0; i < 125; ++i) accented += "\xC3\xA9";  // é
  accented += ".svg";
  const std::string suffix = ".velkor-progress.tmp";
  const std::pair<std::string, std::string> cases[] = {
      {plain, std::string(235, 'x') + suffix},
      {accented, accented.substr(0, 234) + suffix},
  };
  for (const auto& [name, temporary] : cases) {
    std::vector<std::string> during;
    EXPECT_EQ(
        writeChart(folder.file(name), writeNewChart, [&] { during = filesIn(folder.path()); }), "");
    EXPECT_EQ(during, std::vector<std::string>{temporary});
    EXPECT_EQ(readFile(folder.file(name)), chart());
    fs::remove(folder.file(name));
  }
}

TEST_F(OutputFileTest, AChartThatCannotBeWrittenWholeLeavesTheOldOne) {
  SKIP_ON_WINDOWS("a file-size limit");
#ifndef _WIN32
  const std::string path = folder.file("old.svg");
  writeFile(path, chart());
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  rlimit lowered = limit;
  lowered.rlim_cur = 4096;  // as a disk that fills up
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
  const std::string problem = writeChart(path, [](std::FILE* file) {
    for (int i = 0; i < 1000; ++i) std::fputs("<!-- a long chart ... -->\n", file);
  });
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, signal);
  EXPECT_EQ(problem, "cannot write the chart to '" + path + "': File too large");
  EXPECT_EQ(readFile(path), chart());
  EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"old.svg"});

  // A device is written to as it is: here the disk that is always full.
  EXPECT_EQ(writeChart("/dev/full"),
            "cannot write the chart to '/dev/full': No space left on device");
#endif
}

}  // namespace
