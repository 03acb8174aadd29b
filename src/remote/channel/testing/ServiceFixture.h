// A local service started in-process on a free port from service/testing/seed.xml, and a
// client of it: one message, one HTTP channel and the two remote-service components, as the
// service client holds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/testing/BuildPaths.h"
#include "remote/channel/ClientID.h"
#include "remote/channel/TROHttpChannel.h"
#include "remote/contract/ServiceInterfaces.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/TRORemoteService.h"
#include "service/core/LocalService.h"
#include "service/testing/SeedAccounts.h"

namespace zelqo::testing {

namespace seed = service::testing;

struct ServiceClient {
  explicit ServiceClient(const std::string& url) {
    message.SetClientID(NewClientID());
    channel.TargetUrl = url;
    for (auto* component : {&zelqoService, &loginService, &managerService}) {
      component->Message = &message;
      component->Channel = &channel;
    }
    zelqoService.ServiceName = contract::ZelqoServiceName;
    loginService.ServiceName = contract::LoginServiceName;
    managerService.ServiceName = contract::ServiceManagerName;
  }
  Ref<contract::IZelqoService> Zelqo() { return zelqoService.GetService<contract::IZelqoService>(); }
  Ref<contract::ILoginService> LoginService() { return loginService.GetService<contract::ILoginService>(); }
  Ref<contract::User> Login(const char16_t* email, const char16_t* digest, bool isNew = false) {
    return LoginService()->Login(CString(email), CString(digest), isNew);
  }
  Ref<contract::User> LoginAsOwner() { return Login(seed::OwnerEmail, seed::OwnerDigest); }

  TROBinMessage message;
  TROHttpChannel channel;
  TRORemoteService zelqoService, loginService, managerService;
};

class ServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    service::ServiceOptions options;
    options.DbPath = ":memory:";
    options.SeedPath = build_paths::ServiceSeed;
    Configure(options);
    Service = std::make_unique<service::TLocalService>(options);
    Service->KeepRequests(true);
    Service->Start();
    Client = std::make_unique<ServiceClient>(Service->Url());
  }
  void TearDown() override {
    Client.reset();
    Service->Stop();
  }
  // Settings of the service beyond the in-memory store and the seed.
  virtual void Configure(service::ServiceOptions&) {}

  std::unique_ptr<service::TLocalService> Service;
  std::unique_ptr<ServiceClient> Client;
};

}  // namespace zelqo::testing
