// A logged-in session on a new demo service with the space's master data module loaded, for
// the screens that show windows over the demo data. The session ends (modules released,
// client ended, service stopped) when the window given to EndWith goes.
//
//   DemoSession session;                       // the account's active space
//   auto* window = new TfrmShare(nullptr);
//   session.EndWith(window);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>

#include "app/modules/TdmMaster.h"
#include "remote/client/TRemoteData.h"
#include "service/core/LocalService.h"

namespace zelqo::screens {

class DemoSession {
 public:
  // Logs in with the demo login, switches to spaceID unless it is 0 and loads the space.
  explicit DemoSession(int64_t spaceID = 0);

  // When window is destroyed: first before (when given), then the session ends.
  void EndWith(QObject* window, std::function<void()> before = {}) const;

 private:
  std::shared_ptr<service::TLocalService> Service_;
  Ref<TRemoteData> Remote_;
  Ref<TdmMaster> Master_;
};

}  // namespace zelqo::screens
