// Reads records.txt back in one pass: a line at a time from a file, and from the lines the rounds
// whose ten-line blocks are whole, skipping and counting everything else.
#ifndef VELKOR_PROGRESS_RECORDS_READER_H_
#define VELKOR_PROGRESS_RECORDS_READER_H_

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progress/block_matcher.h"
#include "records/clock_text.h"
#include "records/grades.h"
#include "records/line_template.h"
#include "records/times.h"

// Lines are kept whole up to this length, far beyond any of a records block; of a longer line
// only its last CUT_LINE_TAIL bytes, room for a separator appended to it.
constexpr std::size_t MAX_LINE_LENGTH = std::size_t{1} << 20;
constexpr std::size_t CUT_LINE_TAIL = 1024;

// The bytes a LineReader asks of its file at a time.
constexpr std::size_t READ_SIZE = std::size_t{256} * 1024;
// The bytes kept after what a LineReader has read and after the text of a block, so that a
// field is copied from one to the other in pieces of this many bytes, the last running over.
constexpr std::size_t COPY_ROOM = 16;

struct Line {
  std::string_view text;  // without its line feed, valid until the next line is read
  bool ended = true;      // by a line feed, which only the last line of a file may lack
  bool cut = false;       // longer than MAX_LINE_LENGTH
};

// Reads a file a line at a time, in large chunks, keeping no more of it than the line at hand.
class LineReader {
 public:
  explicit LineReader(std::FILE* file) : file_(file) {}  // `file` must outlive it

  // Sets `line` to the next line; false at the end of the file or after a read error.
  bool next(Line& line);
  // The unread bytes, at least `wanted` of them unless the file ends (or a read fails) sooner;
  // valid until the reader reads on. They begin a line.
  std::string_view peek(std::size_t wanted);
  // Passes over `length` of the bytes that peek gave, which must end a line.
  void skip(std::size_t length) {
    begin_ += length;
    searched_ = 0;
  }
  // The errno of a failed read, even after part of it arrived; 0 if none.
  int error() const { return error_; }

 private:
  // Reads the next chunk after the unread bytes, moved to the front; false after a read error.
  bool fill();

  std::FILE* file_;
  int error_ = 0;
  bool atEnd_ = false;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t searched_ = 0;  // bytes from begin_ on that hold no line feed
};

// The figures of one round read back from the log.
struct RoundRecord {
  std::string_view learner;  // as written, any bytes; valid until the reader reads on
  LogTime ended;
  LogTime started;
  std::chrono::seconds elapsedSeconds{};  // negative where the clock was set back during the round
  std::int32_t problems = 0;
  std::int32_t score = 0;    // 0 to problems
  std::int32_t percent = 0;  // 0 to 100
  Grade grade = Grade::F;
  std::int32_t performance = 0;
};

struct SkipCounts {
  std::uint64_t incompleteBlocks = 0;   // begun with a separator, not whole or not readable
  std::uint64_t unrecognisedLines = 0;  // outside any block
};

// What the lines of a file that gave no round show, the first of these that fits.
enum class NoRoundsFound {
  EMPTY,                  // not a byte
  NOT_RECORDS,            // nothing like a separator line anywhere
  CR_LINE_ENDS,           // lines ended by carriage returns alone
  BLANK_LINE_AFTER_EACH,  // an empty line after every line
  BLANK_AT_END_OF_EACH,   // a blank or a tab at the end of every line
  BLOCKS_SKIPPED,         // blocks not whole or lines of something else, as SkipCounts says
};

// Hands out the whole rounds of one records file in file order. A block counts only when its ten
// lines are all there, in order, each ended by a line feed (carriage returns before it dropped)
// and each readable by its line of the block's template; anything else is skipped up to the next
// separator line, whatever host name it shows. A byte order mark at the start is passed over. A
// separator also counts at the end of a line that begins with something else, however long: the
// rest of a block cut short in the middle of a line, with the next block appended after it.
class RecordsReader {
 public:
  // `file` must outlive it. With `wholeBlocks` false every line is read on its own, which reads
  // every file alike, only slower: the fuzz target compares the two.
  explicit RecordsReader(std::FILE* file, bool wholeBlocks = true);

