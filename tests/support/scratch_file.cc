/*
 * Gives tests a randomly named folder under the system's temporary folder, whole-file reads and
 * writes in binary mode, and a temporary stream preloaded with text.
 */
#include "support/scratch_file.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

ScratchFolder::ScratchFolder() {
  std::error_code error;
  // The error_code forms report failure without throwing; a folder that cannot be made leaves
  // path_ empty.
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  std::random_device random;
  // create_directory returns false for a name that already exists, so a clash draws another
  // number, up to 100 tries.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate = base / ("velkor-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate, error)) path_ = candidate.u8string();
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove_all(std::filesystem::u8path(path_), error);
}

std::string ScratchFolder::file(const std::string& name) const {
  return (std::filesystem::u8path(path_) / std::filesystem::u8path(name)).u8string();
}

std::string readFile(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  // The unnamed stream closes at the end of the statement, so the file is complete on return.
  std::ofstream(std::filesystem::u8path(path), std::ios::binary) << content;
}

std::FILE* streamOf(const std::string& content) {
  std::FILE* stream = std::tmpfile();  // binary: the bytes read are the bytes written
  if (stream == nullptr) return nullptr;
  std::fwrite(content.data(), 1, content.size(), stream);
  std::rewind(stream);
  return stream;
}
