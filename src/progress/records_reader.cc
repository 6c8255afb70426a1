#include "progress/records_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "records/grades.h"
#include "records/records_format.h"

using namespace std::string_view_literals;

namespace {

// The fields of a block, in the order its template writes them.
// clang-format off
enum Field : std::size_t {
  HOST, NAME, ENDED, STARTED, ELAPSED, PROBLEMS, SCORE, OUT_OF, PERCENT, GRADE, RATING, FIELDS };
// clang-format on

const BlockTemplate& blockTemplate() {
  static const BlockTemplate BLOCK(LOG_BLOCK);
  return BLOCK;
}

// The block's template taken apart when the program is compiled, with the shape of each field.
constexpr BlockPlan WHOLE_BLOCK = planBlock(
    LOG_BLOCK, {/* HOST */ FieldShape::TEXT, /* NAME */ FieldShape::TEXT,
                /* ENDED */ FieldShape::CLOCK_TEXT, /* STARTED */ FieldShape::CLOCK_TEXT,
                /* ELAPSED */ FieldShape::NUMBER, /* PROBLEMS */ FieldShape::WHOLE_NUMBER,
                /* SCORE */ FieldShape::WHOLE_NUMBER, /* OUT_OF */ FieldShape::WHOLE_NUMBER,
                /* PERCENT */ FieldShape::WHOLE_NUMBER, /* GRADE */ FieldShape::TEXT,
                /* RATING */ FieldShape::WHOLE_NUMBER});
static_assert(WHOLE_BLOCK.usable && WHOLE_BLOCK.fieldCount == FIELDS, "the block's template");
static_assert(
    [] {
      for (std::size_t field = 0; field < FIELDS; ++field) {
        if (WHOLE_BLOCK.steps[field].literalSize == 0) return false;
      }
      return true;
    }(),
    "template text after every field of a block, so that its fields' text is shorter");

// The bytes looked at for a whole block at once: room for a block with a name of 3,500 bytes. A
// longer one is read a line at a time.
constexpr std::size_t BLOCK_WINDOW = 4096;

// The separator line up to its host name, and how far from the end of a line cut short a
// separator appended to it may begin: a host name has at most 253 bytes.
constexpr std::string_view SEPARATOR_HEAD =
    std::string_view(SEPARATOR_LINE).substr(0, std::string_view(SEPARATOR_LINE).find('%'));
constexpr std::size_t SEPARATOR_SPAN = 512;

// The number that is all of `text`, in decimal with an optional '-'; false if none, or too big.
bool wholeNumber(std::string_view text, std::int32_t& value) {
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// Elapsed seconds as "%g" writes them ("45", "-40", "1e+06"): a whole number within 64 bits.
bool wholeSeconds(std::string_view text, std::chrono::seconds& value) {
  const char* const end = text.data() + text.size();
  // Mostly a few digits, which read the same as a whole number as they would as a double (exact
  // up to 15 digits): reading them as a double took 2.4% of reading a log.
  if (text.size() <= 15) {
    std::int64_t whole = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, whole);
    if (error == std::errc() && stop == end) {
      value = std::chrono::seconds{whole};
      return true;
    }
  }
  double seconds = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  if (error != std::errc() || stop != end || seconds != std::trunc(seconds) ||
      !(std::fabs(seconds) < 0x1p63)) {  // also false for infinity and NaN
    return false;
  }
  value = std::chrono::seconds{static_cast<std::int64_t>(seconds)};
  return true;
}

// Sets `host` to the host name of a separator line in `line`, which is either that line or one
// appended to a line cut short; false if there is none. The last separator in the line is the
// one: a separator cut short and followed by the next would otherwise read as one whose host
// name holds the other.
bool findSeparator(const BlockTemplate& block, std::string_view line, std::string_view& host) {
  if (line.empty() || line.back() != '-') return false;
  std::string_view row[FIELDS];
  if (!block.splitLine(0, line, row) || row[HOST].find(SEPARATOR_HEAD) != std::string_view::npos) {
    const std::size_t from = line.size() > SEPARATOR_SPAN ? line.size() - SEPARATOR_SPAN : 0;
    const std::size_t found = line.substr(from).rfind(SEPARATOR_HEAD);
    if (found == std::string_view::npos || !block.splitLine(0, line.substr(from + found), row)) {
      return false;
    }
  }
  host = row[HOST];
  return true;
}

}  // namespace

