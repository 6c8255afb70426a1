/*
 * Takes a printf-style template apart into the literal texts between its conversions, so that
 * lines written by it can be split back into the converted texts. LineTemplate's constructor
 * records the literals once, and split then walks a line, matching each literal in turn and
 * cutting out the text between them. BlockTemplate holds one LineTemplate per template line and
 * numbers the fields of all lines one after another, so splitLine can write each line's fields
 * into its own slice of a shared row.
 */
#include "records/line_template.h"

#include <algorithm>

LineTemplate::LineTemplate(std::string_view format) {
  // The final line break is dropped, so that lines read without their break still match the last
  // literal.
  if (!format.empty() && format.back() == '\n') format.remove_suffix(1);
  literals_.emplace_back();
  for (std::size_t at = 0; at < format.size();) {
    if (format[at] != '%') {
      literals_.back() += format[at++];
    } else if (at + 1 < format.size() && format[at + 1] == '%') {
      literals_.back() += '%';
      at += 2;
    } else {
      const std::size_t conversion = conversionLength(format.substr(at));
      // A '%' that ends the template or starts an unlisted conversion leaves the template
      // unusable, and conversions() then reports 0.
      if (conversion == 0) {
        usable_ = false;
        return;
      }
      at += conversion;
      // Each conversion opens a new literal, which keeps conversions() + 1 literals.
      literals_.emplace_back();
    }
  }
}

bool LineTemplate::split(std::string_view line, std::string_view* fields, std::size_t count) const {
  if (conversions() != count) return false;
  const std::string_view first = literals_.front();
  const std::string_view last = literals_.back();
  if (line.substr(0, first.size()) != first) return false;
  line.remove_prefix(first.size());
  for (std::size_t i = 1; i < count; ++i) {  // each takes the text up to the next literal
    const std::string_view next = literals_[i];
    // An empty literal between two conversions gives npos, so two adjacent conversions never match
    // any line.
    const std::size_t end = next.empty() ? std::string_view::npos : line.find(next);
    if (end == std::string_view::npos) return false;
    fields[i - 1] = line.substr(0, end);
    line.remove_prefix(end + next.size());
  }
  // With no conversions the first literal is also the last, so the line must be exactly that text.
  if (count == 0) return line.empty();
  // The last conversion takes the text up to the literal text that ends the template.
  if (line.size() < last.size() || line.substr(line.size() - last.size()) != last) return false;
  fields[count - 1] = line.substr(0, line.size() - last.size());
  return true;
}

bool splitByTemplate(std::string_view line, std::string_view format, std::string_view* fields,
                     std::size_t count) {
  return LineTemplate(format).split(line, fields, count);
}

BlockTemplate::BlockTemplate(std::string_view format) : firstField_{0} {
  while (!format.empty()) {
    // The end falls just past the line break, or at the end of a last line without one: "a\nb"
    // gives 2, then "b" gives 1.
    const std::size_t end = std::min(format.find('\n'), format.size() - 1) + 1;
    lines_.emplace_back(format.substr(0, end));
    // Running sums from 0: lines of 2 and 3 conversions give {0, 2, 5}.
    firstField_.push_back(firstField_.back() + lines_.back().conversions());
    format.remove_prefix(end);
  }
}
