// Reads records.txt back, streaming: a line at a time from a file, and from the lines the rounds
// whose ten-line blocks are whole, skipping and counting everything else.
#ifndef VELKOR_PROGRESS_RECORDS_READER_H_
#define VELKOR_PROGRESS_RECORDS_READER_H_

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "progress/log_time.h"

// Opens every block: the separator line begins with this and ends with SEPARATOR_END, with the
// publisher's host name of whichever build wrote the log between them.
constexpr std::string_view SEPARATOR_START = "-------- velkor.exe freeware from ";
constexpr std::string_view SEPARATOR_END = "---------";

// Room for the longest grade label ("A+") and its terminator.
constexpr int ROUND_GRADE_SIZE = 3;

// The figures of one round read back from the log.
struct RoundRecord {
  std::string learner;  // as written, any bytes
  LogTime ended;
  LogTime started;
  std::int64_t elapsedSeconds = 0;  // may be negative: the clock was set back during the round
  std::int32_t problems = 0;
  std::int32_t score = 0;
  std::int32_t percent = 0;  // 0 to 100
  char grade[ROUND_GRADE_SIZE] = {};
  std::int32_t performance = 0;
};

// Longest line that is read whole; no line of a block comes near it.
constexpr std::size_t MAX_LINE_LENGTH = 1 << 20;

// Reads a file a line at a time through a buffer of fixed size.
class LineReader {
 public:
  // Reads at most `limit` bytes of `file`, which must outlive this object.
  explicit LineReader(std::FILE* file, std::uint64_t limit = UINT64_MAX);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Sets `line` to the next line without its line feed, valid until the next call. `whole` is
  // false for a last line that the file ends without a line feed, and for a line longer than
  // MAX_LINE_LENGTH, of which only the start is given and the rest dropped. False at the end of
  // the file or after a read error.
  bool next(std::string_view& line, bool& whole) {
    if (!dropping_) {  // the usual case, a whole line in the buffer, kept short to be inlined
      const char* start = buffer_.data() + begin_;
      const void* feed = std::memchr(buffer_.data() + scanned_, '\n', end_ - scanned_);
      if (feed != nullptr) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
        begin_ = scanned_ = begin_ + length + 1;
        line = std::string_view(start, length);
        whole = true;
        return true;
      }
    }
    return nextFromFile(line, whole);
  }

  // Takes `text` if the unread part of the file begins with it and the buffer holds it all; false,
  // taking nothing, otherwise. A quick way past lines known in advance.
  bool skip(std::string_view text);

  // The errno of a failed read, 0 if none.
  int error() const { return error_; }
  // Bytes taken from the file so far.
  std::uint64_t bytesRead() const { return bytesRead_; }

 private:
  bool nextFromFile(std::string_view& line, bool& whole);
  bool fill();

  std::FILE* file_;
  std::uint64_t limit_;
  std::uint64_t bytesRead_ = 0;
  int error_ = 0;
  bool atEnd_ = false;
  bool dropping_ = false;  // inside the rest of an overlong line
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t scanned_ = 0;  // buffer_[begin_, scanned_) holds no line feed
};

// What was skipped in one file.
struct SkipCounts {
  std::uint64_t incompleteBlocks = 0;   // begun with a separator, not whole or not readable
  std::uint64_t unrecognisedLines = 0;  // outside any block
};

// Hands out the whole rounds of one records file in file order. A block counts only when its ten
// lines are all there, in order, each ended by a line feed (a carriage return before it is
// dropped) and each readable; anything else is skipped up to the next separator line. A separator
// also counts at the end of a line that begins with something else: the rest of a block cut short
// in the middle of a line, with the next block appended after it.
class RecordsReader {
 public:
  // `file` must outlive this object; at most `limit` bytes of it are read.
  explicit RecordsReader(std::FILE* file, std::uint64_t limit = UINT64_MAX);

  // Fills `round` with the next whole round; false at the end of the file or on a read error.
  // Between whole rounds `round` may hold parts of a skipped block.
  bool next(RoundRecord& round);

  const SkipCounts& skipped() const { return skipped_; }
  int error() const { return lines_.error(); }
  std::uint64_t bytesRead() const { return lines_.bytesRead(); }

 private:
  // Reads line `index` (2 to 10) of a block into `round`; false if it is not that line.
  bool parseBlockLine(int index, std::string_view line, RoundRecord& round);

  enum class State { OUTSIDE, IN_BLOCK, SKIPPING };

  LineReader lines_;
  ClockTextReader clockTexts_;
  SkipCounts skipped_;
  State state_ = State::OUTSIDE;
  int linesInBlock_ = 0;
};

// True for a separator line (without its line break).
bool isSeparatorLine(std::string_view line);

#endif  // VELKOR_PROGRESS_RECORDS_READER_H_
