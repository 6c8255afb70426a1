/*
 * Splits a file into lines kept in one buffer. next scans the unread bytes for a line feed and, if
 * none is there, calls fill, which moves the unread bytes to the front and appends the next chunk.
 * A returned line is a view into the buffer, so the next call's move or resize invalidates it. A
 * line longer than MAX_LINE_LENGTH is trimmed to its tail while it is read, so the buffer stays
 * bounded.
 */
#include "progress/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Bytes asked for at a time.
constexpr std::size_t READ_SIZE = std::size_t{256} * 1024;

}  // namespace

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(2 * READ_SIZE) {}

bool LineReader::next(Line& line) {
  bool cut = false;
  for (;;) {
    const char* const unread = buffer_.data() + begin_;
    const std::size_t size = end_ - begin_;
    // Starts past the bytes already scanned, so a long line is not searched again after each fill.
    const void* const feed = std::memchr(unread + searched_, '\n', size - searched_);
    // At the end of the file, unterminated bytes that are left still form a last line, with ended
    // false.
    if (feed != nullptr || (atEnd_ && size > 0)) {
      const std::size_t length =
          feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - unread)
                          : size;
      begin_ += feed != nullptr ? length + 1 : length;
      searched_ = 0;
      line.ended = feed != nullptr;
      line.cut = cut || length > MAX_LINE_LENGTH;
      line.text = std::string_view(unread, length);
      if (line.cut)
        line.text = line.text.substr(line.text.size() - std::min(length, CUT_LINE_TAIL));
      return true;
    }
    if (atEnd_) return false;
    searched_ = size;
    if (size > MAX_LINE_LENGTH) {  // keep only the tail of a line this long
      // Because size exceeds MAX_LINE_LENGTH, end_ minus CUT_LINE_TAIL stays past begin_, and
      // these tail bytes are already known to hold no feed.
      begin_ = end_ - CUT_LINE_TAIL;
      searched_ = CUT_LINE_TAIL;
      cut = true;
    }
    if (!fill()) return false;
  }
}

bool LineReader::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // Makes room for a full READ_SIZE read after the unread bytes.
  if (buffer_.size() - end_ < READ_SIZE) buffer_.resize(end_ + READ_SIZE);
  const std::size_t got = std::fread(buffer_.data() + end_, 1, READ_SIZE, file_);
  end_ += got;
  if (std::ferror(file_) != 0) {  // even when part of the read arrived
    // errno may not be set by the failed read, so EIO is used then.
    error_ = errno != 0 ? errno : EIO;
    atEnd_ = true;
    return false;
  }
  // With errors handled above, a short read means the end of the file.
  if (got < READ_SIZE) atEnd_ = true;
  return true;
}
