#include "progress/round_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "progress_fixtures.h"

namespace {

// `text` with every line feed made a carriage return and a line feed, as Windows writes it.
std::string withCrlf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The learner's name and the percent of each round of `list`, in its order.
std::vector<std::string> roundsOf(const RoundList& list) {
  std::vector<std::string> rounds(list.rounds.size());
  std::transform(list.rounds.begin(), list.rounds.end(), rounds.begin(), [&](const Round& round) {
    return list.learners[round.learner].name + " " + std::to_string(round.percent);
  });
  return rounds;
}

// The names of the learners of `list`, in its order.
std::vector<std::string> namesOf(const RoundList& list) {
  std::vector<std::string> names(list.learners.size());
  std::transform(list.learners.begin(), list.learners.end(), names.begin(),
                 [](const Learner& learner) { return learner.name; });
  return names;
}

TEST(LearnerKey, NamesThatDifferInBlanksOrTheCaseOfAsciiLettersAreOneLearner) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann", "ann"},
      {"  Ann\t", "ann"},
      {"ANN", "ann"},
      {"Ann  Lee", "ann lee"},
      {"Ann \t Lee", "ann lee"},
      {"", ""},
      {"   ", ""},
      {"Zo\xC3\xAB", "zo\xC3\xAB"},  // not ASCII: as it is
      {"\xC3\x89mile", "\xC3\x89mile"},
      {"A-B_C", "a-b_c"},
      // A character cut short at the end, as the drill once cut a long name, is left out.
      {"Zo\xC3", "zo"},
      {"Zo\xE2\x82", "zo"},
      {"Zo\xF0\x9F\x98", "zo"},
      {"\xD1", ""},
      {"Zo\xC3 ", "zo\xC3"},  // not at the very end
      {"\xC3Zo", "\xC3zo"},
      {"Zo\xAB", "zo\xAB"},  // bytes that are not UTF-8 are kept
      {"Zo\xC3\xAB\xAB", "zo\xC3\xAB\xAB"},
      {"Zo\xFF", "zo\xFF"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(learnerKey(name), key) << name;
}

TEST(RoundList, ARoundThatTookTimeCountsOnceAndOneOfNoTimeAsOftenAsTheDrillWroteIt) {
  const std::string a = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004");  // 45 seconds
  const std::string b = roundOf("Bo", 7, "Mon Mar 01 10:00:00 2004");
  const std::string x = roundOf("Cy", 3, "Mon Mar 01 08:00:00 2004");
  const std::string bo = roundOf("Bo", 5, "Mon Mar 01 09:15:45 2004");  // Ann's second, Ann's score
  // Played by a script, in no time.
  const std::string s = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004", 0);
  const std::string s6 = roundOf("Ann", 6, "Mon Mar 01 09:15:45 2004", 0);
  const std::string took1 = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004", 1);
  const std::string setBack = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004", -1);
  BlockLines elsewhere;  // Ann's round as a build with another host name would write it
  elsewhere.host = "example.net";
  elsewhere.ending = elsewhere.starting = "Mon Mar 01 09:15:45 2004";
  elsewhere.withScore(5).rating = 5;
  // Dan's rounds of one second with a scripted clock, each of 45 seconds.
  std::vector<std::string> dan;
  for (int score = 1; score <= 4; ++score)
    dan.push_back(roundOf("Dan", score, "Tue Mar 02 10:00:00 2004"));
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::size_t counted;
    std::uint64_t repeated;
  };
  const std::vector<Case> cases = {
      {"a round of 45 seconds three times in one file", {a + a + a}, 1, 2},
      {"of 1 second, twice", {took1 + took1}, 1, 1},
      {"of 0 seconds, twice", {s + s}, 2, 0},
      {"of -1 second, a clock set back, twice", {setBack + setBack}, 2, 0},
      {"three piped rounds that ended in one second", {s + s + s}, 3, 0},
      {"and with another score between", {s + s6 + s}, 3, 0},
      {"two scripts appending side by side", {s + s6 + s + s6}, 4, 0},
      {"a file named twice", {x + a + b, x + a + b}, 3, 3},
      {"a file and its grown copy put together", {x + a + x + a + b}, 3, 2},
      {"the same, with a scripted run in the older file", {x + s + s + x + s + s + b}, 4, 3},
      {"the most scripted rounds in any one file", {s + s, b + s + s + s}, 4, 2},
      {"week 1 and week 2 put together", {a + a + b}, 2, 1},
      {"two scripted weeks put together", {dan[0] + dan[1] + dan[0] + dan[1] + dan[2]}, 3, 2},
      {"and with four rounds",
       {dan[0] + dan[1] + dan[2] + dan[0] + dan[1] + dan[2] + dan[3]},
       4,
       3},
      {"a round found again after a later one", {a + b + a}, 2, 1},
      {"Windows line ends", {a, withCrlf(a)}, 1, 1},
      {"two learners' rounds alike but for the name", {a + bo}, 2, 0},
      {"two rounds alike but for the host name", {a, block(elsewhere)}, 2, 0},
  };
  for (const Case& c : cases) {
    const RoundList list = listOf(c.files);
    EXPECT_EQ(list.rounds.size(), c.counted) << c.what;
    EXPECT_EQ(list.repeated, c.repeated) << c.what;
  }
  // Rounds of no time counted as often as they were written stay where they were read, in the
  // latest stretch that holds them so often: a copy that has grown since.
  EXPECT_EQ(roundsOf(listOf({s + s6 + s, s6 + s + s6 + s})),
            (std::vector<std::string>{"Ann 60", "Ann 50", "Ann 60", "Ann 50"}));
  EXPECT_EQ(roundsOf(listOf({s + s6 + s})),
            (std::vector<std::string>{"Ann 50", "Ann 60", "Ann 50"}));
}

