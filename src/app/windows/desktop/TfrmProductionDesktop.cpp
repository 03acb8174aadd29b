#include "app/windows/desktop/TfrmProductionDesktop.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/modules/DisplayNames.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/desktop/ListColumns.h"
#include "app/windows/desktop/ProjectTexts.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/internal/ReadOnlyGrid.h"
#include "app/windows/internal/TBandRows.h"
#include "app/windows/main/TImageList.h"
#include "app/windows/project/OpenProjectWindow.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "data/DataModelEventArgs.h"
#include "data/TDataModelView.h"
#include "data/TDataModelViewComponent.h"
#include "drawing/internal/QtText.h"
#include "grid/TTreeControl.h"
#include "grid/TreeEventArgs.h"
#include "grid/column/TTreeColumn.h"
#include "platform/TComponent.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

using internal::ToQString;

// The task of a data-model view's row item; none for anything else.
Ref<ITask> TaskOfItem(const CObject& item) {
  if (item.IsNull()) return nullptr;
  if (Ref<IDataRowView> rowView = Query<IDataRowView>(item.ToInterface()))
    return Query<ITask>(rowView->get_Row()->get_Data().ToInterface());
  return Query<ITask>(item.ToInterface());
}

// A band of the cool bar: its caption and its control.
QWidget* NewBand(QWidget* parent, const char* caption, QWidget* control) {
  auto* band = new QWidget(parent);
  auto* layout = new QHBoxLayout(band);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel(QString::fromUtf8(caption), band));
  control->setParent(band);
  layout->addWidget(control, 1);
  return band;
}

}  // namespace

TfrmProductionDesktop::TfrmProductionDesktop(QWidget* owner)
    : TAppForm(owner, Qt::Widget), Components_(std::make_unique<platform::TComponent>(nullptr)) {
  setWindowFlags(Qt::Widget);
  setObjectName(QStringLiteral("ProductionDesktop"));
  setWindowTitle(QStringLiteral("Desktop"));
  internal::UseWhiteBackground(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateBands();
  CreateOrders();

  // FormCreate.
  StatusCodeFilter_ = StatusCode(ReleasedFilter);
  ProjectSummaryListChanged(nullptr, EventArgs::Empty());
  if (Ref<TdmMaster> master = dmMaster()) {
    ProjectListEvent_ = master->ProjectSummaryListChanged();
    ProjectListEvent_->Add(EventHandlerProc::Of<&TfrmProductionDesktop::ProjectSummaryListChanged>(this));
  }
  ActionList1Update();
}

TfrmProductionDesktop::~TfrmProductionDesktop() {
  if (ProjectListEvent_)
    ProjectListEvent_->Remove(EventHandlerProc::Of<&TfrmProductionDesktop::ProjectSummaryListChanged>(this));
  // FormDestroy.
  if (ActiveProjectDataModule_) {
    Ref<TGanttDataModule> module = std::move(ActiveProjectDataModule_);
    module->Unload();
  }
  ProductionOrders->set_DataModelView(nullptr);
}

void TfrmProductionDesktop::CreateBands() {
  auto* coolBar = new QWidget(this);
  coolBar->setObjectName(QStringLiteral("CoolBar1"));
  // Beside the docked load pane the bar is narrower than its three bands: they wrap, as a
  // cool bar's bands do, instead of hiding the actions behind the tool bar's overflow.
  auto* bands = new internal::TBandRows(coolBar, 8);

  cbProductionAreas = new QComboBox(coolBar);
  cbProductionAreas->setObjectName(QStringLiteral("cbProductionAreas"));
  QWidget* area = NewBand(coolBar, "Area", cbProductionAreas);
  area->setFixedWidth(240);
  bands->addWidget(area);

  const TImageList images(u"Images_24x24", QSize(24, 24));
  const auto action = [&](QAction*& field, const char* name, const char* caption, const char* hint, int image) {
    field = new QAction(images.Icon(image), QString::fromUtf8(caption), this);
    field->setObjectName(QString::fromUtf8(name));
    if (hint) field->setToolTip(QString::fromUtf8(hint));
  };
  action(acOpenProject, "acOpenProject", "Open", "Open project", 0);
  action(acAdd, "ToolButton2", "Add", nullptr, 1);
  action(acDeleteProject, "acDeleteProject", "Delete", nullptr, 2);
  action(acProjectProperties, "acProjectProperties", "Properties", nullptr, 4);
  action(acRelease, "acRelease", "Release", nullptr, 6);
  action(acUpdate, "acUpdate", "Update", nullptr, 3);
  // Without a handler.
  for (QAction* a : {acAdd, acDeleteProject, acProjectProperties, acRelease}) a->setEnabled(false);
  connect(acOpenProject, &QAction::triggered, this, [this] { acOpenProjectExecute(); });
  ToolBar1 = new QToolBar(coolBar);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(24, 24));
  // Captions under the images keep the six buttons narrow.
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (QAction* a : {acOpenProject, acAdd, acDeleteProject, acProjectProperties, acRelease, acUpdate})
    ToolBar1->addAction(a);
  bands->addWidget(NewBand(coolBar, "Actions", ToolBar1));

  cbFilterOrders = new QComboBox(coolBar);
  cbFilterOrders->setObjectName(QStringLiteral("cbFilterOrders"));
  cbFilterOrders->addItems({QStringLiteral("Released"), QStringLiteral("All"), QStringLiteral("<other>")});
  cbFilterOrders->setCurrentIndex(0);
  cbFilterOrders->setEnabled(false);
  bands->addWidget(NewBand(coolBar, "Show", cbFilterOrders));
  layout()->addWidget(coolBar);

  connect(cbProductionAreas, &QComboBox::currentIndexChanged, this, [this] { cbProductionAreasChange(); });
  connect(cbFilterOrders, &QComboBox::currentIndexChanged, this, [this] { cbFilterOrdersChange(); });
}

