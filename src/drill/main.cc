// velkor: wires the real console, clock and random source to the drill.
#include <cstdio>

#include "drill/drill_loop.h"
#include "drill/records_log.h"
#include "platform/platform.h"

int main() {
  prepareProcess();
  const DrillEnvironment env{stdin, stdout, Clock::system(), RandomSource::standard(),
                             RECORDS_FILE_NAME};
  return runDrill(env);
}
