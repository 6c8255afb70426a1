#include "records/grades.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

struct Grade {
  std::int32_t lowest;     // the least percentage that earns it
  std::string_view label;  // of a literal, so ended by a null byte
};

// Tested from the top; the first whose lowest percentage is reached wins.
constexpr Grade GRADES[] = {{98, "A+"}, {90, "A"},  {88, "B+"}, {80, "B"},       {78, "C+"},
                            {70, "C"},  {68, "D+"}, {60, "D"},  {INT32_MIN, "F"}};

}  // namespace

char* gradeLabel(std::int32_t percent, char (&buffer)[GRADE_TEXT_SIZE]) {
  const Grade* const grade =
      std::find_if(std::begin(GRADES), std::end(GRADES),
                   [percent](const Grade& g) { return percent >= g.lowest; });
  std::snprintf(buffer, sizeof buffer, "%s", grade->label.data());
  return buffer;
}

const char* findGradeLabel(std::string_view text) {
  // A label has one byte or two, compared here as they are: compared as string_views, through a
  // call to memcmp for each label, they took 4% of the time of reading a log.
  if (text.empty() || text.size() > 2) return nullptr;
  const char second = text.size() == 2 ? text[1] : '\0';
  for (const Grade& grade : GRADES) {
    if (grade.label.size() == text.size() && grade.label[0] == text[0] &&
        grade.label.data()[1] == second) {
      return grade.label.data();
    }
  }
  return nullptr;
}
