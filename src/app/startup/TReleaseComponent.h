// TReleaseComponent: a component that runs an action when it is freed, so the application
// object can own what is no component (the service client, the master data module) and
// release it in its turn.
//
//   new TReleaseComponent(&application, [client] { client->DataModuleDestroy(); SetRemoteData(nullptr); });
#pragma once

#include <functional>
#include <utility>

#include "platform/TComponent.h"

namespace zelqo {

class TReleaseComponent : public platform::TComponent {
 public:
  TReleaseComponent(platform::TComponent* owner, std::function<void()> release)
      : platform::TComponent(owner), Release_(std::move(release)) {}
  ~TReleaseComponent() override {
    if (Release_) Release_();
  }

 private:
  std::function<void()> Release_;
};

}  // namespace zelqo
