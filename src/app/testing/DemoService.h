// The demo data set of demo/ for tests: the local service started in-process from
// demo/seed.xml in a fresh in-memory store, and the demo account's stored login read from
// the settings template demo/Zarn.xml, so no test holds the password or its digest.
//
//   std::unique_ptr<service::TLocalService> service = testing::StartDemoService();
//   testing::StoredLogin login = testing::DemoLogin();
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "remote/settings/TSettings.h"
#include "service/core/LocalService.h"

namespace zelqo::testing {

inline std::filesystem::path DemoFolder() { return ZELQO_DEMO_DIR; }

inline std::unique_ptr<service::TLocalService> StartDemoService(
    const std::filesystem::path& seed = DemoFolder() / "seed.xml") {
  service::ServiceOptions options;
  options.DbPath = ":memory:";
  options.SeedPath = seed.string();
  auto service = std::make_unique<service::TLocalService>(options);
  service->Start();
  return service;
}

struct StoredLogin {
  CString Username;
  CString Password;
};

// The template is only read: the settings store writes nothing when it opens a file.
inline StoredLogin DemoLogin() {
  TSettings settings(nullptr, SettingsLocation{DemoFolder(), std::filesystem::temp_directory_path() / "zelqo-unused"});
  return {settings.Username(), settings.Password()};
}

}  // namespace zelqo::testing
