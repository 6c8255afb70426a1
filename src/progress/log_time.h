// Times of the records log (local wall-clock time) as velkor-progress writes them: in ISO 8601
// form.
#ifndef VELKOR_PROGRESS_LOG_TIME_H_
#define VELKOR_PROGRESS_LOG_TIME_H_

#include <cstdint>

#include "records/clock_text.h"

// The time `key` seconds after 1970-01-01 00:00:00 on the same wall clock (no leap seconds).
LogTime logTimeFromKey(std::int64_t key);

// Room for "2004-03-01T09:15:45" and its terminator.
constexpr int ISO_TIME_SIZE = 20;
// Room for "2004-03-01" and its terminator.
constexpr int ISO_DATE_SIZE = 11;

// Writes `time` as "YYYY-MM-DDThh:mm:ss".
void formatIsoTime(const LogTime& time, char (&text)[ISO_TIME_SIZE]);
// Writes the date of `time` as "YYYY-MM-DD".
void formatIsoDate(const LogTime& time, char (&text)[ISO_DATE_SIZE]);

#endif  // VELKOR_PROGRESS_LOG_TIME_H_
