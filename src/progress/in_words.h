// Numbers as velkor-progress's texts say them in words ("the last five rounds", "a week"), made
// from the constants they describe, so that changing a constant changes every text that states
// it. Where a constant is declared, a static_assert makes sure the words can say it:
//
//   constexpr std::size_t TREND_ROUNDS = 5;
//   static_assert(hasWords(TREND_ROUNDS), "the usage text says TREND_ROUNDS in words");
//
// and the texts take numberWord(TREND_ROUNDS). The manual pages and the README say the same
// numbers; tests/documents_test.cc compares them with the constants.
#ifndef VELKOR_PROGRESS_IN_WORDS_H_
#define VELKOR_PROGRESS_IN_WORDS_H_

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

constexpr std::string_view NUMBER_WORDS[] = {
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

// The English word for `number` from zero to twenty, "five"; "" for any other.
constexpr std::string_view numberWord(std::int64_t number) {
  return number >= 0 && number < static_cast<std::int64_t>(std::size(NUMBER_WORDS))
             ? NUMBER_WORDS[static_cast<std::size_t>(number)]
             : std::string_view();
}

constexpr bool hasWords(std::int64_t number) { return !numberWord(number).empty(); }

// Whether daysInWords says `days`: at least one, up to twenty days or twenty weeks.
constexpr bool daysHaveWords(std::int64_t days) {
  return days > 0 && hasWords(days % 7 == 0 ? days / 7 : days);
}

// A number of days as a text says it: in weeks where they are whole weeks, "a week", "two weeks",
// else in days, "a day", "ten days". REQUIRES: daysHaveWords(days).
std::string daysInWords(std::int64_t days);

#endif  // VELKOR_PROGRESS_IN_WORDS_H_
