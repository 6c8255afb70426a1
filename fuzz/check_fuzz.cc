// Fuzz target for the answer judge: any bytes as a typed line, judged against problems of every
// result kind and compared with a deliberately simple reference of the judging rules.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drill/console_line.h"
#include "fractions/mixed_problem.h"

namespace {

// A random source that replays up to five values, then zeros.
struct Draws {
  int values[5];
  int next;
};

RandomSource replay(Draws& draws) {
  return RandomSource([](void*, unsigned) {},
                      [](void* state) {
                        Draws& d = *static_cast<Draws*>(state);
                        return d.next < 5 ? d.values[d.next++] : 0;
                      },
                      &draws);
}

// The reference reads one %d with strtoll: white space, an optional sign, digits. A number that
// does not fit 32 bits stops the scan there, as a mismatch.
bool referenceInt(const char*& p, long long& value) {
  char* end = nullptr;
  errno = 0;
  const long long read = std::strtoll(p, &end, 10);
  if (end == p || errno == ERANGE || read < INT32_MIN || read > INT32_MAX) return false;
  value = read;
  p = end;
  return true;
}

bool referenceSlash(const char*& p) {
  if (*p != '/') return false;
  ++p;
  return true;
}

// "%d/%d", then " %d %d/%d", then " %d"; the first that reads all its values decides. A decimal
// point or comma and a digit right after the last number read make the answer wrong.
bool referenceJudge(const char* line, long long ansNum, long long ansDen) {
  long long w = 0;
  long long n = 0;
  long long d = 1;
  const char* p = line;
  if (!(referenceInt(p, n) && referenceSlash(p) && referenceInt(p, d))) {
    p = line;
    if (!(referenceInt(p, w) && referenceInt(p, n) && referenceSlash(p) && referenceInt(p, d))) {
      p = line;
      n = 0;
      d = 1;
      if (!referenceInt(p, w)) return false;
    }
  }
  if ((p[0] == '.' || p[0] == ',') && p[1] >= '0' && p[1] <= '9') return false;
  const long long s = w < 0 ? -1 : 1;
  return w * d + s * n == ansNum && d == ansDen && ansNum / ansDen == w;
}

// Bounds and draws for one problem, with the result it must hold.
struct Kind {
  std::int32_t bounds[8];
  Draws draws;
  std::int32_t ansNum;
  std::int32_t ansDen;
};

// The drill's bounds, then negative numerators so that signed results are judged too.
constexpr std::int32_t DRILL[8] = {1, 10, 1, 10, 1, 15, 1, 15};
constexpr std::int32_t NEGATIVE[8] = {-10, -1, -10, -1, 1, 15, 1, 15};

const Kind KINDS[] = {
    {{1, 10, 1, 10, 1, 15, 1, 15}, {{2, 1, 1, 2, 1}, 0}, 13, 6},        // 2 1/6
    {{1, 10, 1, 10, 1, 15, 1, 15}, {{2, 3, 4, 5, 0}, 0}, 1, 12},        // 1/12
    {{1, 10, 1, 10, 1, 15, 1, 15}, {{0, 1, 1, 3, 0}, 0}, 0, 1},         // 0/1
    {{1, 10, 1, 10, 1, 15, 1, 15}, {{9, 4, 2, 0, 1}, 0}, 5, 1},         // 5
    {{1, 10, 1, 10, 1, 15, 1, 15}, {{0, 14, 9, 6, 0}, 0}, 143, 105},    // 1 38/105
    {{-10, -1, -10, -1, 1, 15, 1, 15}, {{7, 1, 8, 2, 1}, 0}, -13, 6},   // -2 1/6
    {{-10, -1, -10, -1, 1, 15, 1, 15}, {{9, 1, 9, 1, 0}, 0}, 0, 1},     // 0/1
    {{-10, -1, -10, -1, 1, 15, 1, 15}, {{6, 1, 6, 0, 1}, 0}, -6, 1},    // -6
    {{-10, -1, -10, -1, 1, 15, 1, 15}, {{9, 11, 9, 11, 1}, 0}, -1, 6},  // -1/6
};

MixedProblem make(const std::int32_t (&b)[8], Draws& draws) {
  return MixedProblem(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], replay(draws));
}