TEST(RoundList, ACopyCutInsideABlockPutBeforeItsGrownCopyAddsNoRound) {
  // Cut at every byte, as a copy taken while the drill was appending a block.
  const std::string grown = roundOf("Dan", 5, "Mon Mar 01 09:15:45 2004") +
                            roundOf("Dan", 7, "Mon Mar 01 09:20:00 2004") +
                            roundOf("Eve", 9, "Tue Mar 02 10:00:00 2004");
  const std::vector<std::string> expected = {"Dan 50", "Dan 70", "Eve 90"};
  for (const std::string& file : {grown, withCrlf(grown)}) {
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
      EXPECT_EQ(roundsOf(listOf({file.substr(0, cut) + file})), expected)
          << "cut at " << cut << " of " << file.size();
    }
  }
}

TEST(RoundList, EveryRoundOfScriptedDrillsCounts) {
  // Four drills one after the other, each of 500 piped rounds all wrong, ten ending each second.
  std::string records;
  for (int round = 0; round < 2000; ++round) {
    const int second = round / 10;
    records += roundOf("Ann", 0,
                       "Mon Mar 01 09:" + std::to_string(10 + second / 60) + ":" +
                           (second % 60 < 10 ? "0" : "") + std::to_string(second % 60) + " 2004",
                       0);
  }
  const RoundList list = listOf({records});
  EXPECT_EQ(list.rounds.size(), 2000u);
  EXPECT_EQ(list.repeated, 0u);
  EXPECT_EQ(listOf({records, records}).rounds.size(), 2000u);
}

TEST(RoundList, ABlockMadeToHashLikeAnotherHidesNothing) {
  // Zoe's round of 100%, and one of 0% at the same second whose host name ends in eight bytes
  // chosen so that the unkeyed std::hash of its text is that of Zoe's.
  BlockLines zoe;
  zoe.name = "Zoe";
  BlockLines crafted = zoe;
  crafted.host = "velkor.example.org/00000\x22\xd4\xd3\x7f\x69\x68\xff\x87";
  crafted.withScore(0).rating = 0;
#if defined(__GLIBCXX__) && SIZE_MAX == UINT64_MAX
  std::vector<std::size_t> hashes;
  for (const BlockLines& lines : {zoe, crafted}) {
    std::FILE* file = streamOf(block(lines));
    RecordsReader reader(file);
    RoundRecord round;
    ASSERT_TRUE(reader.next(round));
    hashes.push_back(std::hash<std::string_view>()(reader.blockText()));
    std::fclose(file);
  }
  EXPECT_EQ(hashes[0], hashes[1]);  // as made
#endif
  const RoundList list = listOf({block(crafted), block(zoe)});
  EXPECT_EQ(roundsOf(list), (std::vector<std::string>{"Zoe 0", "Zoe 100"}));
  EXPECT_EQ(list.repeated, 0u);
}

