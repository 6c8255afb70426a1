// The chart as data: which rounds each dot stands for, where the line goes and breaks, and what
// the title says.
#include "progress/chart_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "progress_fixtures.h"

namespace {

constexpr std::int64_t DAY = 86400;

// The time `seconds` after the wall clock's 1970-01-01 00:00:00.
WallTime at(std::int64_t seconds) { return WallTime{std::chrono::seconds{seconds}}; }

// Rounds of one learner with these ends, in seconds, and percents.
std::vector<Round> roundsAt(const std::vector<std::pair<std::int64_t, std::int32_t>>& rounds) {
  std::vector<Round> made;
  made.reserve(rounds.size());
  for (const auto& [ended, percent] : rounds)
    made.push_back(Round{at(ended), std::chrono::seconds{45}, 0, 0, 0,
                         static_cast<std::uint8_t>(percent), Grade::F});
  return made;
}

std::vector<const Round*> pointers(const std::vector<Round>& rounds) {
  std::vector<const Round*> all(rounds.size());
  std::transform(rounds.begin(), rounds.end(), all.begin(),
                 [](const Round& round) { return &round; });
  return all;
}

// A scale of ten seconds a pixel from the key 0, in columns of `pixels`.
TimeScale tenSecondsAPixel(double pixels) {
  return TimeScale(TimeAxis{at(0), at(1000), {}, {}}, 100, pixels);
}

TEST(TimeScale, ColumnsCountedDownwardsOnBothSidesOfTheAxisStart) {
  for (const auto& [seconds, column] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {-21, -2}, {-20, -1}, {-11, -1}, {-10, -1}, {-1, -1}, {0, 0}, {19, 0}, {20, 1}}) {
    EXPECT_EQ(tenSecondsAPixel(2).columnOf(at(seconds)), column) << seconds;
  }
}

TEST(ChartDots, OneDotForTheRoundsOfAColumnThatScoredAlike) {
  const std::vector<Round> rounds =
      roundsAt({{5, 50}, {7, 50}, {8, 60}, {9, 50}, {15, 50}, {995, 100}});
  struct Dot {
    std::int64_t column;
    std::int32_t percent;
    std::size_t first, last, count;
    bool operator==(const ChartDot& d) const {
      return column == d.column && percent == d.percent && first == d.first && last == d.last &&
             count == d.count;
    }
  };
  const auto check = [&rounds](double pixels, const std::vector<Dot>& expected) {
    const std::vector<ChartDot> dots =
        chartDrawing(pointers(rounds), tenSecondsAPixel(pixels)).dots;
    ASSERT_EQ(dots.size(), expected.size()) << pixels;
    for (std::size_t i = 0; i < dots.size(); ++i) EXPECT_TRUE(expected[i] == dots[i]) << i;
  };
  check(1, {{0, 50, 0, 3, 3}, {0, 60, 2, 2, 1}, {1, 50, 4, 4, 1}, {99, 100, 5, 5, 1}});
  check(2, {{0, 50, 0, 4, 4}, {0, 60, 2, 2, 1}, {49, 100, 5, 5, 1}});
  // A round of the same percent under another grade, as an older grade table gave it, is a dot
  // of its own.
  std::vector<Round> graded = roundsAt({{5, 50}, {7, 50}});
  graded[1].grade = Grade::D;
  const std::vector<ChartDot> dots = chartDrawing(pointers(graded), tenSecondsAPixel(1)).dots;
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[1].first, 1u);
  EXPECT_TRUE(chartDrawing({}, tenSecondsAPixel(1)).dots.empty());
  EXPECT_TRUE(chartDrawing({}, tenSecondsAPixel(1)).line.empty());
}

TEST(ChartScale, TheFinestColumnsThatKeepTheDotsOfAllLearnersWithinTheMost) {
  // Ann's round and Bo's first are in one column at a pixel a column, but are dots of their own;
  // Bo's two rounds are one dot in columns of two pixels. So three dots in columns of a pixel,
  // two in columns of two, and never fewer than two.
  const std::vector<Round> ann = roundsAt({{5, 50}});
  const std::vector<Round> bo = roundsAt({{5, 50}, {15, 50}});
  const std::vector<std::vector<const Round*>> rounds = {pointers(ann), pointers(bo)};
  const TimeAxis axis{at(0), at(1000), {}, {}};
  for (const auto& [most, pixels] :
       std::vector<std::pair<std::size_t, double>>{{100, 1}, {3, 1}, {2, 2}, {1, 128}, {0, 128}}) {
    EXPECT_EQ(chartScale(rounds, axis, 100, most).columnPixels, pixels) << most;
  }
}

