// velkor-progress --html: the class report, one HTML file with everything in it that any browser
// opens and prints: who practised when, who has not lately, each learner's figures and rounds.
#ifndef VELKOR_PROGRESS_CLASS_REPORT_H_
#define VELKOR_PROGRESS_CLASS_REPORT_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "progress/in_words.h"
#include "progress/learner_order.h"
#include "progress/round_list.h"
#include "records/times.h"

// Learners who have not practised for this many days or more are marked.
constexpr std::int64_t IDLE_DAYS = 7;
static_assert(daysHaveWords(IDLE_DAYS), "the report's mark says IDLE_DAYS in words");

// The learners' panels that a printed page of the report holds.
constexpr int PANELS_PER_PAGE = 10;

// When a learner last practised, as the report says it: "2026-12-11, 2 days ago", days counted on
// the calendar to the day `countTo`. That day is today if `countToToday`, else the last day of the
// period, where a round of that day and of the day before is not of "today" and "yesterday".
std::string lastPractised(WallTime ended, Day countTo, bool countToToday);

// Whether a learner whose last round ended at `lastEnded` has not practised for IDLE_DAYS or more
// on the day `countTo`.
bool isIdle(WallTime lastEnded, Day countTo);

// The day to which the days since practice are counted in a report of `list` made at `madeAt`:
// that day, or the last day of the list's period where that is earlier.
Day daysCountedTo(const RoundList& list, WallTime madeAt);

// Writes the report of `list`, which holds at least one round, made at `madeAt` on the local wall
// clock, headed by the class's `title` if one is given, its table saying that the learners are in
// `order`; the days since each learner last practised,
// and so the marks, are counted to the day of `madeAt`, or to the last day of the list's period if
// that is earlier. A class of up to 30 has its table on the first printed A4 page, then the panels
// of the learners' rounds, PANELS_PER_PAGE to a page. It reads on a phone (the table scrolls in its
// own box), on paper (no row split, long names wrapped, marks in words and borders) and to a
// screen reader (a main landmark, panels named).
void writeClassReport(std::FILE* out, const RoundList& list, WallTime madeAt,
                      std::string_view title = {}, LearnerOrder order = LearnerOrder::NAME);

#endif  // VELKOR_PROGRESS_CLASS_REPORT_H_