bool LineReader::next(Line& line) {
  if (error_ != 0) return false;
  bool cut = false;
  for (;;) {
    const char* const unread = buffer_.data() + begin_;
    const std::size_t size = end_ - begin_;
    const void* const feed =
        size > searched_ ? std::memchr(unread + searched_, '\n', size - searched_) : nullptr;
    if (feed != nullptr || (atEnd_ && size > 0)) {
      const std::size_t length =
          feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - unread)
                          : size;
      begin_ += feed != nullptr ? length + 1 : length;
      searched_ = 0;
      line.ended = feed != nullptr;
      line.cut = cut || length > MAX_LINE_LENGTH;
      line.text = std::string_view(unread, length);
      if (line.cut) line.text.remove_prefix(length - std::min(length, CUT_LINE_TAIL));
      return true;
    }
    if (atEnd_) return false;
    searched_ = size;
    if (size > MAX_LINE_LENGTH) {  // keep only the tail of a line this long
      begin_ = end_ - CUT_LINE_TAIL;
      searched_ = CUT_LINE_TAIL;
      cut = true;
    }
    if (!fill()) return false;
  }
}

std::string_view LineReader::peek(std::size_t wanted) {
  while (end_ - begin_ < wanted && !atEnd_ && error_ == 0) fill();
  return std::string_view(buffer_.data() + begin_, end_ - begin_);
}

