/*
 * Opens one fixed project in a dock host during a demo session and ties the session's end to the
 * window it returns.
 */
#include "WorkshopExtensionWindow.h"

#include "DemoSession.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/project/OpenProjectWindow.h"
#include "app/windows/project/TfrmDockHost.h"

namespace zelqo::screens {

namespace {

constexpr int64_t WorkshopExtension = 100;

}  // namespace

std::unique_ptr<QWidget> WorkshopExtensionWindow() {
  const DemoSession session;
  std::unique_ptr<QWidget> host(OpenProjectWindow(CObject(WorkshopExtension)));
  // The caller's unique_ptr owns the window, so closing must not delete it too.
  host->setAttribute(Qt::WA_DeleteOnClose, false);
  host->resize(1100, 420);
  session.EndWith(host.get());
  return host;
}

}  // namespace zelqo::screens
