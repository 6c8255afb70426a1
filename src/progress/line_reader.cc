#include "progress/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Bytes asked for at a time: small enough to stay in the processor's cache while lines are read.
constexpr std::size_t READ_SIZE = std::size_t{128} * 1024;
// The buffer starts with room for a read and a line, and grows only for a longer line, up to
// the longest whole line and a byte more, so that an overlong line can be told apart.
constexpr std::size_t FIRST_BUFFER_SIZE = READ_SIZE + std::size_t{32} * 1024;
constexpr std::size_t LAST_BUFFER_SIZE = MAX_LINE_LENGTH + 1;

}  // namespace

LineReader::LineReader(std::FILE* file, std::uint64_t limit)
    : file_(file), limit_(limit), buffer_(FIRST_BUFFER_SIZE) {}

LineReader::Outcome LineReader::readMore(std::string_view& line, bool& whole) {
  if (scanned_ < end_) {  // fewer than 64 bytes not yet looked at
    feeds_ = 0;
    for (std::size_t i = scanned_; i < end_; ++i) {
      if (buffer_[i] == '\n') feeds_ |= std::uint64_t{1} << (i - scanned_);
    }
    feedsAt_ = scanned_;
    scanned_ = end_;
    if (feeds_ != 0) return Outcome::MORE;
  }
  // No line feed in the unread bytes.
  if (dropping_) {
    begin_ = end_;
  } else if (end_ - begin_ > MAX_LINE_LENGTH) {
    line = std::string_view(buffer_.data() + begin_, MAX_LINE_LENGTH);
    whole = false;
    dropping_ = true;
    begin_ = end_;
    return Outcome::LINE;
  } else if (atEnd_ && begin_ < end_) {
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    whole = false;
    begin_ = end_;
    return Outcome::LINE;
  }
  if (atEnd_) return Outcome::END;
  return fill() ? Outcome::MORE : Outcome::END;
}

bool LineReader::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) {  // a line longer than the buffer so far
    buffer_.resize(std::min(buffer_.size() * 2, LAST_BUFFER_SIZE));
  }
  std::size_t wanted = std::min(buffer_.size() - end_, READ_SIZE);
  if (limit_ - bytesRead_ < wanted) wanted = static_cast<std::size_t>(limit_ - bytesRead_);
  const std::size_t got = wanted == 0 ? 0 : std::fread(buffer_.data() + end_, 1, wanted, file_);
  if (got == 0 && wanted != 0 && std::ferror(file_) != 0) {
    error_ = errno != 0 ? errno : EIO;
    atEnd_ = true;
    return false;
  }
  if (got < wanted || wanted == 0) atEnd_ = true;  // a short read: the file has ended
  end_ += got;
  bytesRead_ += got;
  return true;
}

bool LineReader::skip(std::string_view text) {
  if (dropping_ || end_ - begin_ < text.size() ||
      std::memcmp(buffer_.data() + begin_, text.data(), text.size()) != 0) {
    return false;
  }
  begin_ += text.size();
  if (scanned_ < begin_) {
    scanned_ = begin_;
    feeds_ = 0;
  }
  return true;
}
