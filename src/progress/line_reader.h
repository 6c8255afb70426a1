// Reads a file a line at a time, in large chunks, keeping no more of it than the line at hand.
#ifndef VELKOR_PROGRESS_LINE_READER_H_
#define VELKOR_PROGRESS_LINE_READER_H_

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

// Longest line that is kept whole; no line of a records block comes near it.
constexpr std::size_t MAX_LINE_LENGTH = std::size_t{1} << 20;
// Of a longer line only its last bytes are kept: room for a separator appended to it.
constexpr std::size_t CUT_LINE_TAIL = 1024;

// One line, without its line feed.
struct Line {
  // The line, valid until the next call; of a line longer than MAX_LINE_LENGTH only its last
  // CUT_LINE_TAIL bytes or fewer.
  std::string_view text;
  bool ended = true;  // a line feed ends it, which only the last line of a file may lack
  bool cut = false;   // longer than MAX_LINE_LENGTH
};

class LineReader {
 public:
  // Reads `file`, which must outlive this object.
  explicit LineReader(std::FILE* file);

  // Sets `line` to the next line; false at the end of the file or after a read error.
  bool next(Line& line);

  // The errno of a failed read, 0 if none.
  int error() const { return error_; }

 private:
  // Reads more of the file after the unread bytes, moved to the front; false if nothing came.
  bool fill();

  std::FILE* file_;
  int error_ = 0;
  bool atEnd_ = false;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t searched_ = 0;  // bytes from begin_ on that hold no line feed
};

#endif  // VELKOR_PROGRESS_LINE_READER_H_
