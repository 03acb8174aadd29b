// What every fuzz target shares: the project model started once for the process in a fixed
// culture, and the rule that a reader of outside data may refuse its input with an exception
// but never fail an internal check.
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//     zelqo::fuzz::Started();
//     zelqo::fuzz::Refusing([&] { Read(data, size); });
//     return 0;
//   }
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "framework/system/Exception.h"
#include "platform/LocaleProvider.h"
#include "projectmodel/ProjectModelInit.h"
#include "remote/contract/ContractRegistration.h"

namespace zelqo::fuzz {

inline void Started() {
  static const bool started = [] {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    ProjectModelStartup();
    return true;
  }();
  (void)started;
}

// Started, with the service contract's types registered, for the targets that read wire
// messages.
inline void StartedWithContract() {
  static const bool registered = [] {
    Started();
    contract::RegisterZelqoServiceLibrary();
    return true;
  }();
  (void)registered;
}

// Runs read; an exception is a refusal of the input, except a failed internal check, which
// is a finding.
template <class Read>
void Refusing(Read&& read) {
  try {
    read();
  } catch (const EAssertionFailed& e) {
    std::fprintf(stderr, "internal check failed: %s\n", e.what());
    std::abort();
  } catch (const std::exception&) {
  }
}

// A folder of the process's own under the temporary folder, removed when the process ends (a
// replay of the seeds runs in the test command, which must leave nothing behind).
class PrivateFolder {
 public:
  explicit PrivateFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    Path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return Path_; }

 private:
  std::filesystem::path Path_;
};

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zelqo::fuzz
