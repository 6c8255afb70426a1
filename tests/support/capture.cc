/*
 * Catches output for tests: a Capture hands out an anonymous temporary file as a stream and reads
 * it back, and standardErrorOf points the standard error descriptor at a scratch file around a
 * call, then restores it.
 */
#include "support/capture.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "support/scratch_file.h"

namespace {

#ifdef _WIN32
int duplicate(int descriptor) { return _dup(descriptor); }
int duplicateTo(int descriptor, int target) { return _dup2(descriptor, target); }
int closeDescriptor(int descriptor) { return _close(descriptor); }
int descriptorOf(std::FILE* stream) { return _fileno(stream); }
#else
int duplicate(int descriptor) { return dup(descriptor); }
int duplicateTo(int descriptor, int target) { return dup2(descriptor, target); }
int closeDescriptor(int descriptor) { return close(descriptor); }
int descriptorOf(std::FILE* stream) { return fileno(stream); }
#endif

}  // namespace

Capture::Capture() : stream_(std::tmpfile()) {}

Capture::~Capture() {
  if (stream_ != nullptr) std::fclose(stream_);
}

std::string Capture::text() const {
  std::string text;
  // The flush moves text still buffered in the stream into the file before it is read; a failure
  // gives an empty string.
  if (stream_ == nullptr || std::fflush(stream_) != 0) return text;
  std::rewind(stream_);
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, stream_)) > 0) text.append(chunk, got);
  std::fseek(stream_, 0, SEEK_END);  // later writes go after what was read
  return text;
}

std::string standardErrorOf(const std::function<void()>& body) {
  ScratchFolder folder;
  // Flushing first keeps text buffered before the call out of the caught file.
  std::fflush(stderr);
  const int errors = descriptorOf(stderr);
  const int saved = duplicate(errors);
  std::FILE* capture = std::fopen(folder.file("stderr").c_str(), "wb");
  // With nothing to catch into or restore, body still runs, and a note stands in for its output.
  if (saved < 0 || capture == nullptr) {
    if (capture != nullptr) std::fclose(capture);
    if (saved >= 0) closeDescriptor(saved);
    body();
    return "(standard error could not be caught)";
  }
  duplicateTo(descriptorOf(capture), errors);
  body();
  std::fflush(stderr);
  duplicateTo(saved, errors);
  closeDescriptor(saved);
  std::fclose(capture);
  return readFile(folder.file("stderr"));
}