TEST(RoundList, RoundsInTheOrderTheyEndedThoseOfOneSecondAsTheyWereRead) {
  const RoundList list = listOf(
      {roundOf("a1", 1, "Mon Mar 01 10:00:00 2004") + roundOf("a2", 2, "Mon Mar 01 10:00:05 2004") +
           roundOf("a3", 3, "Mon Mar 01 10:00:05 2004") +
           roundOf("a4", 4, "Mon Mar 01 09:00:00 2004"),  // the clock set back
       roundOf("b1", 5, "Mon Mar 01 09:59:59 2004") + roundOf("b2", 6, "Mon Mar 01 10:00:05 2004") +
           roundOf("b3", 7, "Sun Feb 01 08:00:00 2004")});
  EXPECT_EQ(roundsOf(list), (std::vector<std::string>{"b3 70", "a4 40", "b1 50", "a1 10", "a2 20",
                                                      "a3 30", "b2 60"}));
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"a1", "a2", "a3", "a4", "b1", "b2", "b3"}));

  // Many rounds of one second, read after a later one, keep their order of reading.
  std::string second;
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) {
    second += roundOf("n" + std::to_string(i), i % 11, "Mon Mar 01 10:00:00 2004");
    expected.push_back("n" + std::to_string(i) + " " + std::to_string(i % 11 * 10));
  }
  expected.push_back("z 100");
  EXPECT_EQ(roundsOf(listOf({roundOf("z", 10, "Mon Mar 01 11:00:00 2004"), second})), expected);
}

TEST(RoundList, ALearnerIsShownInTheSpellingOfMostRoundsTheLatestOnATie) {
  const RoundList list = listOf({
      roundOf("Ann", 1, "Mon Mar 01 09:00:00 2004") +
          roundOf("Ann ", 2, "Mon Mar 01 09:01:00 2004") +
          roundOf(" Ann", 3, "Mon Mar 01 09:02:00 2004") +
          roundOf("ann", 4, "Mon Mar 01 09:03:00 2004") +
          roundOf("ANN", 5, "Mon Mar 01 09:04:00 2004") +
          roundOf("Ann", 6, "Mon Mar 01 09:05:00 2004"),
      roundOf("BO", 1, "Mon Mar 01 10:00:00 2004") + roundOf("Bo", 2, "Mon Mar 01 09:00:00 2004"),
      roundOf("cy", 1, "Mon Mar 01 09:00:00 2004") + roundOf("CY", 2, "Mon Mar 01 11:00:00 2004") +
          roundOf("Cy", 3, "Mon Mar 01 10:00:00 2004"),
      roundOf("Zoe", 1, "Mon Mar 01 09:00:00 2004") +
          roundOf("Zo\xC3\xAB", 2, "Mon Mar 01 09:00:00 2004"),
  });
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Ann", "BO", "CY", "Zoe", "Zo\xC3\xAB"}));
  EXPECT_EQ(list.learners[0].spellings,
            (std::vector<std::string>{" Ann", "ANN", "Ann", "Ann ", "ann"}));
  EXPECT_EQ(list.learners[1].spellings, (std::vector<std::string>{"BO", "Bo"}));
  EXPECT_EQ(list.learners[2].spellings, (std::vector<std::string>{"CY", "Cy", "cy"}));
  EXPECT_EQ(list.learners[3].spellings, std::vector<std::string>{"Zoe"});
  const auto rounds = roundsOfEachLearner(list);
  ASSERT_EQ(rounds.size(), 5u);
  EXPECT_EQ(rounds[0].size(), 6u);
  EXPECT_EQ(rounds[1].size(), 2u);
  EXPECT_EQ(rounds[1][0]->percent, 20);  // Bo's round came first
}

