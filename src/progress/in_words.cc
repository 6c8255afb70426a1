/*
 * Days in words, as weeks when divisible by seven: 14 gives "two weeks", 1 "a day".
 */
#include "progress/in_words.h"

std::string daysInWords(std::int64_t days) {
  const bool weeks = days % 7 == 0;
  const std::int64_t count = weeks ? days / 7 : days;
  return (count == 1 ? std::string("a") : std::string(numberWord(count))) +
         (weeks ? " week" : " day") + (count == 1 ? "" : "s");
}
