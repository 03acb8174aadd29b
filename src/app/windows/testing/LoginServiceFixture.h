// The desktop windows' tests against the real local service: the service started in-process
// from the login seed (the account "demo@zelqo.example" with the password "Secret123"), a
// service client pointed at it as the process's RemoteData, a recording prompt and splash log,
// and a settings store in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/testing/BuildPaths.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/RecordingPrompt.h"
#include "remote/testing/RecordingSplashLog.h"
#include "remote/testing/SettingsFolders.h"
#include "service/core/LocalService.h"

namespace zelqo::testing {

inline constexpr const char16_t* DemoEmail = u"demo@zelqo.example";
// The digest of "Secret123", the account's password in the login seed.
inline constexpr const char16_t* DemoDigest = u"5c90b96a75d4f9d5a1cfaa6f532afdc8";

class LoginServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    service::ServiceOptions options;
    options.DbPath = ":memory:";
    options.SeedPath = build_paths::LoginSeed;
    Service = std::make_unique<service::TLocalService>(options);
    Service->KeepRequests(true);
    Service->Start();
    Remote = MakeRef<TRemoteData>(std::vector<std::string>{"zarn", "/service-url", Service->Url()}, Dispatcher);
    SetRemoteData(Remote);
    Settings = std::make_unique<TSettings>(nullptr, Folders.Location());
  }
  void TearDown() override {
    Settings.reset();
    Remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    Remote = nullptr;
    Service->Stop();
  }

  size_t Requests(const std::string& operation) const {
    size_t n = 0;
    for (const auto& entry : Service->RequestLog()) n += entry.Operation == operation ? 1 : 0;
    return n;
  }
  std::string SettingsFileText() const { return SettingsFolders::Read(Folders.Config / "Zarn.xml"); }

  SettingsFolders Folders;
  RecordingPromptScope Prompt;
  RecordingSplashLogScope Splash;
  std::unique_ptr<service::TLocalService> Service;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  Ref<TRemoteData> Remote;
  std::unique_ptr<TSettings> Settings;
};

}  // namespace zelqo::testing
