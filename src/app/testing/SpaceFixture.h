// The local service started in-process from src/app/testing/seed.xml, the service client
// logged in as its owner and installed as RemoteData(), splash lines and prompts recorded,
// and a master data module installed as dmMaster(). The session starts in the space "Works". Each test ends the module, the client
// and the service.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/modules/TdmMaster.h"
#include "app/testing/AppSeed.h"
#include "framework/testing/BuildPaths.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "remote/testing/RecordingPrompt.h"
#include "remote/testing/RecordingSplashLog.h"
#include "service/core/LocalService.h"
#include "service/testing/SeedAccounts.h"

namespace zelqo::testing {

class SpaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    service::ServiceOptions options;
    options.DbPath = ":memory:";
    options.SeedPath = SeedFile;
    Service = std::make_unique<service::TLocalService>(options);
    Service->KeepRequests(true);
    Service->Start();
    Remote = MakeRef<TRemoteData>(std::vector<std::string>{"zarn", "/service-url", Service->Url()}, Dispatcher);
    SetRemoteData(Remote);
    ASSERT_TRUE(Remote->Login(CString(service::testing::OwnerEmail), CString(service::testing::OwnerDigest), false));
    Remote->SwitchSpace(appseed::WorksSpaceId);
    Master = MakeRef<TdmMaster>();
    SetDmMaster(Master);
  }
  void TearDown() override {
    Master->DataModuleDestroy();
    Master = nullptr;
    SetDmMaster(nullptr);
    Remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    Remote = nullptr;
    Service->Stop();
  }

  // Pushed events would take failures meant for the calls under test.
  void StopEventPolls() { Remote->ServerUpdates.set_Active(false); }
  size_t Requests(const std::string& operation) const {
    size_t n = 0;
    for (const auto& entry : Service->RequestLog()) n += entry.Operation == operation ? 1 : 0;
    return n;
  }

  // Fixtures of other data set it in their constructor.
  const char* SeedFile = build_paths::AppSeed;
  RecordingSplashLogScope Splash;
  RecordingPromptScope Prompt;
  std::unique_ptr<service::TLocalService> Service;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  Ref<TRemoteData> Remote;
  Ref<TdmMaster> Master;
};

}  // namespace zelqo::testing
