// The service client against the real local service, started in-process on a free port with
// its test seed: a TRemoteData pointed at it, a recording prompt and a manual dispatcher for
// pushed events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote/channel/testing/ServiceFixture.h"
#include "remote/client/TRemoteData.h"
#include "remote/testing/RecordingPrompt.h"

namespace zelqo::testing {

class RemoteClientFixture : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Remote = NewClient(Service->Url());
  }
  void TearDown() override {
    Remote->DataModuleDestroy();
    Remote = nullptr;
    ServiceFixture::TearDown();
  }

  Ref<TRemoteData> NewClient(const std::string& url) {
    return MakeRef<TRemoteData>(std::vector<std::string>{"zarn", "/service-url", url}, Dispatcher);
  }
  bool LoginAsOwner() { return Remote->Login(CString(seed::OwnerEmail), CString(seed::OwnerDigest), false); }
  // The receiver's polls would take failures meant for the calls under test.
  bool LoginWithoutEvents() {
    const bool loggedIn = LoginAsOwner();
    Remote->ServerUpdates.set_Active(false);
    return loggedIn;
  }
  size_t Requests(const std::string& operation) const {
    size_t n = 0;
    for (const auto& entry : Service->RequestLog()) n += entry.Operation == operation ? 1 : 0;
    return n;
  }

  RecordingPromptScope Prompt;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  Ref<TRemoteData> Remote;
};

// The list's item as an interface of the given kind.
template <class I>
Ref<I> ItemAs(const Ref<IList>& list, int32_t index) {
  return Query<I>(list->get_Item(index).ToInterface());
}

}  // namespace zelqo::testing
