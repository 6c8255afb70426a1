/*
 * Runs the progress code over records text held in memory. roundOf renders one block from
 * BlockLines. readRecords and listOf wrap each string with streamOf and read it to the end: the
 * first keeps the rounds and skip counts, the second feeds a RoundCollector one file at a time.
 * runProgressOn calls runProgress with captured streams and a fixed clock.
 */
#include "progress_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "progress/progress_command.h"
#include "support/capture.h"

// The rating is the score squared times 10 over 45, in integer division: 10 right gives 22, and 5
// right gives 250 / 45 = 5.
std::string roundOf(const std::string& name, int score, const std::string& ending, int elapsed) {
  BlockLines lines;
  lines.name = name;
  lines.ending = ending;
  lines.starting = ending;
  lines.withScore(score);
  lines.rating = score * score * 10 / 45;
  lines.elapsed = elapsed;
  return block(lines);
}

ReadBack readRecords(const std::string& content) {
  std::FILE* file = streamOf(content);
  ReadBack result;
  {
    RecordsReader reader(file);
    RoundRecord round;
    while (reader.next(round)) {
      result.rounds.push_back(round);
      // names is a deque, and appending to it never moves earlier strings, so each round's learner
      // can refer to its own copy held there.
      result.rounds.back().learner = result.names.emplace_back(round.learner);
    }
    result.skipped = reader.skipped();
  }
  std::fclose(file);
  return result;
}

RoundList listOf(const std::vector<std::string>& files) {
  RoundCollector collector(HashKey{1, 2});
  for (const std::string& content : files) {
    std::FILE* file = streamOf(content);
    RecordsReader reader(file);
    RoundRecord round;
    collector.startFile();
    while (reader.next(round)) collector.add(round, reader.blockText());
    std::fclose(file);
  }
  return collector.finish();
}

ProgressRun runProgressOn(const std::vector<std::string>& arguments, const std::string& locale) {
  std::vector<const char*> argv = {"velkor-progress"};
  std::transform(arguments.begin(), arguments.end(), std::back_inserter(argv),
                 [](const std::string& argument) { return argument.c_str(); });
  argv.push_back(nullptr);
  Capture out;
  Capture err;
  ProgressRun run;
  // Made at 2004-03-01 09:15:00 UTC.
  run.status = runProgress(static_cast<int>(argv.size() - 1), argv.data(),
                           ProgressEnvironment{out.stream(), err.stream(), out.stream(),
                                               HashKey{1, 2}, systemTimeOf(1078132500), locale});
  run.out = out.text();
  run.err = err.text();
  return run;
}
