// Blocks read whole in one pass, after a first round, against the line-by-line reading they fall
// back to: whatever the pass does not read exactly is read from its start a line at a time.
#include "progress/block_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress_fixtures.h"

namespace {

// `rest` after a round that opens the file, so that it is read a block at a time.
std::string afterLead(const std::string& rest) {
  std::string text = roundOf("Lead", 3, "Mon Mar 01 08:00:00 2004");
  return text += rest;
}

// `middle` after that round and before Next's.
std::string betweenRounds(const std::string& middle) {
  return afterLead(middle) += roundOf("Next", 5, "Mon Mar 01 10:00:00 2004");
}

std::vector<std::string> learnersRead(const ReadBack& read) {
  return std::vector<std::string>(read.names.begin(), read.names.end());
}

// `text` with `byte` put in place of the last byte of its line `number` (from 1), or before it.
std::string withByte(const std::string& text, int number, char byte, bool inPlace) {
  std::size_t end = text.find('\n');
  for (int i = 1; i < number; ++i) end = text.find('\n', end + 1);
  return inPlace ? text.substr(0, end - 1) + byte + text.substr(end)
                 : text.substr(0, end) + byte + text.substr(end);
}

TEST(BlockMatcher, ABlockOneByteOffInALineFallsBackAndReadsAsBefore) {
  BlockLines zoe;
  zoe.name = "Zo\xC3\xAB";
  zoe.elapsed = -40;
  const std::string whole = block(zoe);
  for (int line = 1; line <= 10; ++line) {
    // A carriage return before the line feed: read a line at a time, as the same round.
    const ReadBack returned = readRecords(betweenRounds(withByte(whole, line, '\r', false)));
    ASSERT_EQ(learnersRead(returned), (std::vector<std::string>{"Lead", "Zo\xC3\xAB", "Next"}))
        << line;
    EXPECT_EQ(returned.rounds[1].elapsedSeconds.count(), -40) << line;
    EXPECT_EQ(returned.rounds[1].ended.minute, 15) << line;
    EXPECT_EQ(returned.rounds[1].performance, 22) << line;
    EXPECT_EQ(returned.skipped.incompleteBlocks + returned.skipped.unrecognisedLines, 0u) << line;
    // Its last byte changed: the block is skipped, or without a separator its lines are.
    const ReadBack changed = readRecords(betweenRounds(withByte(whole, line, 'x', true)));
    EXPECT_EQ(learnersRead(changed), (std::vector<std::string>{"Lead", "Next"})) << line;
    EXPECT_EQ(changed.skipped.incompleteBlocks, line == 1 ? 0u : 1u) << line;
    EXPECT_EQ(changed.skipped.unrecognisedLines, line == 1 ? 10u : 0u) << line;
  }
}

TEST(BlockMatcher, ABlockCutAtEachByteIsSkippedWholeOrAsItsSeparator) {
  const std::string whole = block(BlockLines());
  const std::size_t separator = whole.find('\n');
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    const ReadBack read = readRecords(afterLead(whole.substr(0, cut)));
    const bool all = cut == whole.size();
    EXPECT_EQ(read.rounds.size(), all ? 2u : 1u) << cut;
    // The file ends within its separator's line, after it, or at the last line feed missing.
    EXPECT_EQ(read.skipped.unrecognisedLines, cut > 0 && cut <= separator ? 1u : 0u) << cut;
    EXPECT_EQ(read.skipped.incompleteBlocks, cut > separator && !all ? 1u : 0u) << cut;
  }
}

TEST(BlockMatcher, ReadsABlockWhereverTheReadsOfItsFileEnd) {
  // A block laid across the end of the first chunk the file is read in, at each of its bytes.
  const std::string whole = block(BlockLines());
  for (std::size_t into = 0; into <= whole.size(); ++into) {
    std::string middle(READ_SIZE - into - afterLead("").size() - 1, 'f');
    middle += '\n';
    middle += whole;
    const ReadBack read = readRecords(betweenRounds(middle));
    ASSERT_EQ(learnersRead(read), (std::vector<std::string>{"Lead", "Ann", "Next"})) << into;
    EXPECT_EQ(read.rounds[1].score, 10) << into;
    EXPECT_EQ(read.skipped.unrecognisedLines, 1u) << into;
    EXPECT_EQ(read.skipped.incompleteBlocks, 0u) << into;
  }
}