TEST(ChartScale, AsCountingEachScalesDotsOneByOne) {
  // Learners of random rounds, some before and after the axis, a few percents under two grades
  // and a few out of range; the scale chosen as the dots of each scale, counted apart, have it.
  std::mt19937 draw(7);  // NOLINT(cert-msc51-cpp): the same rounds every run
  std::vector<std::vector<Round>> learners(6);
  for (std::vector<Round>& learner : learners) {
    std::int64_t ended = -400 + static_cast<std::int64_t>(draw() % 300);
    for (std::size_t i = draw() % 400; i > 0; --i) {
      ended += static_cast<std::int64_t>(draw() % (i % 7 == 0 ? 3000 : 40));
      const auto percent = static_cast<std::uint8_t>(draw() % 12 * 10 + (i % 97 == 0 ? 13 : 0));
      learner.push_back(Round{at(ended), std::chrono::seconds{45}, 0, 0, 0, percent,
                              i % 5 == 0 ? Grade::A : Grade::B});
    }
  }
  std::vector<std::vector<const Round*>> rounds;
  std::transform(learners.begin(), learners.end(), std::back_inserter(rounds), pointers);
  const TimeAxis axis{at(0), at(60000), {}, {}};
  std::vector<ScaleWanted> wanted;
  std::vector<double> columns;  // the columns' pixels of each wanted
  for (const double width : {1.0, 96.0, 880.0}) {
    std::vector<std::size_t> dots;  // of each scale, columns of 1, 2, 4 ... pixels
    for (int halvings = 0;; ++halvings) {
      const double pixels = std::exp2(halvings);
      const TimeScale scale(axis, width, pixels);
      std::set<std::tuple<std::size_t, std::int64_t, std::int32_t, Grade>> distinct;
      for (std::size_t l = 0; l < rounds.size(); ++l) {
        for (const Round* round : rounds[l])
          distinct.emplace(l, scale.columnOf(round->ended), round->percent, round->grade);
      }
      dots.push_back(distinct.size());
      if (pixels >= width) break;
    }
    for (std::size_t most = 0; most <= dots.front() + 1; most += 1 + most / 8) {
      const auto fits = std::find_if(dots.begin(), dots.end() - 1,
                                     [most](std::size_t count) { return count <= most; });
      EXPECT_EQ(chartScale(rounds, axis, width, most).columnPixels,
                std::exp2(static_cast<double>(fits - dots.begin())))
          << width << " " << most;
      wanted.push_back(ScaleWanted{width, most});
      columns.push_back(std::exp2(static_cast<double>(fits - dots.begin())));
    }
  }
  // All of them found together, in one pass that leaves each plot as its scale is found.
  const std::vector<TimeScale> scales = chartScales(rounds, axis, wanted);
  ASSERT_EQ(scales.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    EXPECT_EQ(scales[i].columnPixels, columns[i]) << wanted[i].width << " " << wanted[i].most;
  }
}

TEST(ChartLine, TheMeanOfTheLastFiveRoundsBrokenAfterTwoWeeksWithoutPractice) {
  // A round a day, then nothing for two weeks and a second, then one more.
  const std::vector<Round> rounds = roundsAt({{0, 10},
                                              {DAY, 20},
                                              {2 * DAY, 30},
                                              {3 * DAY, 40},
                                              {4 * DAY, 50},
                                              {5 * DAY, 100},
                                              {5 * DAY + 60, 0},  // the same column
                                              {19 * DAY + 61, 70},
                                              {33 * DAY + 61, 80}});    // two weeks exactly
  const TimeScale scale(TimeAxis{at(0), at(40 * DAY), {}, {}}, 40, 1);  // a day a column
  const auto pieces = chartDrawing(pointers(rounds), scale).line;
  ASSERT_EQ(pieces.size(), 2u);
  std::vector<std::string> points;
  for (const auto& piece : pieces) {
    std::string text;
    for (const LinePoint& point : piece) {
      text += std::to_string(point.column) + ":" + std::to_string(point.percent).substr(0, 4) + " ";
    }
    points.push_back(text);
  }
  EXPECT_EQ(points[0], "0:10.0 1:15.0 2:20.0 3:25.0 4:30.0 5:44.0 ");  // 5: (30+40+50+100+0)/5
  EXPECT_EQ(points[1], "19:52.0 33:60.0 ");                            // (50+100+0+70+80)/5
}

TEST(ChartTitle, SaysWhoseRoundsAndWhichPeriod) {
  const std::string ann = roundOf("Ann", 5, "Mon Mar 01 09:15:45 2004");
  EXPECT_EQ(chartTitle(listOf({ann})), "Percent right per round: \u2068Ann\u2069, on 2004-03-01");
  EXPECT_EQ(chartTitle(listOf({ann + roundOf("Bo\x01", 5, "Wed Apr 07 10:00:00 2004")})),
            "Percent right per round: 2 learners, 2004-03-01 to 2004-04-07");
  EXPECT_EQ(chartTitle(listOf({roundOf("Bo\x01", 5, "Wed Apr 07 10:00:00 2004")})),
            "Percent right per round: \u2068Bo\\x01\u2069, on 2004-04-07");
}

}  // namespace
