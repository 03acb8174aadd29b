// Whether a program is installed where posix_spawnp looks for it: an executable file of that
// name in a folder of PATH. Benchmarks that compare with an outside program ask it first.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace zelqo::bench {

inline bool ProgramOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace zelqo::bench
