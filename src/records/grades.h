// The grade table: the letter grade for a percentage, as the report and the log show it.
#ifndef VELKOR_RECORDS_GRADES_H_
#define VELKOR_RECORDS_GRADES_H_

#include <cstdint>
#include <string_view>

// Room for a grade label ("A+") and its terminator.
constexpr int GRADE_TEXT_SIZE = 3;

// Copies the letter grade for `percent` ("A+" down to "F") into `buffer` and returns it.
char* gradeLabel(std::int32_t percent, char (&buffer)[GRADE_TEXT_SIZE]);

// A grade of the table, by its place from the top, as velkor-progress keeps a round's grade in a
// byte.
enum class Grade : std::uint8_t { A_PLUS, A, B_PLUS, B, C_PLUS, C, D_PLUS, D, F };

// The label of `grade` ("A+"), the table's own, which lives as long as the program.
const char* gradeText(Grade grade);

// Whether `text` is a grade's label ("A+", "A", "B+" ... "D", "F"); then sets `grade` to it.
bool readGrade(std::string_view text, Grade& grade);

#endif  // VELKOR_RECORDS_GRADES_H_
