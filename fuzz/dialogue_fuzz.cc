// Fuzz target for the whole dialogue: any bytes as standard input to the drill loop, with a clock
// and a random source scripted from the same bytes and records.txt in a folder of its own; in a
// quarter of the runs a folder of that name stands in its place.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "drill/drill_loop.h"
#include "drill/records_log.h"
#include "records/line_template.h"
#include "records/records_format.h"

namespace {

// Clock readings start anywhere, even beyond the calendar, and step by a signed byte each read.
struct FuzzClock {
  std::int64_t value;  // seconds of system time
  const std::uint8_t* steps;
  std::size_t size;
  std::size_t reads;
};

// Values from 0 to 32767 mixed from the input bytes and a running counter.
struct FuzzRandom {
  const std::uint8_t* bytes;
  std::size_t size;
  std::uint32_t state;
};

// A folder of this process's own for records.txt, removed with it when the process exits.
char recordsFolder[] = "/tmp/velkor-fuzz-XXXXXX";

const std::string& recordsPath() {
  static const std::string path = [] {
    if (mkdtemp(recordsFolder) == nullptr) std::abort();
    std::atexit([] {
      std::remove((std::string(recordsFolder) + "/" + RECORDS_FILE_NAME).c_str());
      rmdir(recordsFolder);
    });
    return std::string(recordsFolder) + "/" + RECORDS_FILE_NAME;
  }();
  return path;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::FILE* in = size > 0 ? fmemopen(input.data(), size, "r") : std::fopen("/dev/null", "r");
  char* printed = nullptr;
  std::size_t printedSize = 0;
  std::FILE* out = open_memstream(&printed, &printedSize);
  char* complained = nullptr;
  std::size_t complainedSize = 0;
  std::FILE* err = open_memstream(&complained, &complainedSize);
  if (in == nullptr || out == nullptr || err == nullptr) fail("cannot open the streams");

  FuzzClock clockState{0, data, size, 0};
  std::memcpy(&clockState.value, data,
              size < sizeof clockState.value ? size : sizeof clockState.value);
  const Clock clock(
      [](void* state) {
        FuzzClock& c = *static_cast<FuzzClock*>(state);
        const std::int64_t now = c.value;
        if (c.size > 0) {
          // A byte of the input read as -128 to 127.
          const std::int64_t step = c.steps[c.reads % c.size] - 128;
          if ((step > 0 && now <= INT64_MAX - step) || (step < 0 && now >= INT64_MIN - step)) {
            c.value += step;
          }
        }
        ++c.reads;
        return ClockValue{std::chrono::seconds{now}};
      },
      &clockState);
  FuzzRandom randomState{data, size, 0};
  const RandomSource random(
      [](void* state, unsigned seed) { static_cast<FuzzRandom*>(state)->state ^= seed; },
      [](void* state) {
        FuzzRandom& r = *static_cast<FuzzRandom*>(state);
        r.state = r.state * 1103515245u + 12345u;
        const std::uint32_t byte = r.size > 0 ? r.bytes[r.state % r.size] : 0;
        return static_cast<int>(((r.state >> 16) ^ byte) & 0x7fff);
      },
      &randomState);

  const std::string& records = recordsPath();
  std::remove(records.c_str());  // a file, or an empty folder
  const bool unwritable = size > 8 && data[8] % 4 == 0;
  if (unwritable && mkdir(records.c_str(), 0777) != 0) fail("cannot make the folder");
  const DrillEnvironment env{in, out, err, clock, random, records.c_str()};
  const int status = runDrill(env);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  const std::string console(printed, printedSize);
  const std::string errors(complained, complainedSize);
  std::free(printed);
  std::free(complained);

  if (status != 0) fail("the drill ended with a status other than 0");
  // Each line read prints at most a problem, its feedback and a round report, name included.
  std::size_t lines = 1;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') ++lines;
  }
  if (console.size() > 1024 + lines * 2048) fail("more output than the lines read can explain");
  // A name cannot hold a line feed, so each report is counted once.
  std::size_t reports = 0;
  const char* const PERFORMANCE_LINE = "\nTimed performance score is ";
  for (std::size_t at = 0; (at = console.find(PERFORMANCE_LINE, at)) != std::string::npos; ++at) {
    ++reports;
  }
  // The clock is read to seed, then at the start and end of every round.
  if (clockState.reads < 1 + 2 * reports || clockState.reads > 2 + 2 * reports) {
    fail("the clock was read other than to seed and to time the rounds");
  }

  // A folder in its place: every round is named on the error stream, once, and nothing else is.
  if (unwritable) {
    std::string expected;
    for (std::size_t i = 0; i < reports; ++i) {
      expected += "velkor: could not add this round to records.txt: Is a directory\n";
    }
    if (errors != expected)
      fail("a round that was not logged is not named once on the error stream");
    return 0;
  }
  if (!errors.empty()) fail("a round that was logged is named on the error stream");

  // records.txt holds one whole block for every report, each opened by the separator line and
  // each line as its template in the records format has it.
  std::FILE* log = std::fopen(records.c_str(), "rb");
  std::string content;
  if (log != nullptr) {
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, log)) > 0) content.append(chunk, got);
    std::fclose(log);
  }
  if (!content.empty() && content.back() != '\n') fail("records.txt ends inside a line");
  std::size_t blocks = 0;
  std::size_t lineStart = 0;
  std::size_t lineNumber = 0;
  char separator[128];
  std::snprintf(separator, sizeof separator, SEPARATOR_LINE, PUBLISHER_HOST);
  static const BlockTemplate FORMAT(LOG_BLOCK);
  std::vector<std::string_view> row(FORMAT.fieldCount());
  while (lineStart < content.size()) {
    const std::size_t lineEnd = content.find('\n', lineStart);
    const std::string line = content.substr(lineStart, lineEnd + 1 - lineStart);
    const std::size_t index = lineNumber % FORMAT.lineCount();
    if (index == 0) {
      if (line != separator) fail("a block of records.txt opens without the separator");
      ++blocks;
    }
    if (!FORMAT.splitLine(index, std::string_view(line).substr(0, line.size() - 1), row.data())) {
      fail("a line of records.txt is not as its template has it");
    }
    ++lineNumber;
    lineStart = lineEnd + 1;
  }
  if (lineNumber % FORMAT.lineCount() != 0) fail("records.txt holds a partial block");
  if (blocks != reports) fail("records.txt holds a block for other than every report");
  return 0;
}
