// velkor: wires the real console, clock and random source to the drill.
#include <cstdio>

#include "drill/drill_loop.h"
#include "platform/platform.h"
#include "records/records_format.h"

int main() {
  prepareProcess();
  const WaitingOutput out(stdout);
  const WaitingOutput err(stderr);
  const DrillEnvironment env{stdin,
                             out.stream(),
                             err.stream(),
                             Clock::system(),
                             RandomSource::standard(),
                             RECORDS_FILE_NAME};
  return runDrill(env);
}
