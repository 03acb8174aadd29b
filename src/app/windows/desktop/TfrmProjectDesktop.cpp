#include "app/windows/desktop/TfrmProjectDesktop.h"

#include <QAction>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/modules/TdmMaster.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/desktop/DialogHeader.h"
#include "app/windows/desktop/ListColumns.h"
#include "app/windows/desktop/ProjectTexts.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/internal/ReadOnlyGrid.h"
#include "app/windows/main/TImageList.h"
#include "app/windows/project/OpenProjectWindow.h"
#include "forms/KeyCodes.h"
#include "forms/UnhandledException.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "forms/services/MessageBox.h"
#include "grid/TTreeControl.h"
#include "grid/TreeEventArgs.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {

namespace {

// How often the actions follow the load window's validity, which its thread changes.
constexpr int UpdateInterval = 500;

bool CaptionIs(CellFormattingEventArgs* e, const char16_t* caption) {
  return CString::Equals(e->get_Cell()->get_Column()->get_Caption(), CString(caption));
}

}  // namespace

TfrmProjectDesktop::TfrmProjectDesktop(QWidget* owner) : TAppForm(owner, Qt::Widget) {
  setWindowFlags(Qt::Widget);
  setObjectName(QStringLiteral("ProjectDesktop"));
  setWindowTitle(QStringLiteral("Desktop"));
  internal::UseWhiteBackground(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const DialogHeader header =
      NewDialogHeader(this, "HeaderImage2", {"Label1", "Active projects", SegoeFontPixels(15)},
                      {"Label2", "This page contains a list of projects accessible to you", SegoeFontPixels(11)});
  layout->addWidget(header.Image);
  CreateActions();
  layout->addWidget(ToolBar1);
  CreateTree();
  layout->addWidget(ProjectTreeControl, 1);

  // FormCreate.
  ProjectSummaryListChanged(nullptr, EventArgs::Empty());
  if (Ref<TdmMaster> master = dmMaster()) {
    ProjectListEvent_ = master->ProjectSummaryListChanged();
    ProjectListEvent_->Add(EventHandlerProc::Of<&TfrmProjectDesktop::ProjectSummaryListChanged>(this));
  }
  LoadHeaderImages(this);
  ActionList1Update();
  UpdateTimer_ = new QTimer(this);
  connect(UpdateTimer_, &QTimer::timeout, this, [this] { ActionList1Update(); });
  UpdateTimer_->start(UpdateInterval);
}

TfrmProjectDesktop::~TfrmProjectDesktop() {
  if (ProjectListEvent_)
    ProjectListEvent_->Remove(EventHandlerProc::Of<&TfrmProjectDesktop::ProjectSummaryListChanged>(this));
}

void TfrmProjectDesktop::CreateActions() {
  const TImageList images(u"Images_24x24", QSize(24, 24));
  const TImageList disabled(u"Images_24x24_Disabled", QSize(24, 24));
  const auto action = [&](QAction*& field, const char* name, const char* caption, const char* hint,
                          const char* longHint, int image, void (TfrmProjectDesktop::*execute)()) {
    QIcon icon = images.Icon(image);
    icon.addPixmap(QPixmap::fromImage(disabled.Image(image)), QIcon::Disabled);
    field = new QAction(icon, QString::fromUtf8(caption), this);
    field->setObjectName(QString::fromUtf8(name));
    if (hint) field->setToolTip(QString::fromUtf8(hint));
    if (longHint) field->setStatusTip(QString::fromUtf8(longHint));
    connect(field, &QAction::triggered, this, [this, execute] {
      // What a command raises (the service out of reach) goes to the program's handler here,
      // as the controls' do, instead of unwinding through Qt's event delivery.
      try {
        (this->*execute)();
      } catch (...) {
        HandleUnhandledException(std::current_exception());
      }
      ActionList1Update();
    });
  };
  action(acOpenProject, "acOpenProject", "Open", "Open project", "Open project", 0,
         &TfrmProjectDesktop::acOpenProjectExecute);
  action(acAddProject, "acAddProject", "Add", "Add project", "Add project", 1, &TfrmProjectDesktop::acAddProjectExecute);
  action(acDeleteProject, "acDeleteProject", "Delete", "Delete project", "Delete project", 2,
         &TfrmProjectDesktop::acDeleteProjectExecute);
  // A short and a long hint.
  action(acProjectProperties, "acProjectProperties", "Properties", "Properties", "Opens project properties dialog", 4,
         &TfrmProjectDesktop::acProjectPropertiesExecute);
  action(acRelease, "acRelease", "Release", nullptr, nullptr, 6, &TfrmProjectDesktop::acReleaseExecute);

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(24, 24));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolBar1->setStyleSheet(QStringLiteral("QToolButton { min-width: 56px; min-height: 44px; }"));
  for (QAction* a : {acOpenProject, acAddProject, acDeleteProject, acProjectProperties, acRelease}) ToolBar1->addAction(a);
}

