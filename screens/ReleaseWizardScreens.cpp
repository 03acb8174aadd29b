// The release wizard on the demo data's project in planning ("New line design"), beside the
// desktop's resource-load window that profiles the released "Workshop extension": after one
// recalculation, on each of its four pages. The clock stands on Friday 30 December 2039, so
// the proposed release falls on the first working day of 2040, where the released project
// runs too.
#include <memory>

#include <QStackedWidget>

#include "DemoSession.h"
#include "ScreenCatalog.h"
#include "app/windows/release/TfrmReleaseProject.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "framework/testing/FixedClock.h"

namespace zelqo::screens {

namespace {

// The demo's project in planning.
constexpr int64_t NewLineDesign = 300;

struct StandingClock {
  FixedClock Clock{CDateTime::Create(2039, 12, 30, 10, 0, 0, 0), CTimeSpan(int64_t{0})};
  ScopedClock Installed{Clock};
};

std::unique_ptr<QWidget> ReleaseWizard(int page) {
  auto clock = std::make_shared<StandingClock>();
  DemoSession session;
  // The desktop's window (mode 0) after one background run: the released projects' figures.
  Ref<TManualDispatcher> dispatcher = MakeRef<TManualDispatcher>();
  auto* desktop = new TfrmResourceLoadGraphs(nullptr, dispatcher);
  desktop->RunThread();
  desktop->Refresh(true);
  // The run's synchronised calls: prepare, the project-list notification, the results.
  for (size_t served = 0; served < 3;) served += dispatcher->WaitAndProcess();
  SetResourceLoadGraphs(desktop);

  auto* wizard = new TfrmReleaseProject(nullptr);
  wizard->SetDataModule(dmMaster()->DataModuleOf(CObject(NewLineDesign)));
  wizard->acNextExecute();
  wizard->btnRescheduleClick();
  while (wizard->PageControl1->currentIndex() < page) wizard->acNextExecute();
  while (wizard->PageControl1->currentIndex() > page) wizard->acBackExecute();
  session.EndWith(wizard, [desktop, clock] { delete desktop; });
  return std::unique_ptr<QWidget>(wizard);
}

}  // namespace

static void AddReleaseWizardScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"release-wizard-information", [] { return ReleaseWizard(0); }});
  screens.push_back({"release-wizard-pre-release", [] { return ReleaseWizard(1); }});
  screens.push_back({"release-wizard-resources", [] { return ReleaseWizard(2); }});
  screens.push_back({"release-wizard-confirm", [] { return ReleaseWizard(3); }});
}

static const ScreenRegistration kReleaseWizardScreens(&AddReleaseWizardScreens);

}  // namespace zelqo::screens
