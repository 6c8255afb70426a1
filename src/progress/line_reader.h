// Reads a file a line at a time, fast: line feeds are found sixty-four bytes at a time, and a
// line is handed out as a view into a buffer that grows only for long lines, up to a bound.
#ifndef VELKOR_PROGRESS_LINE_READER_H_
#define VELKOR_PROGRESS_LINE_READER_H_

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Longest line that is read whole; no line of a records block comes near it.
constexpr std::size_t MAX_LINE_LENGTH = 1 << 20;

// The line feeds among the 64 bytes at `bytes`, as bits from the lowest.
inline std::uint64_t lineFeedBits(const char* bytes) {
  std::uint64_t bits = 0;
#if defined(__SSE2__)
  const __m128i feeds = _mm_set1_epi8('\n');
  const auto part = [&](std::size_t index) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * index));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, feeds)));
    return static_cast<std::uint64_t>(found) << (16 * index);
  };
  bits = part(0) | part(1) | part(2) | part(3);
#else
  for (int i = 0; i < 64; ++i) bits |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
#endif
  return bits;
}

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
    for (;;) {  // the usual case is kept short, to be inlined
      if (feeds_ != 0) {
        const std::size_t feed = feedsAt_ + static_cast<std::size_t>(__builtin_ctzll(feeds_));
        feeds_ &= feeds_ - 1;
        if (feed < begin_) continue;  // taken already by skip()
        const std::size_t start = begin_;
        begin_ = feed + 1;
        if (dropping_) {  // the end of an overlong line, handed out already
          dropping_ = false;
          continue;
        }
        line = std::string_view(buffer_.data() + start, feed - start);
        whole = true;
        return true;
      }
      if (end_ - scanned_ >= 64) {
        feeds_ = lineFeedBits(buffer_.data() + scanned_);
        feedsAt_ = scanned_;
        scanned_ += 64;
        continue;
      }
      switch (readMore(line, whole)) {
        case Outcome::MORE:
          continue;
        case Outcome::LINE:
          return true;
        case Outcome::END:
          return false;
      }
    }
  }

  // Takes `text` if the unread part of the file begins with it and the buffer holds it all; false,
  // taking nothing, otherwise. A quick way past lines known in advance.
  bool skip(std::string_view text);

  // The errno of a failed read, 0 if none.
  int error() const { return error_; }
  // Bytes taken from the file so far.
  std::uint64_t bytesRead() const { return bytesRead_; }

 private:
  enum class Outcome { MORE, LINE, END };

  // Looks at the last bytes in the buffer, hands out a line that no line feed ends, or reads on.
  Outcome readMore(std::string_view& line, bool& whole);
  // Reads more of the file after the unread bytes, moved to the front; false on a read error.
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
  std::size_t scanned_ = 0;  // line feeds before this are known: handed out or in feeds_
  std::uint64_t feeds_ = 0;  // line feeds not yet handed out, as bits from feedsAt_ on
  std::size_t feedsAt_ = 0;
};

#endif  // VELKOR_PROGRESS_LINE_READER_H_
