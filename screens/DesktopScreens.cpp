// The desktop start page and the share dialogs over the demo service: the desktop with the
// project desktop of "Demo workshop", the desktop with the production desktop of "Demo
// production" (its area chosen), the share dialog with a space chosen, and the invite dialog
// for a space and for a project.
#include <QComboBox>
#include <functional>
#include <memory>

#include "DemoSession.h"
#include "ScreenCatalog.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/desktop/TfrmInviteUsers.h"
#include "app/windows/desktop/TfrmProductionDesktop.h"
#include "app/windows/desktop/TfrmShare.h"
#include "remote/RemoteData.h"

namespace zelqo::screens {

namespace {

constexpr int64_t DemoProduction = 11;
constexpr int64_t WorkshopExtension = 100;

// The window made in a demo session in the space given (the account's active one when 0); the
// session ends when the window goes.
std::unique_ptr<QWidget> InDemoSpace(int64_t spaceID, const std::function<QWidget*()>& make) {
  const DemoSession session(spaceID);
  std::unique_ptr<QWidget> window(make());
  session.EndWith(window.get());
  return window;
}

QWidget* NewDesktop() {
  DesktopOptions options;
  options.Sleep = [](int32_t) {};
  auto* desktop = new TfrmDesktop(nullptr, options);
  desktop->resize(1100, 560);
  return desktop;
}

QWidget* NewProductionDesktop() {
  auto* desktop = static_cast<TfrmDesktop*>(NewDesktop());
  if (auto* page = dynamic_cast<TfrmProductionDesktop*>(desktop->ActivePage())) {
    page->cbProductionAreas->setCurrentIndex(0);
    page->cbFilterOrders->setCurrentIndex(1);
  }
  return desktop;
}

QWidget* NewShareDialog() {
  auto* share = new TfrmShare(nullptr);
  share->cbSelectionChange(share->cbSelection->findText(QStringLiteral("Demo workshop")));
  return share;
}

QWidget* NewInviteDialog(bool forSpace) {
  auto* invite = new TfrmInviteUsers(nullptr);
  if (forSpace) {
    invite->set_InviteFor(RemoteData()->GetSpaces()->get_Item(0));
  } else if (Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(CObject(WorkshopExtension))) {
    invite->set_InviteFor(CObject(module->Project()));
  }
  return invite;
}

}  // namespace

static void AddDesktopScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"desktop-project", [] { return InDemoSpace(0, NewDesktop); }});
  screens.push_back({"desktop-production", [] { return InDemoSpace(DemoProduction, NewProductionDesktop); }});
  screens.push_back({"share-dialog", [] { return InDemoSpace(0, NewShareDialog); }});
  screens.push_back({"invite-space", [] { return InDemoSpace(0, [] { return NewInviteDialog(true); }); }});
  screens.push_back({"invite-project", [] { return InDemoSpace(0, [] { return NewInviteDialog(false); }); }});
}

static const ScreenRegistration kDesktopScreens(&AddDesktopScreens);

}  // namespace zelqo::screens
