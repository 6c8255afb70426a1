// What a round's report and its records block look like: the records file's name, the problems a
// round asks, and the printf-style template of every line, for the drill that writes them and
// for velkor-progress, which reads the blocks back with the same templates (see line_template.h).
//
// A block in records.txt is ten lines:
//   SEPARATOR_LINE, NAME_LINE, ENDING_LINE, STARTING_LINE, LOG_ELAPSED_LINE, LOG_DESCRIPTION
//   (three lines), LOG_RESULTS_LINE, LOG_RATING_LINE.
#ifndef VELKOR_RECORDS_RECORDS_FORMAT_H_
#define VELKOR_RECORDS_RECORDS_FORMAT_H_

#include <cstdint>
#include <string_view>

// The log file, relative to the working directory.
constexpr const char* RECORDS_FILE_NAME = "records.txt";

// The problems of every round: how many, and the bounds of the numerators and denominators
// drawn, as the descriptions below state them.
constexpr std::int32_t PROBLEMS_PER_ROUND = 10;
constexpr std::int32_t NUMERATOR_MIN = 1;
constexpr std::int32_t NUMERATOR_MAX = 10;
constexpr std::int32_t DENOMINATOR_MIN = 1;
constexpr std::int32_t DENOMINATOR_MAX = 15;

// The console report's description of the problems: PROBLEMS_PER_ROUND, then NUMERATOR_MIN,
// NUMERATOR_MAX, DENOMINATOR_MIN, DENOMINATOR_MAX.
constexpr char REPORT_DESCRIPTION[] =
    "Test description: %d problems, add/subtract mixed numbers\n"
    "Numerators %d-%d, denominators %d-%d, Answers are always positive\n";
// The log's description, lines 6 to 8 of a block, with the same values.
constexpr char LOG_DESCRIPTION[] =
    "%d problems, add/subtract mixed numbers\n"
    "Problems/answers mixed numbers in lowest terms\n"
    "Operands = %d-%d / %d-%d, answers are always positive\n";

// Opens every round report and every block: SEPARATOR_START, the publisher's host name,
// SEPARATOR_END. Logs written by builds with another host name differ only in the middle.
constexpr char PUBLISHER_HOST[] = "velkor.example.org";
constexpr char SEPARATOR_START[] = "-------- velkor.exe freeware from ";
constexpr char SEPARATOR_END[] = "---------";
constexpr char SEPARATOR_LINE[] = "-------- velkor.exe freeware from velkor.example.org---------\n";
// The separator line is made of its pieces and a line break.
constexpr bool isMadeOfSeparatorPieces(std::string_view line) {
  const std::string_view start = SEPARATOR_START;
  const std::string_view host = PUBLISHER_HOST;
  const std::string_view end = SEPARATOR_END;
  return line.size() == start.size() + host.size() + end.size() + 1 &&
         line.substr(0, start.size()) == start && line.substr(start.size(), host.size()) == host &&
         line.substr(start.size() + host.size(), end.size()) == end && line.back() == '\n';
}
static_assert(isMadeOfSeparatorPieces(SEPARATOR_LINE));

// Lines the report and the log share: the learner's name, then the clock texts of the end and
// the start of the round, which end in their own line break.
constexpr char NAME_LINE[] = "Test results for %s:\n";
constexpr char ENDING_LINE[] = "Ending time:    %s";
constexpr char STARTING_LINE[] = "Starting time:  %s";

// The report's lines that differ from the log's.
constexpr char REPORT_ELAPSED_LINE[] = "Elapsed time:   %lg seconds.\n\n";
constexpr char REPORT_RESULTS_LINE[] = "You got %d right out of %d.  Grade is %d%% -- %s\n";
constexpr char REPORT_RATING_LINE[] = "Timed performance score is %d\n";

// The log's lines 5, 9 and 10.
constexpr char LOG_ELAPSED_LINE[] = "Elapsed time:   %g seconds.\n";
constexpr char LOG_RESULTS_LINE[] = "Results: %d right out of %d, grade %d%% / %s\n";
constexpr char LOG_RATING_LINE[] = "Time/performance rating: %d\n";

#endif  // VELKOR_RECORDS_RECORDS_FORMAT_H_
