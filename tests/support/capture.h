// Catching what code writes to a stream, as a string.
#ifndef VELKOR_TESTS_SUPPORT_CAPTURE_H_
#define VELKOR_TESTS_SUPPORT_CAPTURE_H_

#include <cstdio>
#include <functional>
#include <string>

// A stream to hand to code under test; text() is everything written to it so far, byte for
// byte (the stream is binary: "\n" stays one byte on every system).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::FILE* stream() const { return stream_; }
  std::string text() const;

 private:
  std::FILE* stream_;
};

// Runs `body` with the process's standard error sent to a scratch file, and returns what was
// written there, by this code or by any library it calls.
std::string standardErrorOf(const std::function<void()>& body);

#endif  // VELKOR_TESTS_SUPPORT_CAPTURE_H_
