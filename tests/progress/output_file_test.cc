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
#endif

#include "support/capture.h"
#include "support/host.h"
#include "support/records_block.h"
#include "support/scratch_file.h"

namespace {

// A chart as velkor-progress writes it: the mark near its start.
std::string chart() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + std::string(OUTPUT_MARK) + "\n<svg/>\n";
}

// The names of the files in `folder`.
std::vector<std::string> filesIn(const ScratchFolder& folder) {
  std::vector<std::string> names;
  std::transform(std::filesystem::directory_iterator(folder.path()),
                 std::filesystem::directory_iterator(), std::back_inserter(names),
                 [](const auto& entry) { return entry.path().filename().string(); });
  std::sort(names.begin(), names.end());
  return names;
}

class OutputFileTest : public ::testing::Test {
 protected:
  // Writes chart() to `path` as the chart, reading `inputs`; the message if it was not written.
  std::string writeChart(const std::string& path,
                         const std::function<void(std::FILE*)>& write = writeNewChart) {
    const OutputTarget target{path, "the chart", &inputs, out.stream()};
    std::string problem;
    const bool written = writeOutputFile(target, write, problem);
    EXPECT_EQ(written, problem.empty()) << path;
    return problem;
  }
  static void writeNewChart(std::FILE* file) { std::fputs(chart().c_str(), file); }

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
  const std::vector<Case> cases = {
      {"new.svg", "-", true},
      {"empty.svg", "", true},
      {"ours.svg", chart() + "<!-- an older one -->", true},
      {"earlier.svg",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
       "width=\"960\" height=\"556\" viewBox=\"0 0 960 556\">\n<title>Percent per round</title>\n",
       true},  // a chart of a version before the mark
      {"pom.xml", "<?xml version=\"1.0\"?>\n<project></project>\n", false},
      {"drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", false},
      {"class2.txt", block(BlockLines()), false},
      {"notes.txt", "Ann did well\n", false},
  };
  for (const Case& c : cases) {
    const std::string path = folder.file(c.name);
    if (c.content != "-") writeFile(path, c.content);
    const std::string problem = writeChart(path);
    if (c.written) {
      EXPECT_EQ(problem, "") << c.name;
      EXPECT_EQ(readFile(path), chart()) << c.name;
    } else {
      EXPECT_EQ(problem,
                "will not write the chart over '" + path + "', which velkor-progress did not write")
          << c.name;
      EXPECT_EQ(readFile(path), c.content) << c.name;
    }
  }
  std::vector<std::string> names(cases.size());
  std::transform(cases.begin(), cases.end(), names.begin(), [](const Case& c) { return c.name; });
  std::sort(names.begin(), names.end());
  EXPECT_EQ(filesIn(folder), names);  // nothing left beside them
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
  const OutputTarget target{path, "the chart", &inputs, file};
  std::string problem;
  EXPECT_FALSE(writeOutputFile(target, writeNewChart, problem));
  std::fclose(file);
  EXPECT_EQ(problem, "will not write the chart to '" + path + "', where the output goes");
  EXPECT_EQ(readFile(path), "");

  EXPECT_EQ(writeChart(folder.path()),
            "cannot write the chart to '" + folder.path() + "': Is a directory");
}

TEST_F(OutputFileTest, LooksAgainWhenTheFileIsWhole) {
  // Records that arrive at the path while the chart is being made are kept.
  const std::string path = folder.file("class.txt");
  const std::string problem = writeChart(path, [&path](std::FILE* file) {
    writeNewChart(file);
    writeFile(path, "records\n");
  });
  EXPECT_EQ(problem,
            "will not write the chart over '" + path + "', which velkor-progress did not write");
  EXPECT_EQ(readFile(path), "records\n");
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"class.txt"});
}

TEST_F(OutputFileTest, ALinkStaysALink) {
  SKIP_ON_WINDOWS("symbolic links");
  writeFile(folder.file("real.svg"), chart() + "old");
  std::filesystem::create_symlink("real.svg", folder.file("link.svg"));
  EXPECT_EQ(writeChart(folder.file("link.svg")), "");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.svg")));
  EXPECT_EQ(readFile(folder.file("real.svg")), chart());
}

TEST_F(OutputFileTest, AChartThatCannotBeWrittenWholeLeavesTheOldOne) {
  SKIP_ON_WINDOWS("a file-size limit");
#ifndef _WIN32
  const std::string path = folder.file("old.svg");
  writeFile(path, chart() + "a good chart");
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
  EXPECT_EQ(readFile(path), chart() + "a good chart");
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"old.svg"});

  // A device is written to as it is: here the disk that is always full.
  EXPECT_EQ(writeChart("/dev/full"),
            "cannot write the chart to '/dev/full': No space left on device");
#endif
}

}  // namespace
