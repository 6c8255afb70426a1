/*
 * Checks the figures computeRoundResult derives from a score and two clock readings, and the
 * console report and records block that printRoundReport writes from them. Console text is caught
 * in Capture streams and the records file goes into a ScratchFolder, so each test can read both
 * back.
 */
#include "drill/round_report.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes.h"
#include "support/capture.h"
#include "support/host.h"

namespace {

// Each row pairs a score and elapsed seconds with the expected percent, grade and timed rating:
// ten right in 45 seconds expects 22, in one second 1000. Elapsed times of 0 or -40 still expect a
// positive rating, such as 810 for 90%.
TEST(RoundResult, WorksOutPercentGradeAndPerformance) {
  struct Case {
    std::int32_t score;
    std::int64_t elapsed;
    std::int32_t percent;
    const char* grade;
    std::int32_t performance;
  };
  const Case cases[] = {
      {10, 45, 100, "A+", 22},  {7, 200, 70, "C", 2},   {0, 30, 0, "F", 0},
      {5, 10, 50, "F", 25},     {6, 10, 60, "D", 36},   {9, 0, 90, "A", 810},
      {10, 1, 100, "A+", 1000}, {8, -40, 80, "B", 640}, {10, 1000000, 100, "A+", 0},
  };
  for (const Case& c : cases) {
    const RoundResult result =
        computeRoundResult(c.score, systemTimeOf(5000), systemTimeOf(5000 + c.elapsed));
    EXPECT_EQ(result.score, c.score);
    EXPECT_EQ(result.percent, c.percent) << c.score;
    EXPECT_STREQ(result.gradeText, c.grade) << c.score;
    EXPECT_EQ(result.elapsedSeconds, static_cast<double>(c.elapsed));
    EXPECT_EQ(result.performance, c.performance) << c.score << " in " << c.elapsed;
  }
  // The widest span between the clock type's least and greatest values expects a rating of 0, as
  // the million-second row does.
  const RoundResult extreme = computeRoundResult(10, ClockValue::min(), ClockValue::max());
  EXPECT_EQ(extreme.performance, 0);
}

// The console report of a round, with the records block written beside it.
std::string reportOf(std::int32_t score, std::int64_t start, std::int64_t end,
                     const std::string& recordsPath, const char* name = "Ann") {
  Capture out;
  Capture err;
  printRoundReport(out.stream(), err.stream(), recordsPath.c_str(), name, score,
                   systemTimeOf(start), systemTimeOf(end));
  // Any text on the error stream fails the calling test, so every report checked through this
  // helper must also be written without complaint.
  EXPECT_EQ(err.text(), "");
  return out.text();
}

TEST(RoundReport, ElapsedSecondsInTheShortestForm) {
  struct Case {
    std::int64_t elapsed;
    const char* shown;
  };
  // The expected texts are what printf's %g conversion gives: at most six significant digits, in
  // exponent form from a million on.
  const Case cases[] = {{0, "0"},
                        {37, "37"},
                        {-40, "-40"},
                        {100000, "100000"},
                        {999999, "999999"},
                        {1000000, "1e+06"},
                        {1234567, "1.23457e+06"}};
  for (const Case& c : cases) {
    ScratchFolder folder;
    const std::string report =
        reportOf(3, 1078132500, 1078132500 + c.elapsed, folder.file("records.txt"));
    const std::string line = std::string("Elapsed time:   ") + c.shown + " seconds.\n";
    EXPECT_NE(report.find(line + "\n"), std::string::npos) << c.elapsed;
    EXPECT_NE(readFile(folder.file("records.txt")).find(inTextMode(line + "10 problems")),
              std::string::npos)
        << c.elapsed;
  }
}

TEST(RoundReport, ShowsBothClockTextsAcrossMidnightAndTheNewYear) {
  ScratchFolder folder;
  // Start and end are 15 seconds apart but fall on different days and years; the ending time is
  // shown before the starting one, and ten right in 15 seconds rates 66.
  const std::string report = reportOf(10, 1798761590, 1798761605, folder.file("records.txt"));
  EXPECT_EQ(report,
            "-------- velkor.exe freeware from velkor.example.org---------\n"
            "Test results for Ann:\n"
            "Ending time:    Fri Jan 01 00:00:05 2027\n"
            "Starting time:  Thu Dec 31 23:59:50 2026\n"
            "Elapsed time:   15 seconds.\n\n"
            "Test description: 10 problems, add/subtract mixed numbers\n"
            "Numerators 1-10, denominators 1-15, Answers are always positive\n"
            "You got 10 right out of 10.  Grade is 100% -- A+\n"
            "Timed performance score is 66\n");
}

TEST(RoundReport, ClockSetBackDuringTheRound) {
  ScratchFolder folder;
  // The end reading is 40 seconds before the start. The elapsed time prints as negative, yet the
  // rating on the console and in the records file is 1000, as for ten right in one second.
  const std::string report = reportOf(10, 1078132500, 1078132460, folder.file("records.txt"));
  EXPECT_NE(report.find("Elapsed time:   -40 seconds.\n\n"), std::string::npos);
  EXPECT_NE(report.find("Timed performance score is 1000\n"), std::string::npos);
  EXPECT_NE(
      readFile(folder.file("records.txt")).find(inTextMode("Time/performance rating: 1000\n")),
      std::string::npos);
}

}  // namespace
