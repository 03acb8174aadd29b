// The windows' tests on the demo data: the local service started in-process from a seed
// (demo/seed.xml unless the fixture names another), a service client logged in with the
// demo login as the process's RemoteData with server pushes off, and a master data module
// installed as dmMaster() that has loaded the space. Each test ends the module, the client
// and the service.
//
//   class ResourceFixture : public testing::DemoSpaceFixture { ... };
//   class ResourceLoadFixture : public testing::DemoSpaceFixture {
//     ResourceLoadFixture() : DemoSpaceFixture(ModesSeed()) {}
//   };
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"

namespace zelqo::testing {

class DemoSpaceFixture : public ::testing::Test {
 protected:
  explicit DemoSpaceFixture(std::filesystem::path seed = DemoFolder() / "seed.xml") : Seed_(std::move(seed)) {}

  void SetUp() override {
    Service = StartDemoService(Seed_);
    Remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", Service->Url()},
                                  MakeRef<TManualDispatcher>());
    SetRemoteData(Remote);
    const StoredLogin login = DemoLogin();
    ASSERT_TRUE(Remote->Login(login.Username, login.Password, false));
    Remote->ServerUpdates.set_Active(false);
    Master = MakeRef<TdmMaster>();
    SetDmMaster(Master);
    Master->LoadData();
  }
  void TearDown() override {
    if (Master) Master->DataModuleDestroy();
    Master = nullptr;
    SetDmMaster(nullptr);
    Remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    Remote = nullptr;
    Service->Stop();
  }

  std::unique_ptr<service::TLocalService> Service;
  Ref<TRemoteData> Remote;
  Ref<TdmMaster> Master;

 private:
  std::filesystem::path Seed_;
};

}  // namespace zelqo::testing
