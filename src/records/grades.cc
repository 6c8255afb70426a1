#include "records/grades.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

struct Band {
  std::int32_t lowest;     // the least percentage that earns it
  std::string_view label;  // of a literal, so ended by a null byte
};

// Tested from the top; the first whose lowest percentage is reached wins. In the order of Grade.
constexpr Band BANDS[] = {{98, "A+"}, {90, "A"},  {88, "B+"}, {80, "B"},       {78, "C+"},
                          {70, "C"},  {68, "D+"}, {60, "D"},  {INT32_MIN, "F"}};
static_assert(std::size(BANDS) == static_cast<std::size_t>(Grade::F) + 1, "a band for each grade");

}  // namespace

char* gradeLabel(std::int32_t percent, char (&buffer)[GRADE_TEXT_SIZE]) {
  const Band* const band = std::find_if(std::begin(BANDS), std::end(BANDS),
                                        [percent](const Band& b) { return percent >= b.lowest; });
  std::snprintf(buffer, sizeof buffer, "%s", band->label.data());
  return buffer;
}

const char* gradeText(Grade grade) { return BANDS[static_cast<std::size_t>(grade)].label.data(); }

bool readGrade(std::string_view text, Grade& grade) {
  // A label has one byte or two, compared here as they are: compared as string_views, through a
  // call to memcmp for each label, they took 4% of the time of reading a log.
  if (text.empty() || text.size() > 2) return false;
  const char second = text.size() == 2 ? text[1] : '\0';
  for (std::size_t i = 0; i < std::size(BANDS); ++i) {
    const std::string_view label = BANDS[i].label;
    if (label.size() == text.size() && label[0] == text[0] && label.data()[1] == second) {
      grade = static_cast<Grade>(i);
      return true;
    }
  }
  return false;
}
