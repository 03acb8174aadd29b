// ServerEventHoldScope: keeps the service client's pushed events back for one scope, so a
// push never merges into tasks or master data that a load, save, reschedule or merge of the
// application is walking (the progress display pumps the event queue meanwhile). The event
// receiver keeps the pushes and delivers them in arrival order once the last hold ends.
//
//   ServerEventHoldScope hold;      // at the top of a save
//
// Holds nest. A client without the hold (a test's fake) holds nothing. GUI thread.
#pragma once

#include "remote/DataAccess.h"
#include "remote/RemoteData.h"

namespace zelqo {

class ServerEventHoldScope {
 public:
  ServerEventHoldScope() : Hold_(Query<IServerEventHold>(RemoteData())) {
    if (Hold_) Hold_->BeginHold();
  }
  ~ServerEventHoldScope() {
    if (Hold_) Hold_->EndHold();
  }
  ServerEventHoldScope(const ServerEventHoldScope&) = delete;
  ServerEventHoldScope& operator=(const ServerEventHoldScope&) = delete;

 private:
  Ref<IServerEventHold> Hold_;
};

}  // namespace zelqo
