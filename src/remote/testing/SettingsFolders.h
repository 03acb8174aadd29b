// Test helper: a fresh temporary folder with a working directory and a configuration folder
// for one settings store, removed with everything in it at the end of the test.
//
//   SettingsFolders folders;                 // <tmp>/work exists, <tmp>/config/Zarn not yet
//   TSettings settings(nullptr, folders.Location());
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "remote/settings/SettingsLocation.h"

namespace zelqo::testing {

class SettingsFolders {
 public:
  SettingsFolders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelqo-settings-XXXXXX").string();
    Root = ::mkdtemp(pattern.data());
    Work = Root / "work";
    Config = Root / "config" / "Zarn";
    std::filesystem::create_directory(Work);
  }
  ~SettingsFolders() {
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
  }
  SettingsFolders(const SettingsFolders&) = delete;
  SettingsFolders& operator=(const SettingsFolders&) = delete;

  SettingsLocation Location() const { return {Work, Config}; }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // The permission bits of a file or folder.
  static unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777u;
  }

  std::filesystem::path Root;
  std::filesystem::path Work;
  std::filesystem::path Config;
};

// Sets an environment variable, or removes it for a null value, and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : Name_(name) {
    if (const char* old = std::getenv(name)) Old_ = old, HadOld_ = true;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (HadOld_) ::setenv(Name_.c_str(), Old_.c_str(), 1);
    else ::unsetenv(Name_.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string Name_;
  std::string Old_;
  bool HadOld_ = false;
};

}  // namespace zelqo::testing
