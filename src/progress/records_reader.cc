#include "progress/records_reader.h"

#include <charconv>
#include <cmath>

#include "records/grades.h"
#include "records/line_template.h"
#include "records/records_format.h"

using namespace std::string_view_literals;

namespace {

// The fields of a block, in the order its template writes them.
enum Field : std::size_t {
  HOST,
  NAME,
  ENDED,
  STARTED,
  ELAPSED,
  PROBLEMS,
  SCORE,
  OUT_OF,
  PERCENT,
  GRADE,
  RATING,
  FIELDS
};

const BlockTemplate& block() {
  static const BlockTemplate BLOCK(LOG_BLOCK);
  return BLOCK;
}

// The separator line up to its host name, and how far from the end of a line cut short a
// separator appended to it may begin: a host name has at most 253 bytes.
constexpr std::string_view SEPARATOR_HEAD =
    std::string_view(SEPARATOR_LINE).substr(0, std::string_view(SEPARATOR_LINE).find('%'));
constexpr std::size_t SEPARATOR_SPAN = 512;
static_assert(SEPARATOR_SPAN <= CUT_LINE_TAIL, "the line reader keeps the end of a long line");

// The number that is all of `text`, in decimal with an optional '-'; false if it is not one or
// does not fit.
bool wholeNumber(std::string_view text, std::int32_t& value) {
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// Elapsed seconds as "%g" writes them ("45", "-40", "1e+06"): a whole number within 64 bits.
bool wholeSeconds(std::string_view text, std::int64_t& value) {
  double seconds = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  if (error != std::errc() || stop != end || seconds != std::trunc(seconds) ||
      !(std::fabs(seconds) < 0x1p63)) {  // also false for infinity and NaN
    return false;
  }
  value = static_cast<std::int64_t>(seconds);
  return true;
}

// Where a separator line begins in `line`: 0 for a separator line, later for one appended to a
// line cut short, npos for none.
std::size_t separatorStart(std::string_view line) {
  std::string_view row[FIELDS];
  if (line.empty() || line.back() != '-') return std::string_view::npos;
  if (block().splitLine(0, line, row)) return 0;
  const std::size_t from = line.size() > SEPARATOR_SPAN ? line.size() - SEPARATOR_SPAN : 0;
  const std::size_t found = line.substr(from).rfind(SEPARATOR_HEAD);
  if (found == std::string_view::npos || !block().splitLine(0, line.substr(from + found), row)) {
    return std::string_view::npos;
  }
  return from + found;
}

}  // namespace

bool RecordsReader::next(RoundRecord& round) {
  Line line;
  while (lines_.next(line)) {
    std::string_view text = line.text;
    if (atStart_) {  // a file saved by a Windows editor may begin with a byte order mark
      atStart_ = false;
      if (!line.cut && text.substr(0, 3) == "\xEF\xBB\xBF"sv) text.remove_prefix(3);
    }
    while (line.ended && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    // A separator, possibly right after a line cut short: a block that a full disk or a crash
    // left without its line break has the next one appended on the same line.
    const std::size_t start = line.ended ? separatorStart(text) : std::string_view::npos;
    if (start != std::string_view::npos) {
      if (state_ == State::IN_BLOCK) {
        ++skipped_.incompleteBlocks;
      } else if (state_ == State::OUTSIDE && (start > 0 || line.cut)) {
        ++skipped_.unrecognisedLines;
      }
      state_ = State::IN_BLOCK;
      linesInBlock_ = 1;
      blockText_.assign(text.substr(start));
      blockText_ += '\n';
    } else if (state_ == State::IN_BLOCK) {
      if (!line.ended || line.cut || !readBlockLine(text, round)) {
        ++skipped_.incompleteBlocks;
        state_ = State::SKIPPING;
      } else if (linesInBlock_ == block().lineCount()) {
        state_ = State::OUTSIDE;
        return true;
      }
    } else if (state_ == State::OUTSIDE) {
      ++skipped_.unrecognisedLines;
    }
  }
  if (state_ == State::IN_BLOCK) ++skipped_.incompleteBlocks;
  state_ = State::OUTSIDE;
  return false;
}

bool RecordsReader::readBlockLine(std::string_view text, RoundRecord& round) {
  std::string_view row[FIELDS];
  const std::size_t index = linesInBlock_;
  if (!block().splitLine(index, text, row)) return false;
  for (std::size_t field = block().firstField(index); field < block().firstField(index + 1);
       ++field) {
    const std::string_view value = row[field];
    bool read = true;
    switch (field) {
      case NAME:
        round.learner.assign(value);
        break;
      case ENDED:
        read = readClockText(value, round.ended);
        break;
      case STARTED:
        read = readClockText(value, round.started);
        break;
      case ELAPSED:
        read = wholeSeconds(value, round.elapsedSeconds);
        break;
      case PROBLEMS:
        read = wholeNumber(value, round.problems) && round.problems > 0;
        break;
      case SCORE:
        read = wholeNumber(value, round.score);
        break;
      case OUT_OF:
        read = wholeNumber(value, outOf_);
        break;
      case PERCENT:
        read = wholeNumber(value, round.percent) && round.percent >= 0 && round.percent <= 100;
        break;
      case GRADE: {
        const char* const grade = findGradeLabel(value);
        read = grade != nullptr;
        if (read) round.grade = grade;
        break;
      }
      case RATING:
        read = wholeNumber(value, round.performance);
        break;
      default:  // the host name, any text
        break;
    }
    if (!read) return false;
  }
  blockText_.append(text);
  blockText_ += '\n';
  ++linesInBlock_;
  // The score counts the round's own problems.
  return linesInBlock_ < block().lineCount() ||
         (outOf_ == round.problems && round.score >= 0 && round.score <= outOf_);
}
