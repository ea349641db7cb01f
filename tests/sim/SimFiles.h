#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Files of the simulator's tests: a whole file read back, and a fresh folder of the test's own
// (per process, so the test programs can run side by side).
namespace sim_test {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::filesystem::path TempDir(const std::string& kind, const std::string& name) {
  std::filesystem::path d =
      std::filesystem::temp_directory_path() / ("adcollector-" + kind + "-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace sim_test
