// The resource editor on the demo space, one picture per page with "Ann" current, and the
// add-calendar dialog over the demo calendars.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "ScreenCatalog.h"
#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "app/windows/calendar/TfrmAddCalendar.h"
#include "app/windows/resource/TfrmResourceEditor.h"
#include "framework/collections/ICloneable.h"
#include "grid/TTreeControl.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"

namespace zelqo::screens {

namespace {

// Loads the demo space into a master data module; the service and the modules live as long
// as window.
void LoadDemoSpaceFor(QWidget& window) {
  std::shared_ptr<service::TLocalService> service = testing::StartDemoService();
  Ref<TRemoteData> remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", service->Url()},
                                                 MakeRef<TManualDispatcher>());
  SetRemoteData(remote);
  const testing::StoredLogin login = testing::DemoLogin();
  remote->Login(login.Username, login.Password, false);
  remote->ServerUpdates.set_Active(false);
  Ref<TdmMaster> master = MakeRef<TdmMaster>();
  SetDmMaster(master);
  master->LoadData();
  QObject::connect(&window, &QObject::destroyed, [service, remote, master] {
    master->DataModuleDestroy();
    SetDmMaster(nullptr);
    remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    service->Stop();
  });
}

// The resource editor on a copy of the demo resources with "Ann" current, on one page.
std::unique_ptr<QWidget> ResourceEditorPage(int page) {
  auto editor = std::make_unique<TfrmResourceEditor>();
  LoadDemoSpaceFor(*editor);
  Ref<IS95Application> application = dmMaster()->Application();
  editor->set_ResourceClassList(application->get_ResourceClasses());
  editor->set_ResourceList(Query<IResourceList>(Query<ICloneable>(application->get_Resources())->Clone().ToInterface()));
  editor->Resources->set_Current(0);
  editor->ResourcePages->setCurrentIndex(page);
  return editor;
}

std::unique_ptr<QWidget> AddCalendar() {
  auto dialog = std::make_unique<TfrmAddCalendar>();
  LoadDemoSpaceFor(*dialog);
  dialog->set_Calendars(dmMaster()->Application()->get_Calendars());
  dialog->cbParent->setCurrentIndex(1);
  dialog->edName->setText(QStringLiteral("Night shift"));
  return dialog;
}

}  // namespace

static void AddResourceEditorScreens(std::vector<ScreenEntry>& screens) {
  const char* pages[] = {"properties", "user", "classes", "property-values"};
  for (int page = 0; page < 4; ++page)
    screens.push_back({std::string("resource-editor-") + pages[page], [page] { return ResourceEditorPage(page); }});
  screens.push_back({"add-calendar", [] { return AddCalendar(); }});
}

static const ScreenRegistration kResourceEditorScreens(&AddResourceEditorScreens);

}  // namespace zelqo::screens
