// Reading a line back by the printf-style template that wrote it, so that what the drill writes
// and what velkor-progress reads come from the same text.
#ifndef VELKOR_RECORDS_LINE_TEMPLATE_H_
#define VELKOR_RECORDS_LINE_TEMPLATE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The length of the printf conversion at the start of `format` ("%d", "%lg", "%02d"), 0 if none.
constexpr std::size_t conversionLength(std::string_view format) {
  if (format.size() < 2 || format[0] != '%') return 0;
  std::size_t at = 1;
  while (at < format.size() &&
         std::string_view("0123456789.-+ #lhz").find(format[at]) != std::string_view::npos) {
    ++at;
  }
  return at < format.size() ? at + 1 : 0;
}

// Splits `line`, which has no line break, by the one-line template `format`, whose final line
// break is ignored. The template's literal text must match exactly, "%%" matching one '%'. Each
// conversion ("%d", "%s", "%g"...) takes the text up to the first place where the template's
// next literal text matches; the last one takes the text up to the literal text that ends the
// template, so a name may hold anything. Sets `fields` to the converted texts, in order, and
// returns true if the line matches and has exactly `count` conversions.
bool splitByTemplate(std::string_view line, std::string_view format, std::string_view* fields,
                     std::size_t count);

// A one-line template taken apart once, to split many lines by it as splitByTemplate does.
class LineTemplate {
 public:
  explicit LineTemplate(std::string_view format);

  // As splitByTemplate(line, format, fields, count).
  bool split(std::string_view line, std::string_view* fields, std::size_t count) const;

  template <std::size_t N>
  bool split(std::string_view line, std::string_view (&fields)[N]) const {
    return split(line, fields, N);
  }

  // The number of conversions; 0 for a template that no line matches.
  std::size_t conversions() const { return usable_ ? literals_.size() - 1 : 0; }
  // The literal texts before, between and after the conversions, "%%" as one '%'; the last one
  // without the template's final line break. conversions() + 1 of them.
  const std::vector<std::string>& literals() const { return literals_; }

 private:
  // The literal texts before, between and after the conversions, "%%" as one '%'.
  std::vector<std::string> literals_;
  bool usable_ = true;  // false for a template that no line matches
};

// A template of several lines, such as that of a records block, taken apart once: each line is
// split by its own line of the template, and the fields of all lines are numbered in the order
// they are written.
class BlockTemplate {
 public:
  // `format` holds the lines, each ended by a line break.
  explicit BlockTemplate(std::string_view format);

  std::size_t lineCount() const { return lines_.size(); }
  std::size_t fieldCount() const { return firstField_.back(); }
  // The number of the first field of line `index`; of all fields after the last line.
  std::size_t firstField(std::size_t index) const { return firstField_[index]; }
  // Line `index` (from 0) of the template.
  const LineTemplate& line(std::size_t index) const { return lines_[index]; }

  // Splits `line` by line `index` (from 0) of the template, setting its fields in `row`, which
  // has room for fieldCount() fields; the fields of the other lines are left as they are. False
  // if the line does not match.
  bool splitLine(std::size_t index, std::string_view line, std::string_view* row) const {
    const std::size_t first = firstField_[index];
    return lines_[index].split(line, row + first, firstField_[index + 1] - first);
  }

 private:
  std::vector<LineTemplate> lines_;
  std::vector<std::size_t> firstField_;  // the number of the first field of each line, then all
};

template <std::size_t N>
bool splitByTemplate(std::string_view line, std::string_view format,
                     std::string_view (&fields)[N]) {
  return splitByTemplate(line, format, fields, N);
}

#endif  // VELKOR_RECORDS_LINE_TEMPLATE_H_
