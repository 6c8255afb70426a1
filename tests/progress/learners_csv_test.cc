// The learners' CSV: its header and a row of every figure per learner.
#include "progress/learners_csv.h"

#include <gtest/gtest.h>

#include "progress_fixtures.h"
#include "records/clock_text.h"
#include "support/capture.h"

namespace {

// A name starting with "=" gets a leading apostrophe, and its inner quotes are doubled inside the
// quoted field.
TEST(LearnersCsv, ARowOfEveryFigurePerLearner) {
  std::string content;
  for (int i = 0; i < 5; ++i) {  // a falling learner below 60%: needs help
    content +=
        roundOf("=Lee, \"Jo\"", 5 - i, "Mon Mar 0" + std::to_string(i + 1) + " 09:00:00 2004", 600);
  }
  content += roundOf("Ann", 9, "Sun Mar 14 10:00:00 2004", 2000);
  // Rising, but idle.
  content +=
      roundOf("Cy", 5, "Tue Mar 02 10:00:00 2004") + roundOf("Cy", 10, "Wed Mar 03 10:00:00 2004");
  Capture out;
  // The clock reads 18:00 on 14 March 2004. Lee's last round (5 March) is 9 days back and Cy's is
  // 11, so both are idle. Ann's round that same day gives 0 days, and her single round leaves the
  // trend empty.
  writeLearnersCsv(out.stream(), listOf({content}),
                   daysFromCivil(2004, 3, 14) + std::chrono::hours{18});
  EXPECT_EQ(out.text(),
            "learner,rounds,first,last,days_since_last,mean_percent,best_percent,last_grade,trend,"
            "minutes,rounds_per_week,needs_help,idle,no_rounds_yet\n"
            "\"'=Lee, \"\"Jo\"\"\",5,2004-03-01,2004-03-05,9,30.0,50,F,-30.0,50,2.5,yes,yes,no\n"
            "Ann,1,2004-03-14,2004-03-14,0,90.0,90,A,,30,0.5,no,no,no\n"
            "Cy,2,2004-03-02,2004-03-03,11,75.0,100,A+,50.0,2,1.0,no,yes,no\n");
}

}  // namespace
