#include "fakes.h"

#include <fstream>
#include <sstream>

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

DrillRun runDrillOn(const std::string& input, Clock clock, RandomSource random,
                    const std::string& recordsPath) {
  std::FILE* in = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  const DrillEnvironment env{in, out, clock, random, recordsPath.c_str()};
  DrillRun run;
  run.status = runDrill(env);
  std::fclose(out);
  std::fclose(in);
  run.output.assign(buffer, size);
  std::free(buffer);
  return run;
}
