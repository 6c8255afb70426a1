// Numbers in words, as the texts of velkor-progress say its thresholds.
#include "progress/in_words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// numberWord has a word only for 0 to 20 and returns an empty text outside that range, for example
// for 21, -1 and 100. hasWords agrees with it exactly.
TEST(InWords, NumbersFromZeroToTwenty) {
  const std::vector<std::pair<std::int64_t, std::string_view>> cases = {
      {0, "zero"},      {1, "one"},     {5, "five"}, {7, "seven"}, {10, "ten"}, {14, "fourteen"},
      {19, "nineteen"}, {20, "twenty"}, {21, ""},    {-1, ""},     {100, ""}};
  for (const auto& [number, word] : cases) {
    EXPECT_EQ(numberWord(number), word) << number;
    EXPECT_EQ(hasWords(number), !word.empty()) << number;
  }
}

// Days are given in weeks only when they are a whole number of weeks, with "a" for one: 7 is "a
// week" but 8 is "eight days". There are no words for zero or negative counts, or where the number
// would pass twenty: 22 days, 141 days, and 147, which is 21 weeks.
TEST(InWords, DaysInWeeksWhereTheyAreWholeWeeks) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {1, "a day"},        {2, "two days"},     {6, "six days"},
      {7, "a week"},       {8, "eight days"},   {14, "two weeks"},
      {20, "twenty days"}, {21, "three weeks"}, {140, "twenty weeks"}};
  for (const auto& [days, words] : cases) {
    EXPECT_TRUE(daysHaveWords(days)) << days;
    EXPECT_EQ(daysInWords(days), words) << days;
  }
  for (const std::int64_t days : {0, -7, 22, 141, 147}) EXPECT_FALSE(daysHaveWords(days)) << days;
}

}  // namespace
