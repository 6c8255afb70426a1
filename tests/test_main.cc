// Runs every test with clock texts in UTC, whatever the machine's time zone.
#include <gtest/gtest.h>

#include "support/host.h"

int main(int argc, char** argv) {
  useTimeZone("UTC");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