TEST(RoundList, CopiesAreFoundHoweverTheRoundsOfAFileCameIn) {
  // Thirty rounds 17 seconds apart, in the order they ended, backwards, and in ten stretches of
  // three, the later stretches first; each file read with a copy of itself after it.
  std::vector<std::string> blocks;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < 30; ++i) {
    char ending[40];
    std::snprintf(ending, sizeof ending, "Mon Mar 01 09:%02d:%02d 2004",
                  static_cast<int>(10 + i * 17 / 60), static_cast<int>(i * 17 % 60));
    const std::string name = "p" + std::to_string(i);
    blocks.push_back(roundOf(name, static_cast<int>(i % 11), ending));
    expected.push_back(name + " " + std::to_string(i % 11 * 10));
  }
  std::string inOrder;
  std::string backwards;
  std::string stretches;
  for (std::size_t i = 0; i < 30; ++i) {
    inOrder += blocks[i];
    backwards += blocks[29 - i];
    stretches += blocks[(9 - i / 3) * 3 + i % 3];
  }
  for (const std::string& file : {inOrder, backwards, stretches}) {
    const RoundList list = listOf({file, file});
    EXPECT_EQ(roundsOf(list), expected) << file.substr(0, 200);
    EXPECT_EQ(list.repeated, 30u) << file.substr(0, 200);
  }
  // Read backwards, the rounds of one second stay in the order they were read.
  EXPECT_EQ(roundsOf(listOf({roundOf("y", 2, "Mon Mar 01 10:00:05 2004") +
                             roundOf("x", 1, "Mon Mar 01 10:00:05 2004") +
                             roundOf("w", 3, "Mon Mar 01 10:00:00 2004")})),
            (std::vector<std::string>{"w 30", "y 20", "x 10"}));
}

TEST(RoundList, RoundsAreTheSameOnlyWhereTheirNamesAndHostsAre) {
  // The same bytes split otherwise between the name and the host name.
  BlockLines ann;
  ann.name = "Ann";
  ann.host = "xample.org";
  BlockLines annx = ann;
  annx.name = "Annx";
  annx.host = "ample.org";
  const RoundList list = listOf({block(ann) + block(annx)});
  EXPECT_EQ(roundsOf(list), (std::vector<std::string>{"Ann 100", "Annx 100"}));
  EXPECT_EQ(list.repeated, 0u);
}

TEST(RoundList, CopiesOfManyRoundsOfOneSecondAreFound) {
  // Forty learners' rounds that took time, all ending in one second, read twice.
  std::string second;
  for (int i = 0; i < 40; ++i) {
    second += roundOf("s" + std::to_string(i), i % 11, "Mon Mar 01 10:00:00 2004");
  }
  const RoundList list = listOf({second + second});
  ASSERT_EQ(list.rounds.size(), 40u);
  EXPECT_EQ(list.repeated, 40u);
  EXPECT_EQ(roundsOf(list).front(), "s0 0");
  EXPECT_EQ(roundsOf(list).back(), "s39 60");
}

// Each learner's rounds, listed one learner after another in one array: learners without rounds
// at the start, between and at the end, and each one's rounds in the order of the list.
TEST(RoundsByLearner, EachLearnersRoundsInTheirOrderNoneForALearnerWithout) {
  RoundList list;
  for (const char* name : {"Al", "Bo", "Cy", "Di", "Ed"})
    list.learners.push_back(Learner{name, {name}});
  for (const std::uint32_t learner : {3u, 1u, 3u, 1u, 1u}) {
    list.rounds.push_back(Round{WallTime{std::chrono::seconds{list.rounds.size()}},
                                std::chrono::seconds{45}, learner, 0, 0, 0, Grade::F});
  }
  const RoundsByLearner rounds = roundsOfEachLearner(list);
  const std::vector<std::vector<std::size_t>> expected = {{}, {1, 3, 4}, {}, {0, 2}, {}};
  ASSERT_EQ(rounds.size(), expected.size());
  for (std::size_t l = 0; l < expected.size(); ++l) {
    ASSERT_EQ(rounds[l].size(), expected[l].size()) << l;
    for (std::size_t i = 0; i < expected[l].size(); ++i) {
      EXPECT_EQ(rounds[l][i], &list.rounds[expected[l][i]]) << l << " " << i;
    }
  }
  EXPECT_EQ(roundsOfEachLearner(RoundList{}).size(), 0u);
}

}  // namespace
