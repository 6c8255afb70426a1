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
  const Grade* const grade = std::find_if(std::begin(GRADES), std::end(GRADES),
                                          [text](const Grade& g) { return text == g.label; });
  return grade == std::end(GRADES) ? nullptr : grade->label.data();
}