void TfrmProjectDesktop::CreateTree() {
  ProjectTreeControl = internal::NewReadOnlyGrid(this, "ProjectTreeControl");
  ProjectTreeControl->set_AlwaysShowFocus(false);
  ProjectTreeControl->setWhatsThis(QStringLiteral("ProjectDesktop-ProjectTreeControl"));
  using internal::AddListColumn;
  using internal::ColumnAlign;
  AddListColumn(ProjectTreeControl, u"ID", u"ID", ColumnAlign::Right);
  AddListColumn(ProjectTreeControl, u"Description", u"Description");
  AddListColumn(ProjectTreeControl, u"Status", u"Status");
  AddListColumn(ProjectTreeControl, u"Calculated finish", nullptr, ColumnAlign::Right)->set_Format(CString(u"d"));
  AddListColumn(ProjectTreeControl, u"Performance", nullptr);
  ProjectTreeControl->set_CellChanged(CellChangedEvent::Of<&TfrmProjectDesktop::ProjectTreeControlCellChanged>(this));
  ProjectTreeControl->set_KeyDown(KeyEventHandler::Of<&TfrmProjectDesktop::ProjectTreeControlKeyDown>(this));
  ProjectTreeControl->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmProjectDesktop::ProjectTreeControlCellFormatting>(this));
}

void TfrmProjectDesktop::ProjectSummaryListChanged(TObject*, EventArgs*) {
  Ref<TdmMaster> master = dmMaster();
  ProjectTreeControl->set_DataList(master ? Ref<IList>(master->Projects()) : nullptr);
}

Ref<IProject> TfrmProjectDesktop::SelectedProject() {
  const CObject item = ProjectTreeControl->get_DataItem();
  return item.IsNull() ? nullptr : Query<IProject>(item.ToInterface());
}

int32_t TfrmProjectDesktop::RowCount() {
  ProjectTreeControl->Initialize();
  Ref<ITreeRowList> view = ProjectTreeControl->get_View();
  return view ? view->Count() : 0;
}

void TfrmProjectDesktop::ActionList1Update() {
  const bool selected = static_cast<bool>(SelectedProject());
  acOpenProject->setEnabled(selected);
  acDeleteProject->setEnabled(selected);
  acProjectProperties->setEnabled(selected);
  IResourceLoadWindow* load = ResourceLoadGraphs();
  acRelease->setEnabled(selected && load && load->ProfileDataValid());
}

void TfrmProjectDesktop::showEvent(QShowEvent* e) {
  TAppForm::showEvent(e);
  ProjectTreeControl->setFocus();
}

void TfrmProjectDesktop::ProjectTreeControlKeyDown(TObject*, KeyEventArgs* e) {
  if (e->KeyCode != VK_RETURN || e->Alt()) return;
  e->SetHandled(true);
  ActionList1Update();
  if (acOpenProject->isEnabled()) acOpenProjectExecute();
}

void TfrmProjectDesktop::acOpenProjectExecute() {
  if (Ref<IProject> project = SelectedProject()) OpenProjectWindow(project->get_ID());
}

void TfrmProjectDesktop::acAddProjectExecute() {
  const int32_t row = dmMaster()->AddProject();
  if (row != -1) ProjectTreeControl->set_Current(row);
}

void TfrmProjectDesktop::acDeleteProjectExecute() {
  Ref<IProject> project = SelectedProject();
  if (!project) return;
  const CString question = CString::Format(CString(u"Are you sure you want to delete project '{0}'"),
                                           CObject(project->get_Description()));
  if (MessageBox::Show(question, CString(u"Confirm"), MessageBoxButtons::OKCancel) != DialogResult::OK) return;
  const int32_t index = ProjectTreeControl->get_Current();
  dmMaster()->DeleteProject(project);
  const int32_t rows = RowCount();
  if (rows > 0) ProjectTreeControl->set_Current(std::min(index, rows - 1));
}

void TfrmProjectDesktop::acProjectPropertiesExecute() {
  if (Ref<IProject> project = SelectedProject()) dmMaster()->EditProjectProperties(project);
}

void TfrmProjectDesktop::acReleaseExecute() {
  if (Ref<IProject> project = SelectedProject()) dmMaster()->ReleaseProject(project);
}

void TfrmProjectDesktop::ProjectTreeControlCellChanged(TObject*, CellChangedEventArgs*) {
  if (IResourceLoadWindow* load = ResourceLoadGraphs()) load->SetProject(SelectedProject());
  ActionList1Update();
}

void TfrmProjectDesktop::ProjectTreeControlCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  const CObject item = e->get_DataItem();
  Ref<IProject> project = item.IsNull() ? nullptr : Query<IProject>(item.ToInterface());
  if (!project) return;
  // The list's items publish no properties of their own: the bound columns read nothing,
  // and their values come from the project.
  if (CaptionIs(e, u"ID")) {
    if (e->get_Value().IsNull()) e->set_Value(project->get_ID());
  } else if (CaptionIs(e, u"Description")) {
    e->set_Value(CObject(ProjectDescriptionText(project)));
    e->set_FormattingApplied(true);
  } else if (CaptionIs(e, u"Status")) {
    const CObject status = e->get_Value().IsNull() ? project->get_Status().Box() : e->get_Value();
    e->set_Value(CObject(ProjectStatusText(status)));
    e->set_FormattingApplied(true);
  } else if (CaptionIs(e, u"Calculated finish")) {
    e->set_Value(CObject(CalculatedFinishText(project, ResourceLoadGraphs())));
  } else if (CaptionIs(e, u"Performance")) {
    e->set_Value(PerformanceText(project, ResourceLoadGraphs()));
  }
}

}  // namespace zelqo
