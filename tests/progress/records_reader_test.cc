/*
 * Tests RecordsReader and LineReader against records text built with block and roundOf and then
 * damaged: torn blocks, foreign lines, stacked carriage returns, bad field values, overlong lines
 * and a stream that fails partway through. Most tests read through readRecords and check which
 * learners come back and the two skip counters. incompleteBlocks counts blocks abandoned after
 * their separator; unrecognisedLines counts lines outside any block. LineReader is checked against
 * a plain search for line feeds over the same text. One test writes through RecordsLog to show the
 * reader accepts that output.
 */
#include "progress/records_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "drill/records_log.h"
#include "fakes.h"
#include "progress_fixtures.h"

namespace {

// `text` with its line `number` (from 1) replaced by `line`.
std::string withLine(const std::string& text, int number, const std::string& line) {
  // getline splits on line feeds, and each line is written back with one, so a text without a
  // final break gains one; a number past the last line changes nothing.
  std::istringstream lines(text);
  std::string current;
  std::string out;
  for (int i = 1; std::getline(lines, current); ++i) out += (i == number ? line : current) + "\n";
  return out;
}

std::vector<std::string> learners(const ReadBack& read) {
  return std::vector<std::string>(read.names.begin(), read.names.end());
}

TEST(RecordsReader, ReadsWholeBlocksAndCountsWhatItSkips) {
  BlockLines ann;
  BlockLines lee;
  lee.name = "Lee: 2nd, Jr.";
  lee.elapsed = -40;
  BlockLines zoe;
  zoe.name = "Zo\xC3\xAB";
  zoe.elapsed = 1e6;
  BlockLines bo;
  bo.name = "Bo";
  bo.host = "example.net";
  bo.elapsed = 1234567;
  BlockLines cy;
  cy.name = "Cy";
  // Cut short in the middle of a line, and the next block appended right after it.
  const std::string torn = block(ann).substr(0, block(ann).find("Elapsed") + 5);
  const std::string foreignInside = withLine(block(ann), 5, "a line of something else");
  // Only the final line feed is dropped, so the file ends inside the block's last line.
  const std::string noFinalBreak = block(cy).substr(0, block(cy).size() - 1);
  const ReadBack read =
      readRecords("written by hand\n" + block(ann) + torn + block(lee) + "\n" + "more notes\n" +
                  block(zoe, "\r\n") + foreignInside + block(bo) + noFinalBreak);
  // The bytes ahead of Zoe's separator must not count as a line of their own, and the CR LF block
  // must still read.
  const ReadBack saved = readRecords("\xEF\xBB\xBF" + block(zoe, "\r\n"));  // as Notepad saves
  EXPECT_EQ(saved.rounds.size(), 1u);
  EXPECT_EQ(saved.skipped.unrecognisedLines, 0u);

  EXPECT_EQ(learners(read), (std::vector<std::string>{"Ann", "Lee: 2nd, Jr.", "Zo\xC3\xAB", "Bo"}));
  EXPECT_EQ(read.skipped.incompleteBlocks, 3u);   // torn, foreign line inside, no final break
  EXPECT_EQ(read.skipped.unrecognisedLines, 3u);  // before the first block, the two after Lee's
  ASSERT_EQ(read.rounds.size(), 4u);
  // block writes the elapsed figure with six significant digits, so 1234567 is written as
  // 1.23457e+06 and reads back as 1234570.
  EXPECT_EQ(read.rounds[1].elapsedSeconds.count(), -40);
  EXPECT_EQ(read.rounds[2].elapsedSeconds.count(), 1000000);
  EXPECT_EQ(read.rounds[3].elapsedSeconds.count(), 1234570);
  const RoundRecord& first = read.rounds[0];
  EXPECT_EQ(first.ended.year, 2004);
  EXPECT_EQ(first.ended.month, 3);
  EXPECT_EQ(first.ended.day, 1);
  EXPECT_EQ((first.ended.key - first.started.key).count(), 45);
  EXPECT_EQ(first.problems, 10);
  EXPECT_EQ(first.score, 10);
  EXPECT_EQ(first.percent, 100);
  EXPECT_EQ(first.grade, Grade::A_PLUS);
  EXPECT_EQ(first.performance, 22);
}

TEST(RecordsReader, AnyRunOfCarriageReturnsBeforeALineFeedEndsALine) {
  // Line ends converted twice over, as some copying between systems leaves them.
  for (const std::string end : {"\r\n", "\r\r\n", "\r\r\r\n"}) {
    const std::string ended = block(BlockLines(), end);
    // Every one of the ten lines ends so.
    ASSERT_EQ(ended.size(), block(BlockLines()).size() + 10 * (end.size() - 1)) << end.size();
    const ReadBack read = readRecords(ended + ended);
    EXPECT_EQ(read.rounds.size(), 2u) << end.size();
    EXPECT_EQ(read.skipped.incompleteBlocks + read.skipped.unrecognisedLines, 0u) << end.size();
  }
}

TEST(RecordsReader, ReadsBackWhatTheDrillWrites) {
  ScratchFolder folder;
  const std::string path = folder.file("records.txt");
  // The name mixes punctuation that appears elsewhere in block lines with a tab and two
  // non-printing bytes, and it must come back byte for byte.
  const std::string name = "A:b, \"c\"\t\x01\xff";
  {
    RecordsLog log(path.c_str());
    log.logHeading(name.c_str(), systemTimeOf(1078132500), systemTimeOf(1078132545), 45);
    log.logResults(7, 70, "C");
    log.logRating(2);
  }
  const ReadBack read = readRecords(readFile(path));
  ASSERT_EQ(read.rounds.size(), 1u);
  EXPECT_EQ(read.rounds[0].learner, name);
  EXPECT_EQ((read.rounds[0].ended.key - read.rounds[0].started.key).count(), 45);
  EXPECT_EQ(read.rounds[0].score, 7);
  EXPECT_EQ(read.rounds[0].grade, Grade::C);
  EXPECT_EQ(read.rounds[0].performance, 2);
  EXPECT_EQ(read.skipped.incompleteBlocks + read.skipped.unrecognisedLines, 0u);
}

TEST(RecordsReader, SkipsABlockWithAnyLineThatDoesNotRead) {
  // Each pair is a line number and its replacement: malformed labels, impossible dates and clock
  // times, weekdays that do not match, stray spaces, unpadded days, elapsed figures that are
  // fractional, infinite, signed or beyond int64, problem counts out of range, a score above the
  // problem count, a percent or grade that does not match, and a rating beyond int32.
  const std::vector<std::pair<int, std::string>> cases = {
      {2, "Test results for Ann"},
      {2, "Test results for Ann: and more"},
      {2, "Test result for Ann:"},
      {3, "Ending time:    Mon Feb 30 09:15:45 2004"},
      {3, "Ending time:    Sat Apr 31 09:15:45 2004"},
      {3, "Ending time:    Mon Mar  1 09:15:45 2004"},
      {3, "Ending time:    Mon Mar 01 24:00:00 2004"},
      {3, "Ending time:    Mon Mar 01 09:15:45 2004 "},
      {3, "Ending time:    Xyz Mar 01 09:15:45 2004"},
      {3, "Ending time:    Mon Mar 01 09:15:45 20O4"},
      {3, "Ending time:   Mon Mar 01 09:15:45 2004"},
      {4, "Starting time:  Mon Mar 01 09:61:00 2004"},
      {4, "Starting time:  Sun Feb 29 09:00:00 2003"},
      {5, "Elapsed time:   1.5 seconds."},
      {5, "Elapsed time:   1e-01 seconds."},
      {5, "Elapsed time:   inf seconds."},
      {5, "Elapsed time:   nan seconds."},
      {5, "Elapsed time:   +45 seconds."},
      {5, "Elapsed time:    seconds."},
      {5, "Elapsed time:   1e+19 seconds."},
      {5, "Elapsed time:   9223372036854775808 seconds."},  // 2 to the 63rd, the first too big
      {5, "Elapsed time:   99999999999999999999 seconds."},
      {5, "Elapsed time:   45 seconds"},
      {5, "Elapsed time:   0x10 seconds."},
      {5, "Elapsed time:   45.5e0 seconds."},
      {6, "0 problems, add/subtract mixed numbers"},
      {6, "-10 problems, add/subtract mixed numbers"},
      {6, "99999999999 problems, add/subtract mixed numbers"},
      {7, "Problems/answers mixed numbers in lowest terms!"},
      {8, ""},
      {9, "Results: 11 right out of 10, grade 110% / A+"},
      {9, "Results: 11 right out of 10, grade 100% / A+"},
      {9, "Results: 10 right out of 10, grade 101% / A+"},
      {9, "Results: -1 right out of 10, grade 0% / F"},
      {9, "Results: 0 right out of 10, grade -10% / F"},
      {9, "Results: 1 right out of 10, grade 10% / F "},
      {9, "Results: 10 right out of 12, grade 100% / A+"},
      {9, "Results: 10 right out of 10, grade 100% / E"},
      {9, "Results: 10 right out of 10, grade 100% / F+"},
      {10, "Time/performance rating: 2147483648"},
      {10, "Time/performance rating: 22x"},
      {10, "Time/performance rating: "},
  };
  for (const auto& [number, line] : cases) {
    // Next's block follows directly, so the reader must recover at its separator after abandoning
    // the damaged block. A rejected line inside a begun block counts toward incompleteBlocks,
    // never toward unrecognisedLines.
    const ReadBack read = readRecords(withLine(block(BlockLines()), number, line) +
                                      roundOf("Next", 5, "Mon Mar 01 10:00:00 2004"));
    EXPECT_EQ(learners(read), std::vector<std::string>{"Next"}) << line;
    EXPECT_EQ(read.skipped.incompleteBlocks, 1u) << line;
    EXPECT_EQ(read.skipped.unrecognisedLines, 0u) << line;
  }
}

TEST(RecordsReader, SkipsABlockWithAnyLineCutShortOrEndingWithinIt) {
  // With one right, grade F and a rating of one digit no line of the block is read as itself
  // once cut shorter, from nothing to all but its last byte.
  BlockLines lines;
  lines.withScore(1).rating = 0;
  const std::string whole = block(lines);
  const std::string next = roundOf("Next", 5, "Mon Mar 01 10:00:00 2004");
  std::size_t begin = 0;
  for (int number = 1; number <= 10; ++number) {
    const std::size_t end = whole.find('\n', begin);
    for (std::size_t cut = begin; cut < end; ++cut) {
      // The line keeps its first cut − begin bytes and loses the rest up to its break;
      // whole.substr(end) starts at that line feed, so the following lines stay in place.
      const ReadBack read = readRecords(whole.substr(0, cut) + whole.substr(end) + next);
      const std::string what =
          "line " + std::to_string(number) + " cut to " + std::to_string(cut - begin) + " bytes";
      EXPECT_EQ(learners(read), std::vector<std::string>{"Next"}) << what;
      // Without its separator the block's lines belong to none.
      EXPECT_EQ(read.skipped.incompleteBlocks, number == 1 ? 0u : 1u) << what;
      // A cut separator leaves all ten lines outside any block: the cut line itself plus the nine
      // that follow it.
      EXPECT_EQ(read.skipped.unrecognisedLines, number == 1 ? 10u : 0u) << what;
    }
    // The file ends at the line break after this line.
    const ReadBack ended = readRecords(whole.substr(0, end + 1));
    EXPECT_EQ(ended.rounds.size(), number == 10 ? 1u : 0u) << number;
    EXPECT_EQ(ended.skipped.incompleteBlocks, number == 10 ? 0u : 1u) << number;
    begin = end + 1;
  }
}

TEST(RecordsReader, TakesEveryFormTheDrillCanWrite) {
  struct Case {
    BlockLines lines;
    std::int64_t elapsed;
    const char* ended;  // year-month-day hour:minute:second
  };
  // Ann's default block with one figure changed, as the drill would write it.
  const auto elapsed = [](double seconds) {
    BlockLines lines;
    lines.elapsed = seconds;
    return lines;
  };
  const auto ending = [](const std::string& clockText) {
    BlockLines lines;
    lines.ending = clockText;
    return lines;
  };
  const auto named = [](const std::string& name) {
    BlockLines lines;
    lines.name = name;
    return lines;
  };
  BlockLines lowest;
  lowest.rating = INT32_MIN;
  // Each case stays within what the reader accepts: elapsed figures in exponent form, a value
  // rounded near the int64 maximum, a leap second on a leap day, a three-digit year padded with a
  // space, an empty name, a very long name, and the lowest int32 rating.
  const std::vector<Case> cases = {
      {elapsed(0), 0, "2004-03-01 09:15:45"},
      {elapsed(-1e6), -1000000, "2004-03-01 09:15:45"},  // "-1e+06"
      {elapsed(999999), 999999, "2004-03-01 09:15:45"},
      {elapsed(9223372036854775807.0), 9223370000000000000,
       "2004-03-01 09:15:45"},  // "9.22337e+18"
      {ending("Tue Feb 29 23:59:60 2000"), 45, "2000-02-29 23:59:60"},
      {ending("Fri Jan 01 00:00:00  999"), 45, "0999-01-01 00:00:00"},
      {named(""), 45, "2004-03-01 09:15:45"},
      {named(std::string(300000, 'n')), 45, "2004-03-01 09:15:45"},
      {lowest, 45, "2004-03-01 09:15:45"},
  };
  for (const Case& c : cases) {
    const ReadBack read = readRecords(block(c.lines));
    ASSERT_EQ(read.rounds.size(), 1u) << c.ended;
    const RoundRecord& round = read.rounds[0];
    char ended[40];
    // The year is zero-padded to four digits, so year 999 prints as 0999 to match the expectation.
    std::snprintf(ended, sizeof ended, "%04d-%02d-%02d %02d:%02d:%02d", round.ended.year,
                  round.ended.month, round.ended.day, round.ended.hour, round.ended.minute,
                  round.ended.second);
    EXPECT_EQ(ended, std::string(c.ended));
    EXPECT_EQ(round.elapsedSeconds.count(), c.elapsed) << c.lines.elapsed;
    EXPECT_EQ(round.learner, c.lines.name);
  }
}

TEST(RecordsReader, KnowsSeparatorsByTheirEndsWhateverTheHost) {
  const std::string whole = block(BlockLines());
  // body starts at the separator's line feed, so prefixing any first line to it makes a block.
  const std::string body = whole.substr(whole.find('\n'));
  for (const std::string host : {"", "a b c"}) {
    BlockLines lines;
    lines.host = host;
    EXPECT_EQ(readRecords(block(lines)).rounds.size(), 1u) << host;
  }
  // Only the separator's line ended as Windows ends lines.
  EXPECT_EQ(readRecords(whole.substr(0, whole.find('\n')) + "\r" + body).rounds.size(), 1u);
  // Each of these differs from a real separator at one of its ends, so none opens a block and all
  // ten lines count as unrecognised.
  for (const std::string separator : {"-------- velkor.exe freeware from host--------",
                                      "------- velkor.exe freeware from host---------",
                                      "-------- velkor.exe freeware from--------- "}) {
    const ReadBack read = readRecords(separator + body);
    EXPECT_EQ(read.rounds.size(), 0u) << separator;
    EXPECT_EQ(read.skipped.unrecognisedLines, 10u) << separator;
  }
  // Appended to the end of a line that was cut short, however long that line was, with a host
  // name up to the longest there is, or to a separator cut short.
  BlockLines longHost;
  longHost.host = std::string(253, 'h');
  for (const BlockLines& lines : {BlockLines(), longHost}) {
    // The prefixes are a cut body line, 100000 dashes and the first 40 bytes of the block. Each
    // shares its line with the real separator, which is still found at the line's end; only the
    // prefix line counts as unrecognised.
    for (const std::string& cut :
         {std::string("Ending ti"), std::string(100000, '-'), block(lines).substr(0, 40)}) {
      const ReadBack read = readRecords(cut + block(lines));
      EXPECT_EQ(read.rounds.size(), 1u) << cut.size();
      EXPECT_EQ(read.skipped.unrecognisedLines, 1u) << cut.size();
    }
  }
}

TEST(RecordsReader, LinesOfAnyLengthAcrossItsBuffer) {
  std::string content = std::string(3 << 20, 'x') + "\n";  // longer than any line it keeps
  BlockLines longName;
  longName.name = std::string(MAX_LINE_LENGTH, 'n');  // its line is too long to read whole
  content += block(longName);
  std::string many;
  for (int i = 0; i < 5000; ++i)
    many += roundOf("L" + std::to_string(i % 7), i % 11, "Mon Mar 01 10:00:00 2004");
  content += many + std::string(MAX_LINE_LENGTH + 5, '-');  // and it ends without a line break
  const ReadBack read = readRecords(content);
  // The two unrecognised lines are the long run of x and the unterminated dashes at the end; the
  // block with the overlong name line is the single incomplete one.
  EXPECT_EQ(read.rounds.size(), 5000u);
  EXPECT_EQ(read.skipped.incompleteBlocks, 1u);
  EXPECT_EQ(read.skipped.unrecognisedLines, 2u);
  // 4999 is 714 × 7 + 1, so the last learner is L1.
  EXPECT_EQ(read.rounds.back().learner, "L" + std::to_string(4999 % 7));
}

TEST(LineReader, SplitsLinesAsAPlainSearchDoes) {
  // Lines of many lengths, some longer than the reader's chunks, one too long to keep whole, and
  // no line break at the end.
  std::string content;
  unsigned seed = 12345;
  // This is a linear congruential generator with a fixed seed, so the content is the same on every
  // run; the low 8 bits are dropped before taking the range.
  const auto draw = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  for (int i = 0; i < 40000; ++i) {
    // Lines with i % 5000 == 17 are 200000 to 299999 bytes long, longer than the reader's chunks;
    // all others are 0 to 129 bytes.
    const std::size_t length = i % 5000 == 17 ? 200000 + draw(100000) : draw(130);
    content +=
        std::string(length, static_cast<char>('a' + draw(26))) + (draw(9) == 0 ? "\r\n" : "\n");
    if (i == 30000) content += std::string(MAX_LINE_LENGTH + 100, 'L') + "tail of a long line\n";
  }
  content += "tail";
  struct Expected {
    std::string text;
    bool ended;
    bool cut;
    bool operator==(const Expected& other) const {
      return text == other.text && ended == other.ended && cut == other.cut;
    }
  };
  std::vector<Expected> expected;
  // A line longer than MAX_LINE_LENGTH is expected as only its last CUT_LINE_TAIL bytes, marked
  // cut. Only the final "tail" is expected to be unended.
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t feed = content.find('\n', at);
    const std::size_t end = feed == std::string::npos ? content.size() : feed;
    const bool cut = end - at > MAX_LINE_LENGTH;
    const std::size_t kept = cut ? CUT_LINE_TAIL : end - at;
    expected.push_back({content.substr(end - kept, kept), feed != std::string::npos, cut});
    at = end + 1;
  }
  // The file is rewound after writing so that the reader starts at the first byte.
  std::FILE* file = std::tmpfile();
  std::fwrite(content.data(), 1, content.size(), file);
  std::rewind(file);
  std::vector<Expected> lines;
  {
    LineReader reader(file);
    Line line;
    while (reader.next(line)) lines.push_back({std::string(line.text), line.ended, line.cut});
    EXPECT_EQ(reader.error(), 0);
  }
  std::fclose(file);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_TRUE(lines[i] == expected[i]) << "line " << i;
  }
}

