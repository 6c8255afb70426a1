/*
 * Drives the whole drill dialogue in-process through runDrillOn, feeding it scripted input, clock
 * readings and random draws, then comparing what it printed and what it appended to the records
 * file. The fixture owns a scratch folder, a clock replaying five readings and a random source
 * replaying roundDraws(), so each fixture test sees the same problems in the same order. Tests
 * that need another script build their own clock and random source per case. Answers are typed as
 * lines that the drill judges one by one.
 */
#include "drill/drill_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "support/host.h"

namespace {

using namespace std::chrono_literals;

const char* const BANNER =
    "velkor: practise adding and subtracting fractions and mixed numbers.\n"
    "Answer each problem as a mixed number in lowest terms, like '2 1/6', '3/4' or '5'.\n"
    "\n";

// Five problems with their answers, repeated to fill a round:
//   1 1/2 + 2/3 = 2 1/6,  5/6 - 3/4 = 1/12,  1/2 - 1/2 = 0/1,  2 + 3 = 5,  2/3 + 1 = 1 2/3
std::vector<int> fiveProblems() {
  std::vector<int> draws;
  // Each drawsFor gives the five raw values of one problem. Subtraction shows the larger operand
  // first, so drawsFor(3, 4, 5, 6, '-') reads as 5/6 - 3/4, and operands show reduced and mixed,
  // so 3/2 shows as 1 1/2 and 10/5 as 2.
  for (const auto& p :
       {drawsFor(3, 2, 2, 3, '+'), drawsFor(3, 4, 5, 6, '-'), drawsFor(1, 2, 2, 4, '-'),
        drawsFor(10, 5, 3, 1, '+'), drawsFor(10, 15, 7, 7, '+')}) {
    draws.insert(draws.end(), p.begin(), p.end());
  }
  return draws;
}

// Draws for two rounds and the problem after them: the first eleven problems are fiveProblems()
// twice and then 1/2 + 1/3.
std::vector<int> roundDraws() {
  std::vector<int> draws = fiveProblems();
  const std::vector<int> again = fiveProblems();
  draws.insert(draws.end(), again.begin(), again.end());
  // The drill makes the next problem right after each answer, so this eleventh problem is already
  // drawn when round one ends and opens round two.
  const std::vector<int> eleventh = drawsFor(1, 2, 1, 3, '+');
  draws.insert(draws.end(), eleventh.begin(), eleventh.end());
  return draws;
}

// The zero result is typed as '0/1', the answer text the drill shows.
const char* const TEN_RIGHT = "2 1/6\n1/12\n0/1\n5\n1 2/3\n2 1/6\n1/12\n0/1\n5\n1 2/3\n";

class DrillLoopTest : public testing::Test {
 protected:
  DrillRun run(const std::string& input) {
    return runDrillOn(input, clock.clock(), random.source(), records());
  }
  std::string records() const { return folder.file("records.txt"); }
  // Counts overlapping matches too, since each search restarts one byte after the last hit:
  // count("aaa", "aa") is 2.
  static int count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
  }

  ScratchFolder folder;
  // The seed and round one's start both read START, round one ends 45s later (Elapsed time: 45
  // seconds), round two starts at 100s, and 130s is left for its end.
  ScriptedClock clock{{START, START, START + 45s, START + 100s, START + 130s}};
  ScriptedRandom random{roundDraws()};
};

