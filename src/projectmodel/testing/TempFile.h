// Test helper: a file in the temporary folder, named after the test process so that test
// runs side by side do not share it, and removed at the end of the test.
//
//   TempFile file("plan.xml", "<Project .../>");
//   Load(file.Path());
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zelqo::testing {

class TempFile {
 public:
  // A name only: the test writes the file itself.
  explicit TempFile(const char* name)
      : Path_((std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string()) {}
  TempFile(const char* name, std::string_view bytes) : TempFile(name) {
    std::ofstream(Path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { std::remove(Path_.c_str()); }

  const std::string& Path() const { return Path_; }

 private:
  std::string Path_;
};

}  // namespace zelqo::testing
