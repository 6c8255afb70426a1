#include "progress/records_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "records/records_format.h"

using namespace std::string_view_literals;

namespace {

// A separator line begins with this and ends with SEPARATOR_END, with the publisher's host name
// of whichever build wrote the log between them.
constexpr std::string_view START = SEPARATOR_START;
constexpr std::string_view END = SEPARATOR_END;

// Reads one field after another off a line.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool literal(char expected) {
    if (text_.empty() || text_.front() != expected) return false;
    text_.remove_prefix(1);
    return true;
  }

  bool literal(std::string_view expected) {
    if (text_.substr(0, expected.size()) != expected) return false;
    text_.remove_prefix(expected.size());
    return true;
  }

  // A decimal integer with an optional '-', within 32 bits.
  bool int32(std::int32_t& value) {
    const bool negative = literal('-');
    const std::int64_t bound = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    std::int64_t magnitude = 0;
    std::size_t digits = 0;
    for (; digits < text_.size(); ++digits) {
      const unsigned digit = static_cast<unsigned char>(text_[digits]) - '0';
      if (digit > 9) break;
      magnitude = magnitude * 10 + digit;
      if (magnitude > bound) return false;
    }
    if (digits == 0) return false;
    text_.remove_prefix(digits);
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
  }

  // Elapsed seconds as "%g" writes a whole number: "45", "-40", "1e+06", "1.23457e+06".
  // The value must be whole and fit in 64 bits.
  bool wholeNumber(std::int64_t& value) {
    const bool negative = literal('-');
    std::uint64_t mantissa = 0;
    int exponent = 0;
    std::size_t digits = 0;
    if (!mantissaDigits(mantissa, exponent, digits, false) || digits == 0) return false;
    if (literal('.')) {
      std::size_t fraction = 0;
      if (!mantissaDigits(mantissa, exponent, fraction, true) || fraction == 0) return false;
    }
    if (literal('e') || literal('E')) {
      const bool down = literal('-');
      if (!down) literal('+');
      int power = 0;
      std::size_t powerDigits = 0;
      for (; powerDigits < text_.size(); ++powerDigits) {
        const unsigned digit = static_cast<unsigned char>(text_[powerDigits]) - '0';
        if (digit > 9) break;
        if (power > 999) return false;
        power = power * 10 + static_cast<int>(digit);
      }
      if (powerDigits == 0) return false;
      text_.remove_prefix(powerDigits);
      exponent += down ? -power : power;
    }
    for (; exponent < 0 && mantissa != 0; ++exponent) {
      if (mantissa % 10 != 0) return false;  // not a whole number of seconds
      mantissa /= 10;
    }
    for (; exponent > 0 && mantissa != 0; --exponent) {
      if (mantissa > static_cast<std::uint64_t>(INT64_MAX) / 10) return false;
      mantissa *= 10;
    }
    if (mantissa > static_cast<std::uint64_t>(INT64_MAX)) return false;
    value = negative ? -static_cast<std::int64_t>(mantissa) : static_cast<std::int64_t>(mantissa);
    return true;
  }

  bool atEnd() const { return text_.empty(); }
  std::string_view rest() const { return text_; }

 private:
  // Adds decimal digits to `mantissa`; digits after the point lower `exponent`.
  bool mantissaDigits(std::uint64_t& mantissa, int& exponent, std::size_t& digits,
                      bool afterPoint) {
    for (digits = 0; digits < text_.size(); ++digits) {
      const unsigned digit = static_cast<unsigned char>(text_[digits]) - '0';
      if (digit > 9) break;
      if (mantissa > (UINT64_MAX - 9) / 10 || digits > 1000) return false;
      mantissa = mantissa * 10 + digit;
      if (afterPoint) --exponent;
    }
    text_.remove_prefix(digits);
    return true;
  }

  std::string_view text_;
};

// The grade table's label that `text` is ("A+", "A", "B+" ... "D", "F"), or null.
const char* gradeLabelOf(std::string_view text) {
  static const char* const LABELS[] = {"A+", "A", "B+", "B", "C+", "C", "D+", "D", "F"};
  if (text.empty() || text.size() > 2 || (text.size() == 2 && text[1] != '+')) return nullptr;
  const auto* const found =
      std::find_if(std::begin(LABELS), std::end(LABELS), [&](const char* label) {
        return label[0] == text[0] && (label[1] == '\0') == (text.size() == 1);
      });
  return found == std::end(LABELS) ? nullptr : *found;
}

// Lines 7 and 8 of a block, which never change, with their line feeds.
constexpr std::string_view FIXED_LINES =
    "Problems/answers mixed numbers in lowest terms\n"
    "Operands = 1-10 / 1-15, answers are always positive\n"sv;
constexpr std::size_t LINE_7_LENGTH = FIXED_LINES.find('\n');
constexpr std::string_view LINE_7 = FIXED_LINES.substr(0, LINE_7_LENGTH);
constexpr std::string_view LINE_8 =
    FIXED_LINES.substr(LINE_7_LENGTH + 1, FIXED_LINES.size() - LINE_7_LENGTH - 2);