TEST(BlockMatcher, ReadsTheFieldsWhereTheLineByLineReadingFindsThem) {
  // Each field taken up to the first place where the rest of its line can follow, or to the end
  // of its line; a host name that holds a separator is one cut short before another.
  BlockLines colons;
  colons.name = "Lee: 2nd, Jr.:";
  colons.host = "a---------b";
  BlockLines late;
  late.ending = "Tue Feb 29 23:59:60 2000";
  late.starting = "Tue Feb 29 23:59:15 2000";
  late.elapsed = 1e6;
  const ReadBack read = readRecords(betweenRounds(block(colons) + block(late)));
  ASSERT_EQ(learnersRead(read),
            (std::vector<std::string>{"Lead", "Lee: 2nd, Jr.:", "Ann", "Next"}));
  EXPECT_EQ(read.rounds[2].ended.second, 60);
  EXPECT_EQ((read.rounds[2].ended.key - read.rounds[2].started.key).count(), 45);
  EXPECT_EQ(read.rounds[2].elapsedSeconds.count(), 1000000);
  EXPECT_EQ(read.skipped.unrecognisedLines + read.skipped.incompleteBlocks, 0u);

  // Elapsed seconds read as the double they are: 2 to the 53rd and one is one too many for it.
  std::string exact = block(BlockLines());
  exact.replace(exact.find("45 seconds"), 2, "9007199254740993");
  const ReadBack large = readRecords(afterLead(exact));
  ASSERT_EQ(large.rounds.size(), 2u);
  EXPECT_EQ(large.rounds[1].elapsedSeconds.count(), 9007199254740992);

  // A block cut short at a line's end, the next one after it.
  const std::string whole = block(BlockLines());
  const ReadBack torn = readRecords(betweenRounds(whole.substr(0, whole.find("Elapsed"))));
  EXPECT_EQ(learnersRead(torn), (std::vector<std::string>{"Lead", "Next"}));
  EXPECT_EQ(torn.skipped.incompleteBlocks, 1u);

  const std::string cut = "-------- velkor.exe freeware from ";
  const ReadBack joined = readRecords(afterLead(cut + block(BlockLines())));
  EXPECT_EQ(joined.rounds.size(), 2u);
  EXPECT_EQ(joined.skipped.unrecognisedLines, 1u);
}

constexpr BlockPlan LOG_BLOCK_PLAN = planBlock(LOG_BLOCK);

TEST(BlockMatcher, FindsNothingInTextThatIsNotAWholeBlock) {
  const auto match = [](std::string_view text, std::string_view* fields) {
    return matchBlock<LOG_BLOCK_PLAN>(text, fields);
  };
  std::vector<std::string_view> fields(11);
  const std::string whole = block(BlockLines());
  const std::string followed = whole + "more";
  EXPECT_EQ(match(followed, fields.data()), whole.size());
  EXPECT_EQ(fields[1], "Ann");
  EXPECT_EQ(fields[10], "22");
  // The name's line followed by another within the same eight bytes: not a name "A:\nB".
  BlockLines twoLines;
  twoLines.name = "A:\nB";
  for (const std::string& text : {std::string(), whole.substr(0, whole.size() - 1), "x" + whole,
                                  block(BlockLines(), "\r\n"), block(twoLines)}) {
    EXPECT_EQ(match(text, fields.data()), 0u) << text;
  }
}

constexpr BlockPlan SCORE_PLAN =
    planBlock("Score %d-%d of %g\nClock %s\n", {FieldShape::WHOLE_NUMBER, FieldShape::WHOLE_NUMBER,
                                                FieldShape::NUMBER, FieldShape::CLOCK_TEXT});
constexpr BlockPlan BROKEN_PLAN = planBlock("Score %d of 100%\n");

TEST(BlockMatcher, PassesOverAFieldByItsShapeOnlyWhereSplittingItsLineFindsTheSameEnd) {
  // The first number is followed by '-', which a number may hold: it is read as the line is
  // split, up to the first '-'. A clock text is read by its length where it ends its line.
  std::string_view fields[4];
  const std::string_view text = "Score -12-5 of 1e+06\nClock Mon Mar 01 09:15:00 2004\nnext";
  EXPECT_EQ(matchBlock<SCORE_PLAN>(text, fields), text.size() - 4);
  EXPECT_EQ(fields[0], "");
  EXPECT_EQ(fields[1], "12-5");
  EXPECT_EQ(fields[2], "1e+06");
  EXPECT_EQ(fields[3], "Mon Mar 01 09:15:00 2004");
  for (const char* other :
       {"Score 1-2 of 3 4\nClock Mon Mar 01 09:15:00 2004\n",  // a blank in a number
        "Score 1-2 of 3\nClock Mon Mar 01 09:15:00 20044\n",   // a clock text too long
        "Score 1-2 of 3\nClock Mon Mar 01 09:15:00 200\r\n"}) {
    EXPECT_EQ(matchBlock<SCORE_PLAN>(other, fields), 0u) << other;
  }
  // A template that a lone '%' leaves unreadable matches nothing.
  EXPECT_FALSE(BROKEN_PLAN.usable);
  EXPECT_EQ(matchBlock<BROKEN_PLAN>("Score 7 of 100%\n", fields), 0u);
}

}  // namespace
