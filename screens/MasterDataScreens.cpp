// The master-data editors and the project properties dialog over the demo space: the class
// editor on its two pages (the class "Welder" current, its first property class chosen), the
// unit editor; the project properties dialog for a new project, for "New line design" (in
// scheduling) and for "Workshop extension" (released), the last two on their "Dates" page.
#include <functional>
#include <memory>

#include <QTabWidget>

#include "DemoSession.h"
#include "ScreenCatalog.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/project/TfrmProjectProps.h"
#include "app/windows/resourceclass/TfrmResourceClassEditor.h"
#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"
#include "grid/TTreeControl.h"
#include "framework/collections/ICloneable.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo::screens {

namespace {

constexpr int64_t WorkshopExtension = 100;
constexpr int64_t NewLineDesign = 300;
constexpr int DatesPage = 1;

// The window made in a demo session in the account's active space; the session ends when the
// window goes.
std::unique_ptr<QWidget> InDemoSpace(const std::function<QWidget*()>& make) {
  const DemoSession session;
  std::unique_ptr<QWidget> window(make());
  session.EndWith(window.get());
  return window;
}

// The class editor on a copy of the demo classes, as the master data module hands it over.
QWidget* ClassEditor(int page) {
  auto* editor = new TfrmResourceClassEditor();
  Ref<ICloneable> master = Query<ICloneable>(dmMaster()->Application()->get_ResourceClasses());
  editor->set_ResourceClassList(Query<IS95ResourceClassList>(master->Clone().ToInterface()));
  editor->PageControl1->setCurrentIndex(page);
  if (page == 1 && editor->PropertyClasses->get_DataList() && editor->PropertyClasses->get_DataList()->Count() > 0)
    editor->PropertyClasses->SelectCell(0, 0, false);
  return editor;
}

QWidget* UnitEditor() {
  auto* editor = new TfrmUnitOfMeasureEditor();
  editor->set_UnitOfMeasureList(dmMaster()->Application()->get_UnitOfMeasures());
  return editor;
}

// A project as the desktop's "Add" makes it: a local ID, in scheduling, 8 hours a day.
Ref<IProject> NewProject() {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(TdmMaster::NextObjectID()));
  project->set_Status(StatusCode(StatusCode::Scheduling));
  project->set_ScheduleEngine(ScheduleEngine(2));
  if (Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project))
    extended->set_HoursPerDay(CTimeSpan::Create(8, 0, 0));
  return project;
}

QWidget* ProjectProperties(const Ref<IProject>& project, int page) {
  auto* dialog = new TfrmProjectProps();
  dialog->set_Project(project);
  dialog->PageControl1->setCurrentIndex(page);
  return dialog;
}

QWidget* DemoProjectProperties(int64_t id) {
  Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(CObject(id));
  return ProjectProperties(module->Project(), DatesPage);
}

}  // namespace

static void AddMasterDataScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"resource-class-editor-general", [] { return InDemoSpace([] { return ClassEditor(0); }); }});
  screens.push_back(
      {"resource-class-editor-properties", [] { return InDemoSpace([] { return ClassEditor(1); }); }});
  screens.push_back({"unit-of-measure-editor", [] { return InDemoSpace(UnitEditor); }});
  screens.push_back(
      {"project-properties-new", [] { return InDemoSpace([] { return ProjectProperties(NewProject(), 0); }); }});
  screens.push_back({"project-properties-scheduling",
                     [] { return InDemoSpace([] { return DemoProjectProperties(NewLineDesign); }); }});
  screens.push_back({"project-properties-released",
                     [] { return InDemoSpace([] { return DemoProjectProperties(WorkshopExtension); }); }});
}

static const ScreenRegistration kMasterDataScreens(&AddMasterDataScreens);

}  // namespace zelqo::screens
