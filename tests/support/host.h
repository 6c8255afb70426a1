// What tests need to know of the system they run on: whether it is Windows, and how text-mode
// streams there end their lines.
#ifndef VELKOR_TESTS_SUPPORT_HOST_H_
#define VELKOR_TESTS_SUPPORT_HOST_H_

#include <cstdlib>
#include <ctime>
#include <string>

#ifdef _WIN32
constexpr bool ON_WINDOWS = true;
#else
constexpr bool ON_WINDOWS = false;
#endif

// Skips the rest of a test whose behaviour exists only on POSIX systems, saying why.
#define SKIP_ON_WINDOWS(reason) \
  if (ON_WINDOWS) GTEST_SKIP() << "POSIX only: " << (reason)
// Skips the rest of a test of what only a Windows program has to do itself, saying why.
#define SKIP_OFF_WINDOWS(reason) \
  if (!ON_WINDOWS) GTEST_SKIP() << "Windows only: " << (reason)

// The line break that a text-mode stream writes for "\n": CR LF on Windows, LF elsewhere.
constexpr const char* TEXT_LINE_BREAK = ON_WINDOWS ? "\r\n" : "\n";

// `text` as a text-mode stream of this system writes it: every "\n" as TEXT_LINE_BREAK.
inline std::string inTextMode(const std::string& text) {
  std::string written;
  for (const char c : text) {
    if (c == '\n') {
      written += TEXT_LINE_BREAK;
    } else {
      written += c;
    }
  }
  return written;
}

// Sets the time zone of local clock texts, as the TZ variable names it (like "UTC" or "JST-9").
inline void useTimeZone(const char* zone) {
#ifdef _WIN32
  _putenv_s("TZ", zone);
  _tzset();
#else
  setenv("TZ", zone, 1);
  tzset();
#endif
}

#endif  // VELKOR_TESTS_SUPPORT_HOST_H_
