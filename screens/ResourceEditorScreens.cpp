// The resource editor on the demo space, one picture per page with "Ann" current, and the
// add-calendar dialog over the demo calendars.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "DemoSession.h"
#include "ScreenCatalog.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/calendar/TfrmAddCalendar.h"
#include "app/windows/resource/TfrmResourceEditor.h"
#include "framework/collections/ICloneable.h"
#include "grid/TTreeControl.h"

namespace zelqo::screens {

namespace {

// The resource editor on a copy of the demo resources with "Ann" current, on one page.
std::unique_ptr<QWidget> ResourceEditorPage(int page) {
  const DemoSession session;
  auto editor = std::make_unique<TfrmResourceEditor>();
  session.EndWith(editor.get());
  Ref<IS95Application> application = dmMaster()->Application();
  editor->set_ResourceClassList(application->get_ResourceClasses());
  editor->set_ResourceList(Query<IResourceList>(Query<ICloneable>(application->get_Resources())->Clone().ToInterface()));
  editor->Resources->set_Current(0);
  editor->ResourcePages->setCurrentIndex(page);
  return editor;
}

std::unique_ptr<QWidget> AddCalendar() {
  const DemoSession session;
  auto dialog = std::make_unique<TfrmAddCalendar>();
  session.EndWith(dialog.get());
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