TEST(RecordsReader, FindsARoundAfterALineOfAnyLength) {
  // However long the line before, a separator at its end or on the next line opens a block.
  for (const std::size_t length : {std::size_t{100}, MAX_LINE_LENGTH + 1, 3 * MAX_LINE_LENGTH}) {
    for (const std::string between : {"", "\n", "\r\n"}) {
      const ReadBack read = readRecords(std::string(length, 'x') + between +
                                        roundOf("Ann", 7, "Mon Mar 01 10:00:00 2004"));
      EXPECT_EQ(read.rounds.size(), 1u) << length << " " << between.size();
      // In every case the x line is the single unrecognised line, including its trailing carriage
      // return when between is CR LF.
      EXPECT_EQ(read.skipped.unrecognisedLines, 1u) << length << " " << between.size();
    }
  }
}

#if defined(__GLIBC__)
// A stream that gives `content` and then fails, as a pipe or a disk may after part of a read.
struct FailingSource {
  std::string content;
  std::size_t at = 0;
};

// This is a read callback for fopencookie. It hands out content in pieces of at most size bytes,
// then on the next call sets errno to EIO and returns −1 instead of 0, so the stream never reaches
// a plain end of file.
ssize_t readThenFail(void* cookie, char* buffer, std::size_t size) {
  auto* source = static_cast<FailingSource*>(cookie);
  if (source->at == source->content.size()) {
    errno = EIO;
    return -1;
  }
  const std::size_t given = std::min(size, source->content.size() - source->at);
  source->content.copy(buffer, given, source->at);
  source->at += given;
  return static_cast<ssize_t>(given);
}
#endif

TEST(RecordsReader, AReadErrorAfterPartOfAReadIsAnErrorNotTheEnd) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "needs fopencookie to make a stream whose read fails";
#else
  // The content is exactly one whole block, so the failure comes right after a complete round.
  FailingSource source{roundOf("Ann", 7, "Mon Mar 01 10:00:00 2004")};
  std::FILE* file =
      fopencookie(&source, "r", cookie_io_functions_t{readThenFail, nullptr, nullptr, nullptr});
  ASSERT_NE(file, nullptr);
  {
    RecordsReader reader(file);
    RoundRecord round;
    while (reader.next(round)) {
    }
    // Once next stops, error must report the EIO from the failed read rather than 0, as it would
    // at a clean end.
    EXPECT_EQ(reader.error(), EIO);
  }
  std::fclose(file);
#endif
}

}  // namespace
