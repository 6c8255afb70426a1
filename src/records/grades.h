// The grade table: the letter grade for a percentage, as the report and the log show it.
#ifndef VELKOR_RECORDS_GRADES_H_
#define VELKOR_RECORDS_GRADES_H_

#include <cstdint>
#include <string_view>

// Room for a grade label ("A+") and its terminator.
constexpr int GRADE_TEXT_SIZE = 3;

// Copies the letter grade for `percent` ("A+" down to "F") into `buffer` and returns it.
char* gradeLabel(std::int32_t percent, char (&buffer)[GRADE_TEXT_SIZE]);

// The grade table's own label that reads `text` ("A+", "A", "B+" ... "D", "F"), or null. It lives
// as long as the program.
const char* findGradeLabel(std::string_view text);

#endif  // VELKOR_RECORDS_GRADES_H_
