#include "support/records_block.h"

std::string block(const BlockLines& lines, const std::string& lineEnd) {
  return "-------- velkor.exe freeware from " + lines.host + "---------" + lineEnd +
         "Test results for " + lines.name + ":" + lineEnd + "Ending time:    " + lines.ending +
         lineEnd + "Starting time:  " + lines.starting + lineEnd +
         "Elapsed time:   " + lines.elapsed + " seconds." + lineEnd +
         "10 problems, add/subtract mixed numbers" + lineEnd +
         "Problems/answers mixed numbers in lowest terms" + lineEnd +
         "Operands = 1-10 / 1-15, answers are always positive" + lineEnd +
         "Results: " + lines.results + lineEnd + "Time/performance rating: " + lines.rating +
         lineEnd;
}