void judgeEvery(const MixedProblem& problem, const char* line) {
  const bool verdict = problem.check(line);
  if (verdict != referenceJudge(line, problem.ansNum(), problem.ansDen())) {
    std::fprintf(stderr, "judge and reference disagree on \"%s\" for %s: judge says %s\n", line,
                 problem.answer(), verdict ? "right" : "wrong");
    std::abort();
  }
  if (!problem.check(problem.answer())) {
    std::fprintf(stderr, "the answer text %s is judged wrong\n", problem.answer());
    std::abort();
  }
}

// The number of bytes of the first UTF-8 character at `lead`, by its first byte; 0 for none.
std::size_t referenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF5 ? 4 : 0;
}

// `line` cut to 255 bytes, or before the character that byte 255 falls in, where the line holds
// that character whole (its first byte before the cut, the rest after it).
std::string referenceCut(const std::string& line) {
  constexpr std::size_t KEPT = LINE_BUFFER_SIZE - 1;
  if (line.size() <= KEPT) return line;
  const auto continues = [&line](std::size_t i) {
    return (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80;
  };
  for (std::size_t start = KEPT - 3; start < KEPT; ++start) {
    const std::size_t end = start + referenceLength(static_cast<unsigned char>(line[start]));
    if (end <= KEPT || end > line.size()) continue;
    bool whole = true;
    for (std::size_t i = start + 1; i < end; ++i) whole = whole && continues(i);
    if (whole) return line.substr(0, start);
  }
  return line.substr(0, KEPT);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The line as the loop sees it: up to the first line feed, less a carriage return that ends
  // it, cut as referenceCut says, and as a C string up to the first NUL. The stream takes the
  // input's terminating NUL too, so an empty input opens: a line that no line feed ends goes on
  // with that NUL.
  const char* bytes = reinterpret_cast<const char*>(data);
  const auto lineEnd = static_cast<std::size_t>(std::find(bytes, bytes + size, '\n') - bytes);
  std::string whole(bytes, lineEnd);
  if (lineEnd < size && !whole.empty() && whole.back() == '\r') whole.pop_back();
  if (lineEnd == size) whole += '\0';
  std::string cut = referenceCut(whole);
  cut.resize(std::strlen(cut.c_str()));

  // The loop's own reader must hand the judge that text.
  std::string input(bytes, size);
  if (std::FILE* in = fmemopen(input.data(), input.size() + 1, "r")) {
    char line[LINE_BUFFER_SIZE];
    std::size_t length = 0;
    readConsoleLine(in, line, length);
    std::fclose(in);
    if (cut != line) {
      std::fprintf(stderr, "the reader kept \"%s\" where \"%s\" was expected\n", line, cut.c_str());
      std::abort();
    }
  }

  for (const Kind& kind : KINDS) {
    Draws draws = kind.draws;
    const MixedProblem problem = make(kind.bounds, draws);
    if (problem.ansNum() != kind.ansNum || problem.ansDen() != kind.ansDen) {
      std::fprintf(stderr, "problem %s holds %d/%d\n", problem.answer(), problem.ansNum(),
                   problem.ansDen());
      std::abort();
    }
    judgeEvery(problem, cut.c_str());
  }

  // One more problem of either sign, drawn from the line's first bytes.
  Draws draws{{0, 0, 0, 0, 0}, 0};
  for (std::size_t i = 0; i < 5 && i < size; ++i) draws.values[i] = data[i];
  judgeEvery(make(size > 5 && data[5] % 2 != 0 ? NEGATIVE : DRILL, draws), cut.c_str());
  return 0;
}