bool LineReader::fill() {
  if (begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  if (buffer_.size() < end_ + READ_SIZE + COPY_ROOM) buffer_.resize(end_ + READ_SIZE + COPY_ROOM);
  const std::size_t got = std::fread(buffer_.data() + end_, 1, READ_SIZE, file_);
  end_ += got;
  atEnd_ = got < READ_SIZE;
  if (std::ferror(file_) != 0) {
    error_ = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

RecordsReader::RecordsReader(std::FILE* file, bool wholeBlocks)
    : block_(blockTemplate()), wholeBlocks_(wholeBlocks), lines_(file), row_(block_.fieldCount()) {}

bool RecordsReader::next(RoundRecord& round) {
  Line read;
  for (;;) {
    // Once the file has shown a round, a block that follows whole and exactly as the drill
    // writes it is read in one pass; anything else from its start a line at a time, as below.
    if (wholeBlocks_ && gaveRound_ && state_ != State::IN_BLOCK) {
      std::string_view* const row = row_.data();
      const std::size_t length = matchBlock<WHOLE_BLOCK>(lines_.peek(BLOCK_WINDOW), row);
      if (length > 0 && readWholeBlock(row, length, round)) {
        lines_.skip(length);
        state_ = State::OUTSIDE;
        return true;
      }
    }
    if (!lines_.next(read)) break;
    std::string_view line = read.text;
    if (atStart_) {  // a file saved by a Windows editor may begin with a byte order mark
      atStart_ = false;
      if (!read.cut && line.substr(0, 3) == "\xEF\xBB\xBF"sv) line.remove_prefix(3);
    }
    const bool ended = read.ended;
    while (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!gaveRound_) noteLine(line);
    // A separator, possibly right after a line cut short: a block that a full disk or a crash
    // left without its line break has the next one appended on the same line.
    std::string_view host;
    if (ended && findSeparator(block_, line, host)) {
      ++shapes_.separators;
      if (state_ == State::IN_BLOCK) {
        ++skipped_.incompleteBlocks;
      } else if (state_ == State::OUTSIDE &&
                 (read.cut || host.data() - SEPARATOR_HEAD.size() > line.data())) {
        ++skipped_.unrecognisedLines;
      }
      state_ = State::IN_BLOCK;
      linesInBlock_ = 1;
      blockText_.clear();
      readField(HOST, host, round);
    } else if (state_ == State::IN_BLOCK) {
      if (!ended || read.cut || !readBlockLine(line, round)) {
        ++skipped_.incompleteBlocks;
        state_ = State::SKIPPING;
      } else if (linesInBlock_ == block_.lineCount()) {
        state_ = State::OUTSIDE;
        gaveRound_ = true;
        return true;
      }
    } else if (state_ == State::OUTSIDE) {
      ++skipped_.unrecognisedLines;
      noteLineOutside(line);
    }
  }
  if (state_ == State::IN_BLOCK) ++skipped_.incompleteBlocks;
  state_ = State::OUTSIDE;
  return false;
}

void RecordsReader::noteLine(std::string_view line) {
  ++shapes_.lines;
  if (line.empty()) {
    if (lastFilled_) ++shapes_.filledThenEmpty;
  } else {
    ++shapes_.filled;
    if (line.back() == ' ' || line.back() == '\t') ++shapes_.endingInBlank;
  }
  lastFilled_ = !line.empty();
}

void RecordsReader::noteLineOutside(std::string_view line) {
  if (line.find('\r') != std::string_view::npos) ++shapes_.outsideWithReturn;
  if (shapes_.separators == 0 && line.find(SEPARATOR_HEAD) != std::string_view::npos) {
    ++shapes_.separators;  // one that does not read, but is there
  }
}

NoRoundsFound RecordsReader::noRoundsFound() const {
  const LineShapes& shapes = shapes_;
  if (shapes.lines == 0) return NoRoundsFound::EMPTY;
  if (shapes.separators == 0) return NoRoundsFound::NOT_RECORDS;
  if (shapes.outsideWithReturn == shapes.filled) return NoRoundsFound::CR_LINE_ENDS;
  if (shapes.filledThenEmpty > 0 &&
      shapes.filledThenEmpty + (lastFilled_ ? 1 : 0) == shapes.filled) {  // the last aside
    return NoRoundsFound::BLANK_LINE_AFTER_EACH;
  }
  if (shapes.endingInBlank == shapes.filled) return NoRoundsFound::BLANK_AT_END_OF_EACH;
  return NoRoundsFound::BLOCKS_SKIPPED;
}

bool RecordsReader::readBlockLine(std::string_view line, RoundRecord& round) {
  std::string_view* const row = row_.data();
  const std::size_t index = linesInBlock_;
  if (!block_.splitLine(index, line, row)) return false;
  for (std::size_t field = block_.firstField(index); field < block_.firstField(index + 1);
       ++field) {
    if (!readField(field, row[field], round)) return false;
  }
  return ++linesInBlock_ < block_.lineCount() || wholeRound(round);
}

bool RecordsReader::readField(std::size_t field, std::string_view value, RoundRecord& round) {
  if (!readValue(field, value, round)) return false;
  if (field == NAME) nameAt_ = blockText_.size();
  blockText_.append(value).push_back('\n');
  return true;
}

template <std::size_t Field>
bool RecordsReader::readValue(std::string_view value, RoundRecord& round) {
  if constexpr (Field == ENDED) return readTime(value, round.ended);
  if constexpr (Field == STARTED) return readTime(value, round.started);
  if constexpr (Field == ELAPSED) return wholeSeconds(value, round.elapsedSeconds);
  if constexpr (Field == PROBLEMS) return wholeNumber(value, round.problems);
  if constexpr (Field == SCORE) return wholeNumber(value, round.score);
  if constexpr (Field == OUT_OF) return wholeNumber(value, outOf_);
  if constexpr (Field == PERCENT) return wholeNumber(value, round.percent);
  if constexpr (Field == GRADE) return readGrade(value, round.grade);
  if constexpr (Field == RATING) return wholeNumber(value, round.performance);
  return true;  // the host name and the learner's name, any text
}

template <std::size_t... Field>
bool RecordsReader::readValues(const std::string_view* row, RoundRecord& round,
                               std::index_sequence<Field...> /*fields*/) {
  return (readValue<Field>(row[Field], round) && ...);
}

// `round` is written through the function of the field, which cppcheck does not follow.
// cppcheck-suppress constParameter
bool RecordsReader::readValue(std::size_t field, std::string_view value, RoundRecord& round) {
  // Each field by the function of its own: the whole block's fields at once (readWholeBlock)
  // without a choice among them at each, which took 240 instructions a block.
  using Read = bool (RecordsReader::*)(std::string_view, RoundRecord&);
  static constexpr Read READ[FIELDS] = {
      &RecordsReader::readValue<HOST>,    &RecordsReader::readValue<NAME>,
      &RecordsReader::readValue<ENDED>,   &RecordsReader::readValue<STARTED>,
      &RecordsReader::readValue<ELAPSED>, &RecordsReader::readValue<PROBLEMS>,
      &RecordsReader::readValue<SCORE>,   &RecordsReader::readValue<OUT_OF>,
      &RecordsReader::readValue<PERCENT>, &RecordsReader::readValue<GRADE>,
      &RecordsReader::readValue<RATING>};
  return (this->*READ[field])(value, round);
}

bool RecordsReader::readWholeBlock(const std::string_view* row, std::size_t length,
                                   RoundRecord& round) {
  // A host name that holds a separator's head is one cut short with the next after it.
  if (row[HOST].find(SEPARATOR_HEAD) != std::string_view::npos ||
      !readValues(row, round, std::make_index_sequence<FIELDS>())) {
    return false;
  }
  // The fields' text at one go, each copied sixteen bytes at a time into room kept after the
  // text, from the reader's chunk with room kept after it too: appended one by one the fields
  // took 8% more, and copied by memcpy of their lengths 10% of the time of reading a block. The
  // text is no longer than the block, where a byte or more of the template follows each field.
  if (blockText_.size() < length + COPY_ROOM) blockText_.resize(length + COPY_ROOM);
  char* at = blockText_.data();
  // Unrolled, with each field's place known: 70 of the 2,500 instructions of reading a block.
#pragma GCC unroll 16
  for (std::size_t field = 0; field < FIELDS; ++field) {
    const std::size_t size = row[field].size();
    for (std::size_t copied = 0; copied < size; copied += COPY_ROOM) {
      std::memcpy(at + copied, row[field].data() + copied, COPY_ROOM);
    }
    if (field == NAME) round.learner = std::string_view(at, size);
    at += size;
    *at++ = '\n';
  }
  blockTextSize_ = static_cast<std::size_t>(at - blockText_.data());
  return countsAsRound(round);
}

bool RecordsReader::readTime(std::string_view text, LogTime& time) {
  LogTime read = lastTime_;
  const std::string_view before(lastTimeText_.data(), readATime_ ? lastTimeText_.size() : 0);
  if (!readClockTextAfter(text, before, read)) return false;
  time = read;
  lastTime_ = read;
  readATime_ = text.size() == lastTimeText_.size();  // as every clock text read is
  if (readATime_) std::memcpy(lastTimeText_.data(), text.data(), text.size());
  return true;
}

bool RecordsReader::wholeRound(RoundRecord& round) {
  blockTextSize_ = blockText_.size();
  round.learner = blockText().substr(nameAt_);
  round.learner = round.learner.substr(0, round.learner.find('\n'));
  return countsAsRound(round);
}

bool RecordsReader::countsAsRound(const RoundRecord& round) const {
  // The score counts the round's own problems, and the percent is one.
  return round.problems > 0 && outOf_ == round.problems && round.score >= 0 &&
         round.score <= outOf_ && round.percent >= 0 && round.percent <= 100;
}
