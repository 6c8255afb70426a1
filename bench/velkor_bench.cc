// Google Benchmark for the drill's hot paths: generating a problem, judging a typed line and
// printing a round's report.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "drill/round_report.h"
#include "fractions/mixed_problem.h"

namespace {

// The generator the program ships with, std::rand, so the figure is what a learner's run pays.
// cppcheck-suppress constParameterCallback ; the library's benchmark signature
void BM_Generate(benchmark::State& state) {
  std::srand(1);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same problems every run
  MixedProblem problem(NumeratorBounds{1, 10}, DenominatorBounds{1, 15});
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the library's own loop
  for (auto _ : state) {
    problem.generate();
    benchmark::DoNotOptimize(problem.answer());
  }
}
BENCHMARK(BM_Generate);

// A fixed-result problem, 3/2 + 2/3 = 2 1/6, judged against typical and hostile lines.
MixedProblem mixedResult() {
  static const int draws[] = {2, 1, 1, 2, 1};
  static int next = 0;
  next = 0;
  return MixedProblem(
      NumeratorBounds{1, 10}, DenominatorBounds{1, 15},
      RandomSource([](void*, unsigned) {}, [](void*) { return draws[next++ % 5]; }, nullptr));
}

// cppcheck-suppress constParameterCallback ; the library's benchmark signature
void BM_Check(benchmark::State& state, const std::string& line) {
  const MixedProblem problem = mixedResult();
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the library's own loop
  for (auto _ : state) benchmark::DoNotOptimize(problem.check(line.c_str()));
}
BENCHMARK_CAPTURE(BM_Check, right_mixed, std::string("2 1/6"));
BENCHMARK_CAPTURE(BM_Check, wrong_fraction, std::string("13/6"));
BENCHMARK_CAPTURE(BM_Check, whole_only, std::string("2"));
BENCHMARK_CAPTURE(BM_Check, not_a_number, std::string("x"));
BENCHMARK_CAPTURE(BM_Check, beyond_32_bits, std::string("99999999999999999999 1/6"));
BENCHMARK_CAPTURE(BM_Check, full_line, std::string(250, ' ') + "2 1/6");

// The report of one round, console text to /dev/null. With the log pointed at a folder that does
// not exist only the console text and the line that names the failure are formatted (the failed
// open is one system call); with the log at /dev/null the ten-line block is formatted and written
// too, without a growing file skewing later iterations.
void BM_RoundReport(benchmark::State& state, const char* recordsPath) {
  std::FILE* out = std::fopen("/dev/null", "w");
  if (out == nullptr) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  const ClockValue start{std::chrono::seconds{1078132500}};  // Mon Mar 01 09:15:00 2004 UTC
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the library's own loop
  for (auto _ : state) {
    printRoundReport(out, out, recordsPath, "Ann", 7, start, start + std::chrono::seconds{200});
  }
  std::fclose(out);
}
BENCHMARK_CAPTURE(BM_RoundReport, console_only, "/nonexistent-velkor-folder/records.txt");
BENCHMARK_CAPTURE(BM_RoundReport, console_and_log, "/dev/null");

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "UTC", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