TEST_F(DrillLoopTest, PlaysARoundByteForByte) {
  // Empty lines are skipped rather than judged, while '   ' counts as a wrong answer to problem 5.
  // '2/24' fails as not in lowest terms, '13/6' fails as not mixed, '0' passes for 0/1, and the
  // trailing CR of the last answer is ignored.
  const DrillRun result =
      run("Ann\n"
          "2 1/6\n2/24\n0\n\n\n5\n   \n13/6\n1/12\n0/1\n5\n1 2/3\r\n"
          "n\n");
  // After 'n' the run exits 0 and the output stops on the question itself, with no line break.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            std::string(BANNER) +
                "What is your name? "
                "Starting time:  Mon Mar 01 09:15:00 2004\n\n\n"
                "Ok, GO!!!   Good luck!!!\n\n"
                "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n"
                " 1.   1 1/2  +  2/3 =   That is right, Ann!  Now you have 1 out of 1\n\n"
                " 2.   5/6  -  3/4 =   Sorry ... the correct answer is   1/12\n\n"
                " 3.   1/2  -  1/2 =   That is right, Ann!  Now you have 2 out of 3\n\n"
                " 4.   2  +  3 =   That is right, Ann!  Now you have 3 out of 4\n\n"
                " 5.   2/3  +  1 =   Sorry ... the correct answer is   1 2/3\n\n"
                " 6.   1 1/2  +  2/3 =   Sorry ... the correct answer is   2 1/6\n\n"
                " 7.   5/6  -  3/4 =   That is right, Ann!  Now you have 4 out of 7\n\n"
                " 8.   1/2  -  1/2 =   That is right, Ann!  Now you have 5 out of 8\n\n"
                " 9.   2  +  3 =   That is right, Ann!  Now you have 6 out of 9\n\n"
                "10.   2/3  +  1 =   That is right, Ann!  Now you have 7 out of 10\n\n"
                "-------- velkor.exe freeware from velkor.example.org---------\n"
                "Test results for Ann:\n"
                "Ending time:    Mon Mar 01 09:15:45 2004\n"
                "Starting time:  Mon Mar 01 09:15:00 2004\n"
                "Elapsed time:   45 seconds.\n\n"
                "Test description: 10 problems, add/subtract mixed numbers\n"
                "Numerators 1-10, denominators 1-15, Answers are always positive\n"
                "You got 7 right out of 10.  Grade is 70% -- C\n"
                "Timed performance score is 10\n"
                "\nDo you want to go again? (y or n) ");
  // The records block words its lines differently from the console report and carries no prompt or
  // blank line.
  EXPECT_EQ(readFile(records()),
            inTextMode("-------- velkor.exe freeware from velkor.example.org---------\n"
                       "Test results for Ann:\n"
                       "Ending time:    Mon Mar 01 09:15:45 2004\n"
                       "Starting time:  Mon Mar 01 09:15:00 2004\n"
                       "Elapsed time:   45 seconds.\n"
                       "10 problems, add/subtract mixed numbers\n"
                       "Problems/answers mixed numbers in lowest terms\n"
                       "Operands = 1-10 / 1-15, answers are always positive\n"
                       "Results: 7 right out of 10, grade 70% / C\n"
                       "Time/performance rating: 10\n"));
}

TEST_F(DrillLoopTest, SeedsOnceFromTheClockBeforeTheFirstProblem) {
  run(std::string("Ann\n") + TEN_RIGHT + "y\n" + TEN_RIGHT + "n\n");
  // One seed serves the whole run; the second round does not reseed.
  ASSERT_EQ(random.seeds.size(), 1u);
  // The seed is START's count of seconds, from the first clock reading.
  EXPECT_EQ(random.seeds[0], 1078132500u);
  EXPECT_EQ(random.drawn, 5u * 21);  // the first problem and one after each of 20 answers
}

TEST_F(DrillLoopTest, SecondRoundOpensWithTheProblemMadeAfterTheTenthAnswer) {
  // 'yes' starts with y and plays again; the input then ends at round two's first problem, so the
  // output ends with that prompt and a line break.
  const DrillRun result = run(std::string("Ann\n") + TEN_RIGHT + "yes\n");
  const std::string secondRound =
      "\nDo you want to go again? (y or n) "
      "Starting time:  Mon Mar 01 09:16:40 2004\n\n\n"
      "Ok, GO!!!   Good luck!!!\n\n"
      "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n"
      " 1.   1/2  +  1/3 =   \n";
  ASSERT_GE(result.output.size(), secondRound.size());
  EXPECT_EQ(result.output.substr(result.output.size() - secondRound.size()), secondRound);
  // Ten right in the same 45 seconds rates 22, against 10 for seven right in
  // PlaysARoundByteForByte.
  EXPECT_NE(result.output.find("You got 10 right out of 10.  Grade is 100% -- A+\n"
                               "Timed performance score is 22\n"),
            std::string::npos);
}

