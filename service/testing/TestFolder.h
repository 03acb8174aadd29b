#pragma once
// A fresh folder of its own for one test, removed with everything in it when the test ends.
// Named by mkdtemp, so test runs of several checkouts at once never share a file.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zelqo::testing {

class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a test folder from " + pattern);
    path_ = pattern;
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zelqo::testing
