// A file of the fuzz process's own in the temporary folder, for readers that take a path.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zelqo::fuzz {

class ScratchFile {
 public:
  ScratchFile(const char* name, std::string_view bytes)
      : Path_((std::filesystem::temp_directory_path() / ("zelqo-fuzz-" + std::to_string(::getpid()) + "-" + name))
                  .string()) {
    std::ofstream(Path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() { std::remove(Path_.c_str()); }

  const std::string& Path() const { return Path_; }

 private:
  std::string Path_;
};

}  // namespace zelqo::fuzz
