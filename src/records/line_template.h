// Reading a line back by the printf-style template that wrote it, so that what the drill writes
// and what velkor-progress reads come from the same text.
#ifndef VELKOR_RECORDS_LINE_TEMPLATE_H_
#define VELKOR_RECORDS_LINE_TEMPLATE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Line `index` (from 0) of a template of several lines, with its line break.
constexpr std::string_view templateLine(std::string_view format, std::size_t index) {
  for (; index > 0; --index) format.remove_prefix(format.find('\n') + 1);
  return format.substr(0, format.find('\n') + 1);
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

 private:
  // The literal texts before, between and after the conversions, "%%" as one '%'.
  std::vector<std::string> literals_;
  bool usable_ = true;  // false for a template that no line matches
};

template <std::size_t N>
bool splitByTemplate(std::string_view line, std::string_view format,
                     std::string_view (&fields)[N]) {
  return splitByTemplate(line, format, fields, N);
}

#endif  // VELKOR_RECORDS_LINE_TEMPLATE_H_
