// What a round's report and its records block look like: the records file's name, the problems a
// round asks, and the printf-style template of every line, for the drill that writes them and
// for velkor-progress, which reads the blocks back with the same templates (see line_template.h).
// The templates are string literals, so that the lines printed together make one template, which
// the compiler checks against its arguments.
#ifndef VELKOR_RECORDS_RECORDS_FORMAT_H_
#define VELKOR_RECORDS_RECORDS_FORMAT_H_

#include <cstdint>
#include <string_view>

// The log file, relative to the working directory.
constexpr const char* RECORDS_FILE_NAME = "records.txt";

// The problems of every round: how many, and the bounds of the numerators and denominators
// drawn. The bounds are named here once and are part of the description texts below.
constexpr std::int32_t PROBLEMS_PER_ROUND = 10;
#define NUMERATOR_MIN 1
#define NUMERATOR_MAX 10
#define DENOMINATOR_MIN 1
#define DENOMINATOR_MAX 15

// A number named by a macro, as text.
#define RECORDS_TEXT_OF(number) RECORDS_TEXT_OF_DIGITS(number)
#define RECORDS_TEXT_OF_DIGITS(digits) #digits

// The console report's description of the problems, with PROBLEMS_PER_ROUND.
#define REPORT_DESCRIPTION \
  "Test description: %d problems, add/subtract mixed numbers\n"                    \
  "Numerators " RECORDS_TEXT_OF(NUMERATOR_MIN) "-" RECORDS_TEXT_OF(NUMERATOR_MAX) \
  ", denominators " RECORDS_TEXT_OF(DENOMINATOR_MIN) "-" RECORDS_TEXT_OF(         \
      DENOMINATOR_MAX) ", Answers are always positive\n"
// The log's description, lines 6 to 8 of a block, with PROBLEMS_PER_ROUND.
#define LOG_DESCRIPTION \
  "%d problems, add/subtract mixed numbers\n"                                          \
  "Problems/answers mixed numbers in lowest terms\n"                                   \
  "Operands = " RECORDS_TEXT_OF(NUMERATOR_MIN) "-" RECORDS_TEXT_OF(NUMERATOR_MAX) " / " \
  RECORDS_TEXT_OF(DENOMINATOR_MIN) "-" RECORDS_TEXT_OF(DENOMINATOR_MAX)                 \
  ", answers are always positive\n"

// Opens every round report and every block, with the publisher's web host name. Logs written by
// builds with another host name differ only there.
#define PUBLISHER_HOST "velkor.example.org"
#define SEPARATOR_LINE "-------- velkor.exe freeware from %s---------\n"

// Lines the report and the log share: the learner's name, then the clock texts of the end and
// the start of the round.
#define NAME_LINE "Test results for %s:\n"
#define ENDING_LINE "Ending time:    %s\n"
#define STARTING_LINE "Starting time:  %s\n"

// The report's lines that differ from the log's.
#define REPORT_ELAPSED_LINE "Elapsed time:   %lg seconds.\n\n"
#define REPORT_RESULTS_LINE "You got %d right out of %d.  Grade is %d%% -- %s\n"
#define REPORT_RATING_LINE "Timed performance score is %d\n"

// The log's own lines.
#define LOG_ELAPSED_LINE "Elapsed time:   %g seconds.\n"
#define LOG_RESULTS_LINE "Results: %d right out of %d, grade %d%% / %s\n"
#define LOG_RATING_LINE "Time/performance rating: %d\n"

// The block of one round in records.txt, line by line: the whole template LOG_BLOCK, by which
// velkor-progress reads a block back, and the part of it that the drill writes first,
// LOG_HEADING, once the round's times are known. LOG_RESULTS_LINE and LOG_RATING_LINE follow as
// the report reaches them.
#define LOG_HEADING \
  SEPARATOR_LINE NAME_LINE ENDING_LINE STARTING_LINE LOG_ELAPSED_LINE LOG_DESCRIPTION
#define LOG_BLOCK LOG_HEADING LOG_RESULTS_LINE LOG_RATING_LINE

#endif  // VELKOR_RECORDS_RECORDS_FORMAT_H_