void TfrmProductionDesktop::CreateOrders() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  ProductionOrders = internal::NewReadOnlyGrid(nullptr, "ProductionOrders");
  PageControl1->addTab(ProductionOrders, QStringLiteral("Production orders"));
  internal::AddListColumn(ProductionOrders, u"ID", u"ID", internal::ColumnAlign::Right);
  internal::AddListColumn(ProductionOrders, u"Description", u"Description");
  internal::AddListColumn(ProductionOrders, u"Status", u"Status");
  internal::AddListColumn(ProductionOrders, u"Start date", u"Start");
  internal::AddListColumn(ProductionOrders, u"Stop date", u"Stop");
  ProductionOrders->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmProductionDesktop::ProductionOrdersCellFormatting>(this));
  ProductionOrdersView = new TDataModelViewComponent(Components_.get());
  ProductionOrdersView->SetFilterRecord(
      FilterEventHandlerProc::Of<&TfrmProductionDesktop::ProductionOrdersViewFilterRecord>(this));
  layout()->addWidget(PageControl1);
}

void TfrmProductionDesktop::ProjectSummaryListChanged(TObject*, EventArgs*) {
  // An empty box until opened hid the areas: the chosen one stays, else the first is chosen.
  const Ref<IProject> chosen = ActiveProjectDataModule_ ? ActiveProjectDataModule_->Project() : nullptr;
  int kept = -1;
  {
    const QSignalBlocker quiet(cbProductionAreas);
    cbProductionAreas->clear();
    Ref<TdmMaster> master = dmMaster();
    if (!master) return;
    Ref<ObservableCollection> projects = master->Projects();
    for (int32_t i = 0; i < projects->Count(); ++i) {
      Ref<IProject> project = Query<IProject>(projects->get_Item(i).ToInterface());
      if (chosen && chosen->get_ID() == project->get_ID()) kept = cbProductionAreas->count();
      cbProductionAreas->addItem(ToQString(project->get_Description()), i);
    }
    cbProductionAreas->setCurrentIndex(kept);
  }
  if (kept < 0 && cbProductionAreas->count() > 0) cbProductionAreas->setCurrentIndex(0);
  ActionList1Update();
}

Ref<IProject> TfrmProductionDesktop::ChosenProject() {
  if (cbProductionAreas->currentIndex() < 0) return nullptr;
  Ref<ObservableCollection> projects = dmMaster()->Projects();
  const int32_t index = cbProductionAreas->currentData().toInt();
  if (index < 0 || index >= projects->Count()) return nullptr;
  return Query<IProject>(projects->get_Item(index).ToInterface());
}

void TfrmProductionDesktop::ActionList1Update() {
  acOpenProject->setEnabled(cbProductionAreas->currentIndex() != -1);
  acUpdate->setEnabled(static_cast<bool>(ActiveProjectDataModule_));
}

void TfrmProductionDesktop::acOpenProjectExecute() {
  if (Ref<IProject> project = ChosenProject()) OpenProjectWindow(project->get_ID());
}

void TfrmProductionDesktop::cbProductionAreasChange() {
  if (ActiveProjectDataModule_) {
    Ref<TGanttDataModule> module = std::move(ActiveProjectDataModule_);
    module->Unload();
  }
  Ref<IProject> project = ChosenProject();
  if (project) {
    Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(project->get_ID());
    module->Load();
    ActiveProjectDataModule_ = module;
    ProductionOrdersView->SetModel(module->ProjectDataModel->DataModel());
    ProductionOrdersView->View()->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
    ProductionOrders->set_DataModelView(ProductionOrdersView->View());
    cbFilterOrders->setEnabled(true);
    if (IResourceLoadWindow* load = ResourceLoadGraphs()) {
      load->SetOperationMode(OperationMode(1));
      load->SetProject(module->Project());
      load->Refresh(false);
    }
  }
  ActionList1Update();
}

void TfrmProductionDesktop::cbFilterOrdersChange() {
  StatusCodeFilter_ = StatusCode(cbFilterOrders->currentIndex() == 0 ? ReleasedFilter : AllFilter);
  if (ProductionOrdersView->View()) ProductionOrdersView->View()->Fill();
}

void TfrmProductionDesktop::ProductionOrdersViewFilterRecord(TObject*, FilterEventArgs* e) {
  Ref<ITask> task = Query<ITask>(e->get_Item()->get_Data().ToInterface());
  e->set_Accepted(task && (task->get_ScheduleStatus() & StatusCodeFilter_).Value != 0);
}

void TfrmProductionDesktop::ProductionOrdersCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  if (!CString::Equals(e->get_Cell()->get_Column()->get_PropertyName(), CString(u"Status"))) return;
  Ref<ITask> task = TaskOfItem(e->get_DataItem());
  if (!task) return;
  e->set_Value(CObject(ProjectStatusText(task->get_ScheduleStatus().Box())));
  e->set_FormattingApplied(true);
}

}  // namespace zelqo
