// Runs every test with clock texts in UTC, whatever the machine's time zone, and on Windows with
// temporary files in a folder of this test program's own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/host.h"
#include "support/scratch_file.h"

int main(int argc, char** argv) {
  useTimeZone("UTC");
#ifdef _WIN32
  // The C runtime's tmpfile makes a name in the temporary folder, deletes the file and opens it
  // again; test programs running side by side there may take the same name, and one of them then
  // gets no stream. In a folder of its own no other program does.
  const ScratchFolder temporary;
  _putenv_s("TMP", temporary.path().c_str());
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