TEST_F(DrillLoopTest, OnlyRepliesStartingWithYPlayAgain) {
  struct Case {
    const char* reply;
    bool again;
  };
  // Only a first byte of 'y' or 'Y' plays again: a leading space, an empty line or any other byte
  // means no.
  const Case cases[] = {{"y", true},  {"Y", true}, {"yes", true}, {"Yup", true}, {"n", false},
                        {"N", false}, {"", false}, {" y", false}, {"x", false},  {"\xff", false}};
  for (const Case& c : cases) {
    ScriptedClock caseClock{{START}};
    // An empty script draws zeros, so every problem is 1 - 1 and each '1' is wrong, which does not
    // affect the replay question.
    ScriptedRandom caseRandom;
    const DrillRun result =
        runDrillOn(std::string("Ann\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n") + c.reply + "\n",
                   caseClock.clock(), caseRandom.source(), records());
    EXPECT_EQ(result.status, 0) << c.reply;
    EXPECT_EQ(count(result.output, "Ok, GO!!!"), c.again ? 2 : 1) << c.reply;
    if (!c.again) {
      // A declined round ends the output on the question; end of input would have added a line
      // break.
      EXPECT_EQ(result.output.substr(result.output.size() - 9), "(y or n) ") << c.reply;
    }
  }
}

TEST_F(DrillLoopTest, NamesAreTakenAsTypedUpTo255Characters) {
  struct Case {
    std::string typed, shown;
  };
  const std::string longName = std::string(255, 'a') + std::string(45, 'b');
  std::string yo127;  // U+0451, two bytes each: 254 bytes
  for (int i = 0; i < 127; ++i) yo127 += "\xD1\x91";
  // The name keeps its first 255 bytes, with a trailing CR dropped and printf directives printed
  // literally. 127 two-byte characters fill 254 bytes, and the 128th would straddle byte 255, so
  // it is dropped whole. 300 repeats of a lone lead byte, with no continuation bytes, are cut at
  // exactly 255.
  const Case cases[] = {{"", ""},
                        {longName, std::string(255, 'a')},
                        {"Ann\r", "Ann"},
                        {"%s%n%d", "%s%n%d"},
                        {yo127 + "\xD1\x91" + yo127, yo127},  // never half a character
                        {std::string(300, '\xD1'), std::string(255, '\xD1')}};
  for (const Case& c : cases) {
    ScriptedClock caseClock{{START}};
    // Each case plays only problem 1, answered right, so the name shows in the first feedback
    // line.
    ScriptedRandom caseRandom(drawsFor(3, 2, 2, 3, '+'));
    const DrillRun result =
        runDrillOn(c.typed + "\n2 1/6\n", caseClock.clock(), caseRandom.source(), records());
    EXPECT_NE(result.output.find(" 1.   1 1/2  +  2/3 =   That is right, " + c.shown +
                                 "!  Now you have 1 out of 1\n\n"),
              std::string::npos)
        << c.typed;
  }
}

TEST_F(DrillLoopTest, DecimalsAfterAWholeNumberAreAnotherNumber) {
  // The fourth problem is 2 + 3 = 5.
  struct Case {
    const char* typed;
    const char* feedback;
  };
  // A digit right after '.' or ',' that follows 5 makes the answer wrong, even 5.0. A bare dot, or
  // a decimal after a space, is trailing text and leaves 5 right.
  const Case cases[] = {
      {"5.5", "Sorry ... the correct answer is   5\n\n"},
      {"5,5", "Sorry ... the correct answer is   5\n\n"},
      {"5.0", "Sorry ... the correct answer is   5\n\n"},
      {"5.", "That is right, Ann!  Now you have 4 out of 4\n\n"},
      {"5 .5", "That is right, Ann!  Now you have 4 out of 4\n\n"},
  };
  for (const Case& c : cases) {
    ScriptedClock caseClock{{START}};
    ScriptedRandom caseRandom{roundDraws()};
    const DrillRun result = runDrillOn(std::string("Ann\n2 1/6\n1/12\n0/1\n") + c.typed + "\n",
                                       caseClock.clock(), caseRandom.source(), records());
    // Matching the start of problem 5 as well shows the whole line was taken as one answer.
    EXPECT_NE(result.output.find(std::string(" 4.   2  +  3 =   ") + c.feedback + " 5.   "),
              std::string::npos)
        << c.typed;
  }
}

