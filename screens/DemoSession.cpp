/*
 * Builds a demo session in layers and takes it down in reverse. The service starts first, the
 * remote client logs in to its address, and the master module loads last, after the global remote
 * data is set and the space chosen. The constructor only builds; without EndWith the globals stay
 * set.
 */
#include "DemoSession.h"

#include <string>
#include <utility>
#include <vector>

#include "app/testing/DemoService.h"
#include "remote/DataAccess.h"

namespace zelqo::screens {

DemoSession::DemoSession(int64_t spaceID) : Service_(testing::StartDemoService()) {
  Remote_ = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", Service_->Url()},
                                 MakeRef<TManualDispatcher>());
  SetRemoteData(Remote_);
  const testing::StoredLogin login = testing::DemoLogin();
  Remote_->Login(login.Username, login.Password, false);
  Remote_->ServerUpdates.set_Active(false);
  if (spaceID != 0) Remote_->SwitchSpace(spaceID);
  Master_ = MakeRef<TdmMaster>();
  SetDmMaster(Master_);
  Master_->LoadData();
}

void DemoSession::EndWith(QObject* window, std::function<void()> before) const {
  // The handler holds its own references, so the DemoSession may go first. By then the window's
  // derived destructor has run, so before must not use it.
  QObject::connect(window, &QObject::destroyed,
                   [before = std::move(before), service = Service_, remote = Remote_, master = Master_] {
                     if (before) before();
                     master->DataModuleDestroy();
                     SetDmMaster(nullptr);
                     remote->DataModuleDestroy();
                     SetRemoteData(nullptr);
                     service->Stop();
                   });
}

}  // namespace zelqo::screens
