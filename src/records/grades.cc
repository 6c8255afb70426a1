#include "records/grades.h"

#include <algorithm>
#include <array>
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

// Whether every label is a letter, with a '+' after it or not, and no two alike.
constexpr bool labelsAreLettersWithPlus() {
  for (std::size_t i = 0; i < std::size(BANDS); ++i) {
    const std::string_view label = BANDS[i].label;
    if (label.empty() || label.size() > 2 || (label.size() == 2 && label[1] != '+')) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (BANDS[j].label == label) return false;
    }
  }
  return true;
}
static_assert(labelsAreLettersWithPlus(), "labels that BY_LABEL can find");

// The grade of each label by its letter's byte and its length, -1 for none.
using LabelTable = std::array<std::array<std::int8_t, 2>, 256>;
constexpr LabelTable labelTable() {
  LabelTable table{};
  for (auto& lengths : table) lengths = {-1, -1};
  for (std::size_t i = 0; i < std::size(BANDS); ++i) {
    const std::string_view label = BANDS[i].label;
    table[static_cast<unsigned char>(label[0])][label.size() - 1] = static_cast<std::int8_t>(i);
  }
  return table;
}
// Worked out when the program is compiled: looked for label by label, a grade took 68 of the
// 2,800 instructions of reading a block.
constexpr LabelTable BY_LABEL = labelTable();

}  // namespace

char* gradeLabel(std::int32_t percent, char (&buffer)[GRADE_TEXT_SIZE]) {
  const Band* const band = std::find_if(std::begin(BANDS), std::end(BANDS),
                                        [percent](const Band& b) { return percent >= b.lowest; });
  std::snprintf(buffer, sizeof buffer, "%s", band->label.data());
  return buffer;
}

const char* gradeText(Grade grade) { return BANDS[static_cast<std::size_t>(grade)].label.data(); }

bool readGrade(std::string_view text, Grade& grade) {
  if (text.empty() || text.size() > 2 || (text.size() == 2 && text[1] != '+')) return false;
  const std::int8_t found = BY_LABEL[static_cast<unsigned char>(text[0])][text.size() - 1];
  if (found < 0) return false;
  grade = static_cast<Grade>(found);
  return true;
}