// Where a separator begins in `line`: 0 for a separator line, later for one appended to a line
// cut short, npos for none. The second kind is looked for only near the end of the line, since a
// host name has at most 253 bytes; a long line ending in hyphens costs no more than a short one.
std::size_t separatorStart(std::string_view line) {
  constexpr std::size_t GLUED_SPAN = 512;
  if (line.front() == '-' && isSeparatorLine(line)) return 0;
  const std::size_t from = line.size() > GLUED_SPAN ? line.size() - GLUED_SPAN : 0;
  const std::size_t found = line.substr(from).rfind(START);
  if (found == std::string_view::npos || !isSeparatorLine(line.substr(from + found))) {
    return std::string_view::npos;
  }
  return from + found;
}

}  // namespace

bool isSeparatorLine(std::string_view line) {
  return line.size() >= START.size() + END.size() &&
         line.substr(0, START.size()) == START &&
         line.substr(line.size() - END.size()) == END;
}

RecordsReader::RecordsReader(std::FILE* file, std::uint64_t limit) : lines_(file, limit) {}

bool RecordsReader::next(RoundRecord& round) {
  std::string_view line;
  bool whole = false;
  while (lines_.next(line, whole)) {
    if (atStart_) {  // a file saved by a Windows editor may begin with a byte order mark
      atStart_ = false;
      if (line.substr(0, 3) == "\xEF\xBB\xBF"sv) line.remove_prefix(3);
    }
    if (whole && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (whole && !line.empty() && line.back() == '-') {
      // A separator, possibly right after a line cut short: a block that a full disk or a
      // crash left without its line break has the next one appended on the same line.
      const std::size_t start = separatorStart(line);
      if (start != std::string_view::npos) {
        if (state_ == State::IN_BLOCK) {
          ++skipped_.incompleteBlocks;
        } else if (state_ == State::OUTSIDE && start > 0) {
          ++skipped_.unrecognisedLines;
        }
        state_ = State::IN_BLOCK;
        linesInBlock_ = 1;
        continue;
      }
    }
    switch (state_) {
      case State::IN_BLOCK:
        if (whole && parseBlockLine(linesInBlock_ + 1, line, round)) {
          if (++linesInBlock_ == 10) {
            state_ = State::OUTSIDE;
            return true;
          }
          if (linesInBlock_ == 6 && lines_.skip(FIXED_LINES)) linesInBlock_ = 8;
        } else {
          ++skipped_.incompleteBlocks;
          state_ = State::SKIPPING;
        }
        break;
      case State::SKIPPING:
        break;  // the rest of a block already counted
      case State::OUTSIDE:
        ++skipped_.unrecognisedLines;
        break;
    }
  }
  if (state_ == State::IN_BLOCK) ++skipped_.incompleteBlocks;
  state_ = State::OUTSIDE;
  return false;
}

bool RecordsReader::parseBlockLine(int index, std::string_view line, RoundRecord& round) {
  Cursor cursor(line);
  switch (index) {
    case 2: {
      // The name is everything between the prefix and the line's last ':', which ends the line.
      if (!cursor.literal("Test results for "sv) || line.back() != ':') return false;
      const std::string_view name = cursor.rest();
      round.learner.assign(name.data(), name.size() - 1);
      return true;
    }
    case 3:
      return cursor.literal("Ending time:    "sv) && clockTexts_.read(cursor.rest(), round.ended);
    case 4:
      return cursor.literal("Starting time:  "sv) && clockTexts_.read(cursor.rest(), round.started);
    case 5:
      return cursor.literal("Elapsed time:   "sv) && cursor.wholeNumber(round.elapsedSeconds) &&
             cursor.literal(" seconds."sv) && cursor.atEnd();
    case 6:
      return cursor.int32(round.problems) && round.problems > 0 &&
             cursor.literal(" problems, add/subtract mixed numbers"sv) && cursor.atEnd();
    case 7:
      return line == LINE_7;
    case 8:
      return line == LINE_8;
    case 9: {
      std::int32_t outOf = 0;
      if (!cursor.literal("Results: "sv) || !cursor.int32(round.score) ||
          !cursor.literal(" right out of "sv) || !cursor.int32(outOf) ||
          !cursor.literal(", grade "sv) || !cursor.int32(round.percent) ||
          !cursor.literal("% / "sv)) {
        return false;
      }
      const char* const grade = gradeLabelOf(cursor.rest());
      if (grade == nullptr || outOf != round.problems || round.score < 0 || round.score > outOf ||
          round.percent < 0 || round.percent > 100) {
        return false;
      }
      round.grade = grade;
      return true;
    }
    case 10:
      return cursor.literal("Time/performance rating: "sv) && cursor.int32(round.performance) &&
             cursor.atEnd();
    default:
      return false;
  }
}
