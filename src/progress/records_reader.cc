#include "progress/records_reader.h"

#include <charconv>
#include <cstring>

#include "records/grades.h"
#include "records/line_template.h"
#include "records/records_format.h"

using namespace std::string_view_literals;

namespace {

// Lines 7 and 8, which never change, with their line breaks, and each without.
constexpr std::string_view FIXED_LINES_TEXT =
    std::string_view(LOG_DESCRIPTION).substr(templateLine(LOG_DESCRIPTION, 0).size());
constexpr std::string_view FIXED_LINES[] = {
    templateLine(LOG_DESCRIPTION, 1).substr(0, templateLine(LOG_DESCRIPTION, 1).size() - 1),
    templateLine(LOG_DESCRIPTION, 2).substr(0, templateLine(LOG_DESCRIPTION, 2).size() - 1)};

constexpr std::string_view SEPARATOR_HEAD = SEPARATOR_START;
constexpr std::string_view SEPARATOR_TAIL = SEPARATOR_END;
// A host name has at most 253 bytes: a separator appended to a line lies within its last bytes.
constexpr std::size_t SEPARATOR_SPAN = 512;
static_assert(SEPARATOR_SPAN <= CUT_LINE_TAIL, "the reader keeps the end of a long line");

// The number that is all of `text`, in decimal with an optional '-'; false if it is not one or
// does not fit.
template <typename Number>
bool wholeText(std::string_view text, Number& value) {
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// Elapsed seconds as "%g" writes a whole number: "45", "-40", "1e+06", "1.23457e+06". The value
// must be whole and fit in 64 bits.
bool readWholeSeconds(std::string_view text, std::int64_t& value) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t exponentAt = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, exponentAt);
  int exponent = 0;
  if (exponentAt != std::string_view::npos) {
    std::string_view power = text.substr(exponentAt + 1);
    const bool down = !power.empty() && power.front() == '-';
    if (!power.empty() && (down || power.front() == '+')) power.remove_prefix(1);
    unsigned size = 0;
    if (power.empty() || power.front() == '-' || !wholeText(power, size) || size > 999) {
      return false;
    }
    exponent = down ? -static_cast<int>(size) : static_cast<int>(size);
  }
  const std::size_t point = mantissa.find('.');
  std::string_view fraction;
  if (point != std::string_view::npos) {
    fraction = mantissa.substr(point + 1);
    mantissa = mantissa.substr(0, point);
    if (fraction.empty()) return false;
  }
  std::uint64_t digits = 0;
  for (const std::string_view part : {mantissa, fraction}) {
    for (const char c : part) {
      const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
      if (digit > 9 || digits > (UINT64_MAX - 9) / 10) return false;
      digits = digits * 10 + digit;
    }
  }
  if (mantissa.empty()) return false;
  exponent -= static_cast<int>(fraction.size());
  for (; exponent < 0 && digits != 0; ++exponent) {
    if (digits % 10 != 0) return false;  // not a whole number of seconds
    digits /= 10;
  }
  for (; exponent > 0 && digits != 0; --exponent) {
    if (digits > static_cast<std::uint64_t>(INT64_MAX) / 10) return false;
    digits *= 10;
  }
  if (digits > static_cast<std::uint64_t>(INT64_MAX)) return false;
  value = negative ? -static_cast<std::int64_t>(digits) : static_cast<std::int64_t>(digits);
  return true;
}

// Where a separator begins in `line`: 0 for a separator line, later for one appended to a line
// cut short, npos for none.
std::size_t separatorStart(std::string_view line) {
  if (isSeparatorLine(line)) return 0;
  const std::size_t from = line.size() > SEPARATOR_SPAN ? line.size() - SEPARATOR_SPAN : 0;
  const std::size_t found = line.substr(from).rfind(SEPARATOR_HEAD);
  if (found == std::string_view::npos || !isSeparatorLine(line.substr(from + found))) {
    return std::string_view::npos;
  }
  return from + found;
}

}  // namespace

bool isSeparatorLine(std::string_view line) {
  return line.size() >= SEPARATOR_HEAD.size() + SEPARATOR_TAIL.size() &&
         line.substr(0, SEPARATOR_HEAD.size()) == SEPARATOR_HEAD &&
         line.substr(line.size() - SEPARATOR_TAIL.size()) == SEPARATOR_TAIL;
}

bool readBlockLine(int index, std::string_view line, RoundRecord& round) {
  static const LineTemplate NAME(NAME_LINE);
  static const LineTemplate ENDING(ENDING_LINE);
  static const LineTemplate STARTING(STARTING_LINE);
  static const LineTemplate ELAPSED(LOG_ELAPSED_LINE);
  static const LineTemplate PROBLEMS(templateLine(LOG_DESCRIPTION, 0));
  static const LineTemplate RESULTS(LOG_RESULTS_LINE);
  static const LineTemplate RATING(LOG_RATING_LINE);
  std::string_view fields[4];
  switch (index) {
    case 2:
      if (!NAME.split(line, fields, 1)) return false;
      round.learner.assign(fields[0].data(), fields[0].size());
      return true;
    case 3:
      return ENDING.split(line, fields, 1) && readClockText(fields[0], round.ended);
    case 4:
      return STARTING.split(line, fields, 1) && readClockText(fields[0], round.started);
    case 5:
      return ELAPSED.split(line, fields, 1) && readWholeSeconds(fields[0], round.elapsedSeconds);
    case 6:
      return PROBLEMS.split(line, fields, 1) && wholeText(fields[0], round.problems) &&
             round.problems > 0;
    case 7:
    case 8:
      return line == FIXED_LINES[index - 7];
    case 9: {
      std::int32_t outOf = 0;
      if (!RESULTS.split(line, fields, 4) || !wholeText(fields[0], round.score) ||
          !wholeText(fields[1], outOf) || !wholeText(fields[2], round.percent)) {
        return false;
      }
      const char* const grade = findGradeLabel(fields[3]);
      if (grade == nullptr || outOf != round.problems || round.score < 0 || round.score > outOf ||
          round.percent < 0 || round.percent > 100) {
        return false;
      }
      round.grade = grade;
      return true;
    }
    case 10:
      return RATING.split(line, fields, 1) && wholeText(fields[0], round.performance);
    default:
      return false;
  }
}

RecordsReader::RecordsReader(std::FILE* file) : lines_(file) {}

bool RecordsReader::next(RoundRecord& round) {
  Line line;
  while (lines_.next(line)) {
    std::string_view text = line.text;
    if (atStart_) {  // a file saved by a Windows editor may begin with a byte order mark
      atStart_ = false;
      if (!line.cut && text.substr(0, 3) == "\xEF\xBB\xBF"sv) text.remove_prefix(3);
    }
    if (line.ended && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (line.ended && !text.empty() && text.back() == '-') {
      // A separator, possibly right after a line cut short: a block that a full disk or a crash
      // left without its line break has the next one appended on the same line.
      const std::size_t start = separatorStart(text);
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
        continue;
      }
    }
    switch (state_) {
      case State::IN_BLOCK:
        if (line.ended && !line.cut && readBlockLine(linesInBlock_ + 1, text, round)) {
          if (++linesInBlock_ < 7 || linesInBlock_ > 8) {  // lines 7 and 8 never change
            blockText_.append(text);
            blockText_ += '\n';
          }
          if (linesInBlock_ == 10) {
            state_ = State::OUTSIDE;
            return true;
          }
          // Lines 7 and 8 never change: past them at once where they come with line feeds alone.
          if (linesInBlock_ == 6 && lines_.skip(FIXED_LINES_TEXT)) linesInBlock_ = 8;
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