  // Fills `round` with the next whole round; false at the end of the file or on a read error.
  bool next(RoundRecord& round);
  // The fields of the round last handed out, each ended by a line feed: the same for two blocks
  // exactly when their lines are, line ends aside, since the rest of each line is the template.
  std::string_view blockText() const { return std::string_view(blockText_.data(), blockTextSize_); }
  const SkipCounts& skipped() const { return skipped_; }
  // What the lines of a file that gave no round show, once it is read to its end.
  NoRoundsFound noRoundsFound() const;
  int error() const { return lines_.error(); }

 private:
  enum class State { OUTSIDE, IN_BLOCK, SKIPPING };

  // Counts how `line` looks, until a round is found.
  void noteLine(std::string_view line);
  // Counts how `line`, one outside any block, looks.
  void noteLineOutside(std::string_view line);
  // Reads `line` as the next line of the block into `round`; false if it is not that line.
  bool readBlockLine(std::string_view line, RoundRecord& round);
  // Reads field `field` of a block, its text `value`, into `round` and blockText_; false if it
  // does not read.
  bool readField(std::size_t field, std::string_view value, RoundRecord& round);
  // As readField, into `round` alone.
  bool readValue(std::size_t field, std::string_view value, RoundRecord& round);
  // As readValue, for the field `Field`.
  template <std::size_t Field>
  bool readValue(std::string_view value, RoundRecord& round);
  // Reads the fields `Field` of `row` into `round`, as readValue each; false at the first one that
  // does not read.
  template <std::size_t... Field>
  bool readValues(const std::string_view* row, RoundRecord& round,
                  std::index_sequence<Field...> fields);
  // Whether `row`, the fields of a whole block of `length` bytes as the drill writes it, reads as
  // a round, into `round` and blockText_.
  bool readWholeBlock(const std::string_view* row, std::size_t length, RoundRecord& round);
  // Reads a clock text into `time`, the time of day alone when it falls on the day of the one
  // read before.
  bool readTime(std::string_view text, LogTime& time);
  // Whether the block whose fields `round` and blockText_ hold is a whole round; then points
  // the round at its learner.
  bool wholeRound(RoundRecord& round);
  // Whether the figures in `round` are those of a whole round.
  bool countsAsRound(const RoundRecord& round) const;

  // How the lines look, for a file that gives no round.
  struct LineShapes {
    std::uint64_t lines = 0;
    std::uint64_t filled = 0;             // lines that are not empty
    std::uint64_t filledThenEmpty = 0;    // of those, the ones followed by an empty line
    std::uint64_t endingInBlank = 0;      // of those, the ones that end in a blank or a tab
    std::uint64_t outsideWithReturn = 0;  // lines outside blocks with a carriage return inside
    std::uint64_t separators = 0;         // lines that open a block; or 1 for a damaged one
  };

  const BlockTemplate& block_;
  bool wholeBlocks_;  // false when blocks are read a line at a time
  LineReader lines_;
  SkipCounts skipped_;
  LineShapes shapes_;
  bool lastFilled_ = false;  // whether the line before was not empty
  bool gaveRound_ = false;
  State state_ = State::OUTSIDE;
  bool atStart_ = true;
  std::size_t linesInBlock_ = 0;
  std::vector<std::string_view> row_;  // the fields of the line being read
  std::int32_t outOf_ = 0;             // the problems that the results line counts
  std::string blockText_;              // the fields of the last block read, and room after them
  std::size_t blockTextSize_ = 0;
  std::size_t nameAt_ = 0;                              // where the learner's name is in blockText_
  std::array<char, CLOCK_TEXT_LENGTH> lastTimeText_{};  // the clock text read last, if any
  bool readATime_ = false;
  LogTime lastTime_;
};

#endif  // VELKOR_PROGRESS_RECORDS_READER_H_
