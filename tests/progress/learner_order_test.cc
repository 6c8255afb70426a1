// The order of the learners (--sort): by name as people sort names, or by a figure with ties by
// name, learners without the figure at the end (at the start for the last practice).
#include "progress/learner_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "progress_fixtures.h"

namespace {

// Rounds of learners whose figures tie and differ, and a learner without rounds (as a class list
// gives one), in byte order: Dee, Emil, Learner 10, Learner 2, Zoë, Émile.
RoundList learnersToSort() {
  RoundList list = listOf({roundOf("Learner 10", 3, "Mon Mar 01 09:00:00 2004") +
                           roundOf("Émile", 9, "Mon Mar 01 10:00:00 2004") +
                           roundOf("Learner 2", 5, "Mon Mar 01 11:00:00 2004") +
                           roundOf("Emil", 2, "Tue Mar 02 09:00:00 2004") +
                           roundOf("Zoë", 2, "Tue Mar 02 10:00:00 2004") +
                           roundOf("Learner 2", 3, "Wed Mar 03 09:00:00 2004") +
                           roundOf("Emil", 6, "Thu Mar 04 12:00:00 2004") +
                           roundOf("Learner 10", 5, "Thu Mar 04 12:00:00 2004") +
                           roundOf("Zoë", 4, "Fri Mar 05 09:00:00 2004")});
  list.learners.insert(list.learners.begin(), Learner{"Dee", {"Dee"}});
  for (Round& round : list.rounds) ++round.learner;
  return list;
}

// Each round with its learner's name.
std::vector<std::tuple<WallTime, std::int32_t, std::string>> roundsWithNames(
    const RoundList& list) {
  std::vector<std::tuple<WallTime, std::int32_t, std::string>> rounds(list.rounds.size());
  std::transform(list.rounds.begin(), list.rounds.end(), rounds.begin(), [&list](const Round& r) {
    return std::make_tuple(r.ended, r.percent, list.learners[r.learner].name);
  });
  return rounds;
}

TEST(LearnerOrder, EachKeyWithTiesByNameAndLearnersWithoutTheFigure) {
  struct Case {
    LearnerOrder order;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      // As people sort names: numbers by value, Émile beside Emil.
      {LearnerOrder::NAME, {"Dee", "Emil", "Émile", "Learner 2", "Learner 10", "Zoë"}},
      // Means 30, then 40 three times, then 90; Dee has none.
      {LearnerOrder::MEAN, {"Zoë", "Emil", "Learner 2", "Learner 10", "Émile", "Dee"}},
      // Trends -20, +20 twice, +40; Émile's one round and Dee's none give no trend.
      {LearnerOrder::TREND, {"Learner 2", "Learner 10", "Zoë", "Emil", "Dee", "Émile"}},
      // Dee never practised; Emil and Learner 10 last practised in the same second.
      {LearnerOrder::LAST, {"Dee", "Émile", "Learner 2", "Emil", "Learner 10", "Zoë"}},
  };
  const Collation collation("");
  for (const Case& c : cases) {
    RoundList list = learnersToSort();
    const auto rounds = roundsWithNames(list);
    sortLearners(list, c.order, collation);
    std::vector<std::string> names(list.learners.size());
    std::transform(list.learners.begin(), list.learners.end(), names.begin(),
                   [](const Learner& learner) { return learner.name; });
    EXPECT_EQ(names, c.names) << static_cast<int>(c.order);
    // Every round is still its own learner's, in its place.
    EXPECT_EQ(roundsWithNames(list), rounds) << static_cast<int>(c.order);
  }
}

TEST(LearnerOrder, NamesThatCollateAlikeGoInByteOrder) {
  // Leading zeros make no difference to the value.
  RoundList list = listOf({roundOf("Learner 7", 5, "Mon Mar 01 09:00:00 2004") +
                           roundOf("Learner 007", 5, "Mon Mar 01 10:00:00 2004") +
                           roundOf("Learner 07", 5, "Mon Mar 01 11:00:00 2004")});
  sortLearners(list, LearnerOrder::NAME, Collation(""));
  ASSERT_EQ(list.learners.size(), 3u);
  EXPECT_EQ(list.learners[0].name, "Learner 007");
  EXPECT_EQ(list.learners[1].name, "Learner 07");
  EXPECT_EQ(list.learners[2].name, "Learner 7");
}

TEST(LearnerOrder, TheWordsOfSort) {
  EXPECT_EQ(learnerOrderNamed("name"), LearnerOrder::NAME);
  EXPECT_EQ(learnerOrderNamed("mean"), LearnerOrder::MEAN);
  EXPECT_EQ(learnerOrderNamed("trend"), LearnerOrder::TREND);
  EXPECT_EQ(learnerOrderNamed("last"), LearnerOrder::LAST);
  for (const char* word : {"", "Name", "names", "mean ", "best", "first"}) {
    EXPECT_EQ(learnerOrderNamed(word), std::nullopt) << word;
  }
  EXPECT_EQ(learnerOrderWords(), "name, mean, trend or last");
}

using SortOptionTest = RecordsFilesTest;

// Whether each of `names`, after `before`, is found in `text` after the one before it.
bool listedInOrder(const std::string& text, const std::string& before,
                   const std::vector<std::string>& names) {
  std::size_t at = 0;
  for (const std::string& name : names) {
    at = text.find(before + name, at);
    if (at == std::string::npos) return false;
  }
  return true;
}

TEST_F(SortOptionTest, EveryOutputListsTheLearnersInTheOneOrder) {
  const std::string log =
      records("records.txt", roundOf("Zack", 2, "Mon Mar 01 09:00:00 2004") +
                                 roundOf("Learner 10", 7, "Mon Mar 01 10:00:00 2004") +
                                 roundOf("Åsa", 9, "Mon Mar 01 11:00:00 2004") +
                                 roundOf("Learner 2", 5, "Mon Mar 01 12:00:00 2004"));
  struct Case {
    std::vector<std::string> arguments;
    std::string locale;
    std::vector<std::string> names;
    std::string caption;  // how the report's table says the order
  };
  const Case cases[] = {
      {{}, "", {"Åsa", "Learner 2", "Learner 10", "Zack"}, "by name"},
      {{}, "C", {"Åsa", "Learner 2", "Learner 10", "Zack"}, "by name"},
      {{"--sort=name"}, "sv_SE.UTF-8", {"Learner 2", "Learner 10", "Zack", "Åsa"}, "by name"},
      {{"--sort", "mean"}, "", {"Zack", "Learner 2", "Learner 10", "Åsa"}, "lowest mean first"},
      {{"--sort=last"},
       "",
       {"Zack", "Learner 10", "Åsa", "Learner 2"},
       "longest without practice first"},
      // One round each gives no trend: all come after those with one, by name.
      {{"--sort=trend"}, "", {"Åsa", "Learner 2", "Learner 10", "Zack"}, "lowest trend first"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    for (const std::string option : {"--svg", "--html"}) {
      arguments.push_back(option);
      arguments.push_back(folder.file(option.substr(2)));
    }
    arguments.push_back(log);
    const ProgressRun run = runProgressOn(arguments, c.locale);
    const std::string trace = c.locale + " " + (c.arguments.empty() ? "" : c.arguments.back());
    ASSERT_EQ(run.status, 0) << trace << run.err;
    EXPECT_TRUE(listedInOrder(run.out, "  ", c.names)) << trace << run.out;
    const std::string report = readFile(folder.file("html"));
    EXPECT_TRUE(listedInOrder(report, "<th scope=\"row\"><bdi>", c.names)) << trace;
    EXPECT_TRUE(listedInOrder(report, "<figcaption><bdi>", c.names)) << trace;
    EXPECT_NE(report.find("<caption>Each learner, " + c.caption + ". "), std::string::npos)
        << trace;
    EXPECT_TRUE(listedInOrder(readFile(folder.file("svg")), ">\u2068", c.names)) << trace;
  }
}

TEST_F(SortOptionTest, AnUnknownKeyIsQuoted) {
  const std::string log = records("records.txt", roundOf("Ann", 5, "Mon Mar 01 09:00:00 2004"));
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--sort=best", log}, "unknown --sort key 'best' (name, mean, trend or last)"},
      {{"--sort", "Mean", log}, "unknown --sort key 'Mean' (name, mean, trend or last)"},
      {{log, "--sort="}, "--sort needs a key: name, mean, trend or last"},
      {{log, "--sort"}, "--sort needs a key: name, mean, trend or last"},
  };
  for (const Case& c : cases) {
    const ProgressRun run = runProgressOn(c.arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err.rfind("velkor-progress: " + c.message + "\nUsage: ", 0), 0u) << run.err;
  }
}

TEST_F(SortOptionTest, TheProgramSortsInTheLanguageOfItsEnvironment) {
#ifdef _WIN32
  GTEST_SKIP() << "the language comes from LC_ALL, LC_COLLATE and LANG on POSIX systems only";
#else
  const std::string log = records("records.txt", roundOf("Zack", 5, "Mon Mar 01 09:00:00 2004") +
                                                     roundOf("Åsa", 5, "Mon Mar 01 10:00:00 2004"));
  struct Case {
    std::vector<std::string> settings;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {{}, {"Åsa", "Zack"}},
      {{"LANG=sv_SE.UTF-8"}, {"Zack", "Åsa"}},
      {{"LC_COLLATE=sv_SE.UTF-8", "LANG=C"}, {"Zack", "Åsa"}},
      {{"LC_ALL=C", "LANG=sv_SE.UTF-8"}, {"Åsa", "Zack"}},
      {{"LC_ALL=C.UTF-8", "LC_COLLATE=sv_SE.UTF-8"}, {"Åsa", "Zack"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {"env", "-u", "LC_ALL", "-u", "LC_COLLATE", "-u", "LANG"};
    argv.insert(argv.end(), c.settings.begin(), c.settings.end());
    argv.insert(argv.end(), {VELKOR_PROGRESS_BINARY, log});
    const ProgramRun run = runProgramOn(argv, folder.path(), "");
    const std::string trace = c.settings.empty() ? "none" : c.settings[0];
    EXPECT_EQ(run.status, 0) << trace << run.errors;
    EXPECT_TRUE(listedInOrder(run.output, "  ", c.names)) << trace << run.output;
  }
#endif
}

}  // namespace
