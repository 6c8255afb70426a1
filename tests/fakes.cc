/*
 * Runs runDrill on a stream built from the input, with captured console and error streams, and
 * closes the input before returning the captured text and status.
 */
#include "fakes.h"

#include "support/capture.h"

DrillRun runDrillOn(const std::string& input, Clock clock, RandomSource random,
                    const std::string& recordsPath) {
  std::FILE* in = streamOf(input);
  Capture out;
  Capture err;
  const DrillEnvironment env{in, out.stream(), err.stream(), clock, random, recordsPath.c_str()};
  DrillRun run;
  run.status = runDrill(env);
  std::fclose(in);
  run.output = out.text();
  run.errors = err.text();
  return run;
}