TEST_F(DrillLoopTest, WrongThenRightCountsProblemsAsked) {
  // '1' is wrong for 2 1/6 and '1/12' is right for problem 2, so the tally counts wrong problems
  // as asked: 1 out of 2.
  const DrillRun result = run("Ann\n1\n1/12\n");
  EXPECT_NE(
      result.output.find("Sorry ... the correct answer is   2 1/6\n\n"
                         " 2.   5/6  -  3/4 =   That is right, Ann!  Now you have 1 out of 2\n\n"),
      std::string::npos);
}

TEST_F(DrillLoopTest, EndOfInputAtAnyPromptEndsTheRunOnAFreshLine) {
  const std::string fullRound = std::string("Ann\n") + TEN_RIGHT;
  struct Case {
    const char* where;
    std::string input;
    std::string outputEnd;
    bool logged;
  };
  // Wherever input ends, the drill closes the pending prompt with a line break and exits 0. A last
  // line without a line break still counts, so 'Ann' alone reaches problem 1 and a bare 'y' opens
  // round two. Only runs that finished a round have records.
  const Case cases[] = {
      {"name prompt", "", "What is your name? \n", false},
      {"name without line break", "Ann", " 1.   1 1/2  +  2/3 =   \n", false},
      {"first problem", "Ann\n", " 1.   1 1/2  +  2/3 =   \n", false},
      {"after empty lines", "Ann\n\n\n\r\n", " 1.   1 1/2  +  2/3 =   \n", false},
      {"tenth problem", "Ann\n2 1/6\n1/12\n0/1\n5\n1 2/3\n2 1/6\n1/12\n0/1\n5\n",
       "10.   2/3  +  1 =   \n", false},
      {"go again", fullRound, "(y or n) \n", true},
      {"reply without line break", fullRound + "y", " 1.   1/2  +  1/3 =   \n", true},
  };
  for (const Case& c : cases) {
    ScratchFolder caseFolder;
    ScriptedClock caseClock{{START}};
    ScriptedRandom caseRandom{roundDraws()};
    const DrillRun result =
        runDrillOn(c.input, caseClock.clock(), caseRandom.source(), caseFolder.file("records.txt"));
    EXPECT_EQ(result.status, 0) << c.where;
    ASSERT_GE(result.output.size(), c.outputEnd.size()) << c.where;
    EXPECT_EQ(result.output.substr(result.output.size() - c.outputEnd.size()), c.outputEnd)
        << c.where;
    EXPECT_EQ(readFile(caseFolder.file("records.txt")).empty(), !c.logged) << c.where;
  }
}

TEST_F(DrillLoopTest, AnswerLinesOfAnyLengthAndBytes) {
  // A long right answer counts on its first 255 characters; the rest of the line is dropped,
  // so the next line answers the next problem.
  const std::string longRight = "2 1/6" + std::string(250, ' ') + "garbage to drop\n";
  const char raw[] = "\0\x01\xff\x80%n%s 1/12\n";
  // sizeof raw - 1 drops only the terminator; building from the pointer alone would stop at the
  // leading NUL.
  const std::string bytes(raw, sizeof raw - 1);
  // The second answer puts a NUL, control and high bytes and printf directives ahead of ' 1/12'
  // and is judged wrong. The 100000-byte line is judged wrong for 0/1, and the drill then moves on
  // to problem 4.
  const DrillRun result = run("Ann\n" + longRight + bytes + std::string(100000, 'x') + "\n");
  EXPECT_NE(result.output.find("Now you have 1 out of 1\n\n 2."), std::string::npos);
  EXPECT_NE(result.output.find("Sorry ... the correct answer is   1/12\n\n 3."), std::string::npos);
  EXPECT_NE(result.output.find("Sorry ... the correct answer is   0/1\n\n 4."), std::string::npos);
}

}  // namespace
