// The release wizard's controls, its page moves and the held project data module; what the
// pages show and do is in TfrmReleaseProjectPages.cpp.
#include "app/windows/release/TfrmReleaseProject.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/widgets/TDateEdit.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/desktop/DialogHeader.h"
#include "app/windows/internal/ReadOnlyGrid.h"
#include "app/windows/resourceload/TStatisticsBar.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "data/TVirtualDatasetDataModel.h"
#include "data/dataset/TField.h"
#include "forms/UnhandledException.h"
#include "forms/services/ModalRunner.h"
#include "grid/TTreeControl.h"

namespace zelqo {

namespace {

// The design's client size; the pages' pane on the left, the bar of buttons at the bottom.
constexpr int ClientWidth = 986;
constexpr int ClientHeight = 453;
// Fixed in the constructor, so the resource load panel gets the rest: 986 less two margins of 3,
// the 537 of the pages and the gap of 3 leaves 440 at the opening size.
constexpr int PagesWidth = 537;
constexpr int ButtonBarHeight = 41;
// Serves both as the margin around the wizard and as the gap between its two panes.
constexpr int BorderWidth = 3;

// Without a name the label gets no object name; the fixed captions are made that way, the labels
// whose text changes later are named.
QLabel* Label(QWidget* parent, const char* text, const char* name = nullptr) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  if (name) label->setObjectName(QString::fromUtf8(name));
  return label;
}

// Wraps, because the pages have a fixed width and a long sentence would otherwise be cut off.
QLabel* Note(QWidget* parent, const char* text) {
  QLabel* label = Label(parent, text);
  label->setWordWrap(true);
  return label;
}

// A value shown beside its caption in a box's grid.
QLabel* AddFigure(QGridLayout* grid, const char* caption, const char* name) {
  // A new QGridLayout already counts one row, so the figures run from row 1 on and row 0 stays
  // empty.
  const int row = grid->rowCount();
  // The grid must already be installed on its box: parentWidget is null before that, and the
  // labels would have no parent.
  QWidget* box = grid->parentWidget();
  grid->addWidget(Label(box, caption), row, 0);
  QLabel* value = Label(box, "", name);
  grid->addWidget(value, row, 1);
  return value;
}

// The format fixes the order and spells the month out, as in "5 March 2024", so day and month
// can't be mistaken for each other.
TDateEdit* DatePicker(QWidget* parent, const char* name) {
  auto* picker = new TDateEdit(parent);
  picker->setObjectName(QString::fromUtf8(name));
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
  return picker;
}

// Takes the name before the text, the reverse of Label. Both are plain strings, so swapped
// arguments would still compile.
QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

// A page under its header picture with its title; its body goes into the answered layout. The
// caption is the hidden tab's text.
QVBoxLayout* NewPage(QStackedWidget* pages, QWidget*& page, const char* name, const char* caption, const char* image,
                     const char* title) {
  // Stored straight into the caller's member, so the caller can parent its controls to the page as
  // soon as this returns.
  page = new QWidget(pages);
  page->setObjectName(QString::fromUtf8(name));
  page->setWindowTitle(QString::fromUtf8(caption));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(NewDialogHeader(page, image, {"lblHeader", title, SegoeFontPoints(11)}).Image);
  // Pages are numbered in the order they are added, and that number is what the page moves go by.
  pages->addWidget(page);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 4, 8, 4);
  // The stretch gives the body all the height the header leaves.
  layout->addLayout(body, 1);
  return body;
}

QGroupBox* NewBox(QWidget* parent, const char* name, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setObjectName(QString::fromUtf8(name));
  return box;
}

// A size of 0 means the type takes none and SetSize is skipped, as for the two date fields. The
// name is set before the field joins the dataset.
void AddField(TVirtualDatasetDataModel* dataset, const char16_t* name, TFieldType type, int32_t size) {
  auto* field = new TField(nullptr, type);
  field->SetFieldName(CString(name));
  if (size > 0) field->SetSize(size);
  field->SetDataSet(dataset);
}

}  // namespace

// The order of the Create calls matters. The four pages get the indexes 0 to 3 that acNextExecute
// switches on, the resources page needs the dataset made in the initialiser list, and
// UpdateActions comes last because it uses the actions made with the button bar and the final page
// count. No module is held yet; SetDataModule brings the project in.
TfrmReleaseProject::TfrmReleaseProject(QWidget* owner)
    : TAppForm(owner), ResourceInformationDataset_(std::make_unique<TVirtualDatasetDataModel>(nullptr)) {
  setObjectName(QStringLiteral("frmReleaseProject"));
  setWindowTitle(QStringLiteral("Release project"));
  UseApplicationBackground();
  resize(ClientWidth, ClientHeight);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
  outer->setSpacing(0);
  auto* panes = new QHBoxLayout;
  panes->setSpacing(BorderWidth);
  // Tabs hidden: the pages change only through Back and Next.
  PageControl1 = new QStackedWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setFixedWidth(PagesWidth);
  panes->addWidget(PageControl1);
  pnlResourceLoad = new QFrame(this);
  pnlResourceLoad->setObjectName(QStringLiteral("pnlResourceLoad"));
  static_cast<QFrame*>(pnlResourceLoad)->setFrameShape(QFrame::StyledPanel);
  // The stretch lets this panel alone take up any extra width when the wizard is resized.
  panes->addWidget(pnlResourceLoad, 1);
  outer->addLayout(panes, 1);

  CreateInformationPage();
  CreatePreReleasePage();
  CreateResourcesPage();
  CreateConfirmationPage();
  CreateButtonBar(outer);
  LoadHeaderImages(this);
  CreateResourceLoadWindow();
  PageControl1->setCurrentIndex(0);
  UpdateActions();
}

// The module goes first, since SetDataModule(nullptr) still calls into the resource load window,
// which is deleted next. The grid needs its view taken away here: the dataset is a member and is
// destroyed right after this body, while the grid, a child widget, lives on until the QWidget base
// class deletes its children.
TfrmReleaseProject::~TfrmReleaseProject() {
  GuardQtEntry([this] { SetDataModule(nullptr); });
  // Its projects go now, while the data modules are certainly there: a child widget would
  // only go after the wizard's destroyed signal.
  delete ResourceLoadWindow_;
  // Deleting a child also takes it out of its parent's list, so Qt does not delete it a second
  // time; the cleared pointer is what SetDataModule tests before using the window.
  ResourceLoadWindow_ = nullptr;
  // The tree reads the dataset's view until it goes.
  if (ResourceClassView) ResourceClassView->set_DataModelView(nullptr);
}

// --- controls ---

void TfrmReleaseProject::CreateInformationPage() {
  // The value labels start empty; SetDataModule calls LoadInformationPage once a project is
  // loaded.
  QVBoxLayout* body =
      NewPage(PageControl1, tsInformation, "tsInformation", "Information", "HeaderImage0", "General information about your projects");
  gbReleasedProjects = NewBox(tsInformation, "gbReleasedProjects", "Released projects");
  auto* released = new QGridLayout(gbReleasedProjects);
  lblReleasedProjects = AddFigure(released, "Projects:", "lblReleasedProjects");
  lblReleasedTasks = AddFigure(released, "Tasks:", "lblReleasedTasks");
  lblReleasedAssignments = AddFigure(released, "Resource assignments:", "lblReleasedAssignments");
  lblReleasedTotalWork = AddFigure(released, "Total work:", "lblReleasedTotalWork");
  lblReleasedWorkRemaining = AddFigure(released, "Work remaining:", "lblReleasedWorkRemaining");
  // The value column takes the spare width, which keeps the captions narrow and the values close
  // beside them.
  released->setColumnStretch(1, 1);
  body->addWidget(gbReleasedProjects);

  QGroupBox* project = NewBox(tsInformation, "gbProject", "Project");
  auto* figures = new QGridLayout(project);
  lblProjectTasks = AddFigure(figures, "Tasks:", "lblProjectTasks");
  lblProjectAssignments = AddFigure(figures, "Resource assignments:", "lblProjectAssignments");
  lblProjectTotalWork = AddFigure(figures, "Total work:", "lblProjectTotalWork");
  lblProjectResources = AddFigure(figures, "Resources:", "lblProjectResources");
  lblProjectClasses = AddFigure(figures, "Resource classes:", "lblProjectClasses");
  figures->setColumnStretch(1, 1);
  body->addWidget(project);
  // Takes the height left over, so the boxes keep their size at the top of the page.
  body->addStretch(1);
}

void TfrmReleaseProject::CreatePreReleasePage() {
  QVBoxLayout* body = NewPage(PageControl1, tsReschedule, "tsReschedule", "Pre-release", "HeaderImage1",
                              "Find the optimal release date for your project");
  body->addWidget(Note(tsReschedule, "Choose a release date. Press 'Recalculate' to calculate the project makespan."));

  QGroupBox* dates = NewBox(tsReschedule, "gbProposedDates", "Proposed dates");
  auto* dateGrid = new QGridLayout(dates);
  dtpProposedStartDate = DatePicker(dates, "dtpProposedStartDate");
  dtpProposedDeliveryDate = DatePicker(dates, "dtpProposedDeliveryDate");
  dateGrid->addWidget(Label(dates, "Proposed start date"), 0, 0);
  dateGrid->addWidget(dtpProposedStartDate, 0, 1);
  dateGrid->addWidget(Label(dates, "Proposed delivery date"), 1, 0);
  dateGrid->addWidget(dtpProposedDeliveryDate, 1, 1);
  // Column 2 holds nothing and only soaks up the spare width, so the pickers stay next to their
  // captions.
  dateGrid->setColumnStretch(2, 1);
  body->addWidget(dates);

  QGroupBox* scheduling = NewBox(tsReschedule, "gbScheduling", "Scheduling");
  auto* schedulingLayout = new QVBoxLayout(scheduling);
  chkAllowReschedule = new QCheckBox(QStringLiteral("Allow tasks from released projects to be rescheduled as well"),
                                     scheduling);
  chkAllowReschedule->setObjectName(QStringLiteral("chkAllowReschedule"));
  // Connected to toggled and not clicked, so the panel below also follows when code changes the
  // check mark.
  connect(chkAllowReschedule, &QCheckBox::toggled, this,
          [this] { GuardQtEntry([this] { chkAllowRescheduleClick(); }); });
  schedulingLayout->addWidget(chkAllowReschedule);
  // One parent for the date, the list and the two buttons, so enabling or disabling it switches
  // them all together.
  pnlRescheduleProjects = new QWidget(scheduling);
  pnlRescheduleProjects->setObjectName(QStringLiteral("pnlRescheduleProjects"));
  auto* projects = new QGridLayout(pnlRescheduleProjects);
  projects->setContentsMargins(16, 0, 0, 0);
  dtpRescheduleDate = DatePicker(pnlRescheduleProjects, "dtpRescheduleDate");
  projects->addWidget(Label(pnlRescheduleProjects, "Only for tasks scheduled after:"), 0, 0);
  projects->addWidget(dtpRescheduleDate, 0, 1);
  lbRescheduleProject = new QListWidget(pnlRescheduleProjects);
  lbRescheduleProject->setObjectName(QStringLiteral("lbRescheduleProject"));
  lbRescheduleProject->setFixedHeight(72);
  // Spans both columns under the caption and the date; the All and None buttons stand beside it in
  // column 2.
  projects->addWidget(lbRescheduleProject, 1, 0, 1, 2);
  auto* choices = new QVBoxLayout;
  btnSelectAll = Button(pnlRescheduleProjects, "btnSelectAll", "All");
  btnSelectNone = Button(pnlRescheduleProjects, "btnSelectNone", "None");
  connect(btnSelectAll, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { acSelectAllExecute(); }); });
  connect(btnSelectNone, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { acSelectNoneExecute(); }); });
  choices->addWidget(btnSelectAll);
  choices->addWidget(btnSelectNone);
  choices->addStretch(1);
  projects->addLayout(choices, 1, 2);
  // Matches the check box, which starts unchecked; toggled fires only on a change, so the first
  // state has to be set by hand.
  pnlRescheduleProjects->setEnabled(false);
  schedulingLayout->addWidget(pnlRescheduleProjects);
  body->addWidget(scheduling);

  QGroupBox* reschedule = NewBox(tsReschedule, "gbReschedule", "Reschedule");
  auto* results = new QGridLayout(reschedule);
  // The dots stand for dates that are not calculated yet.
  lblCalculatedStart = Label(reschedule, "...", "lblCalculatedStart");
  lblCalculatedEnd = Label(reschedule, "...", "lblCalculatedEnd");
  for (QLabel* value : {lblCalculatedStart, lblCalculatedEnd}) {
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
  }
  results->addWidget(Label(reschedule, "Calculated start:"), 0, 0);
  results->addWidget(lblCalculatedStart, 0, 1);
  results->addWidget(Label(reschedule, "Calculated finish:"), 1, 0);
  results->addWidget(lblCalculatedEnd, 1, 1);
  btnReschedule = Button(reschedule, "btnReschedule", "Recalculate");
  connect(btnReschedule, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { btnRescheduleClick(); }); });
  // Spans both result rows, so the button sits centred beside the two dates.
  results->addWidget(btnReschedule, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  results->setColumnStretch(1, 1);
  body->addWidget(reschedule);
  body->addStretch(1);
}

void TfrmReleaseProject::CreateResourcesPage() {
  QVBoxLayout* body = NewPage(PageControl1, tsResources, "tsResources", "Resources", "HeaderImage2", "Resource class assignments");
  body->addWidget(Note(tsResources,
                       "If your project uses resource classes, this page list the resources selected by the scheduler"));
  QGroupBox* classes = NewBox(tsResources, "gbResourceClasses", "Resource classes used in your project");
  auto* classesLayout = new QVBoxLayout(classes);
  // The grid's two columns are tied to the dataset by field name: "Description" and
  // "ImplementingResource" here must stay the same as in the AddField calls below.
  ResourceClassView = internal::NewReadOnlyGrid(classes, "ResourceClassView");
  ResourceClassView->set_BorderStyle(BorderStyleFlag::BorderStyle_Fixed3D);
  Ref<TTreeColumn> description = internal::AddColumn(ResourceClassView, u"*", u"Description");
  description->set_ReadOnly(true);
  description->get_Css()->set_CssClass(CString(u"hierarchy headerrow"));
  description->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  description->get_Css()->set_CssStyle(CString(u"width: 260px"));
  Ref<TTreeColumn> resource = internal::AddColumn(ResourceClassView, u"Selected  resource", u"ImplementingResource");
  resource->set_ReadOnly(true);
  resource->get_Css()->set_CssStyle(CString(u"width: 200px"));
  classesLayout->addWidget(ResourceClassView);
  body->addWidget(classes, 1);

  // Start and Stop are fields of the dataset too, though the grid has no column for them.
  AddField(ResourceInformationDataset_.get(), u"Description", ftWideString, 50);
  AddField(ResourceInformationDataset_.get(), u"ImplementingResource", ftWideString, 50);
  AddField(ResourceInformationDataset_.get(), u"Start", ftDateTime, 0);
  AddField(ResourceInformationDataset_.get(), u"Stop", ftDateTime, 0);
  // The dataset asks the wizard for its values through this handler. Capturing this is sound
  // because the wizard owns the dataset, which therefore can't outlive it.
  ResourceInformationDataset_->GetFieldValue = [this](TCustomVirtualDatasetDataModel*, IDataModelColumn* column,
                                                      IDataRow* row, CObject& value) {
    ResourceInformationDatasetGetFieldValue(column, row, value);
  };
}

void TfrmReleaseProject::CreateConfirmationPage() {
  QVBoxLayout* body =
      NewPage(PageControl1, tsConfirm, "tsConfirm", "Confirm", "HeaderImage3", "Release project on selected date");
  auto* dates = new QGridLayout;
  lblProposedDate = Label(tsConfirm, "", "lblProposedDate");
  lblEstimatedFinish = Label(tsConfirm, "", "lblEstimatedFinish");
  // Each label's own font is copied and made bold, so family and size stay as they were.
  for (QLabel* value : {lblProposedDate, lblEstimatedFinish}) {
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
  }
  dates->addWidget(Label(tsConfirm, "Proposed release date:"), 0, 0);
  dates->addWidget(lblProposedDate, 0, 1);
  dates->addWidget(Label(tsConfirm, "Estimated finish date:"), 1, 0);
  dates->addWidget(lblEstimatedFinish, 1, 1);
  dates->setColumnStretch(1, 1);
  body->addLayout(dates);
  body->addWidget(Note(tsConfirm, "Press 'finish' to release this project on the selected date"));
  // Read-only, fixed text that tells the user what Finish will do; nothing is read back from it.
  Memo1 = new QPlainTextEdit(tsConfirm);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setPlainText(QStringLiteral("* All tasks will be saved on the calculated start and stop dates\n"
                                     "* Selected resources will be assigned to the resource classes\n"
                                     "\n"
                                     "After release, resources may start working on tasks contained in this project. \n"
                                     "You can monitor project progress by updating the status code per task."));
  body->addWidget(Memo1, 1);
}

// The three actions carry the enabled state and the work, and the buttons only mirror them, so
// UpdateActions never has to touch a button. The caller passes the outer layout so that the bar
// lands below the panes.
void TfrmReleaseProject::CreateButtonBar(QVBoxLayout* outer) {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pnlButtons"));
  bar->setFixedHeight(ButtonBarHeight);
  auto* buttons = new QHBoxLayout(bar);
  buttons->setContentsMargins(4, 8, 4, 8);
  buttons->addStretch(1);
  acBack = new QAction(QStringLiteral("<< Back"), this);
  acBack->setObjectName(QStringLiteral("acBack"));
  acNext = new QAction(QStringLiteral("Next >>"), this);
  acNext->setObjectName(QStringLiteral("acNext"));
  acFinish = new QAction(QStringLiteral("Finish"), this);
  acFinish->setObjectName(QStringLiteral("acFinish"));
  connect(acBack, &QAction::triggered, this, [this] { GuardQtEntry([this] { acBackExecute(); }); });
  connect(acNext, &QAction::triggered, this, [this] { GuardQtEntry([this] { acNextExecute(); }); });
  connect(acFinish, &QAction::triggered, this, [this] { GuardQtEntry([this] { acFinishExecute(); }); });
  const struct {
    // A reference to the member pointer, so the loop below fills btnBack, btnNext and btnFinish
    // themselves.
    QPushButton*& Button;
    const char* Name;
    QAction* Action;
  } bound[] = {{btnBack, "btnBack", acBack}, {btnNext, "btnNext", acNext}, {btnFinish, "btnFinish", acFinish}};
  for (const auto& b : bound) {
    b.Button = Button(bar, b.Name, "");
    b.Button->setText(b.Action->text());
    // Copied into locals because the lambda below runs long after bound has gone out of scope.
    QAction* action = b.Action;
    QPushButton* button = b.Button;
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // QAction reports a change only when its state really differs. Action and button both start
    // enabled, so they are in step from the beginning and stay so.
    connect(action, &QAction::changed, button, [action, button] { button->setEnabled(action->isEnabled()); });
    buttons->addWidget(button);
  }
  btnClose = Button(bar, "btnClose", "Close");
  // Needs no action or guard of its own: it is open on every page and just ends the dialog.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(btnClose);
  outer->addWidget(bar);
}

void TfrmReleaseProject::CreateResourceLoadWindow() {
  auto* layout = new QVBoxLayout(pnlResourceLoad);
  layout->setContentsMargins(0, 0, 0, 0);
  ResourceLoadWindow_ = new TfrmResourceLoadGraphs(pnlResourceLoad);
  // No border: a child widget of the panel, not a window of its own.
  ResourceLoadWindow_->setWindowFlags(Qt::Widget);
  // The lookup is by object name and may find nothing; then there is no bar to hide and the window
  // is used as it is.
  if (QWidget* toolBars = ResourceLoadWindow_->findChild<QWidget*>(QStringLiteral("CoolBar1"))) toolBars->hide();
  ResourceLoadWindow_->pnlStatistics->hide();
  ResourceLoadWindow_->SetOperationMode(OperationMode(2));
  layout->addWidget(ResourceLoadWindow_);
  // Changing the window flags can leave a widget hidden, so it is shown explicitly.
  ResourceLoadWindow_->show();
}

// --- the held module ---

void TfrmReleaseProject::SetDataModule(const Ref<TGanttDataModule>& value) {
  // Each successful Load is paired with one Unload. The member is emptied before the Unload, so if
  // that throws or leads back here, the same module is not unloaded twice.
  if (DataModule_) {
    Ref<TGanttDataModule> held = std::move(DataModule_);
    DataModule_ = nullptr;
    held->Unload();
  }
  // The statistics belong to the project that is leaving. While they are null, UpdateActions keeps
  // Next disabled on the pre-release page.
  ProjectStatistics_ = nullptr;
  if (!value) {
    // Without a module the load window is only cut loose from its project; the page and the
    // actions stay as they are.
    if (ResourceLoadWindow_) ResourceLoadWindow_->SetProject(nullptr);
    return;
  }
  // Held only once loaded: the wizard's end unloads what it holds, and a load that failed
  // (the service away) unloaded would leave the module's count below zero, its project
  // never read again.
  value->Load();
  DataModule_ = value;
  ResourceLoadWindow_->SetProject(DataModule_->Project());
  // A new project starts the wizard over. The first page is filled here because acNextExecute
  // loads only the pages 1 to 3.
  PageControl1->setCurrentIndex(0);
  LoadInformationPage();
  UpdateActions();
}

// --- page moves ---

void TfrmReleaseProject::UpdateActions() {
  // With four pages, page 0 has only Next, page 1 has Back and gets Next once ProjectStatistics_
  // is set, page 2 has Back and Next, and page 3 has Back and Finish. Call it after every page
  // change and whenever ProjectStatistics_ changes.
  const int page = PageControl1->currentIndex();
  const int last = PageControl1->count() - 1;
  acBack->setEnabled(page > 0);
  acNext->setEnabled(page == 1 ? static_cast<bool>(ProjectStatistics_) : page < last);
  acFinish->setEnabled(page == last);
}

// Going back loads nothing, so the earlier page still shows what it held when it was left.
void TfrmReleaseProject::acBackExecute() {
  if (PageControl1->currentIndex() > 0) PageControl1->setCurrentIndex(PageControl1->currentIndex() - 1);
  UpdateActions();
}

void TfrmReleaseProject::acNextExecute() {
  const int page = PageControl1->currentIndex() + 1;
  // On the last page there is nowhere to go: index 3 gives 4, which equals the count.
  if (page >= PageControl1->count()) return;
  PageControl1->setCurrentIndex(page);
  // The page is loaded on each move forward, also when it was seen before, so going back and then
  // Next again runs its loader anew. A page added or moved in the constructor needs its case
  // changed here.
  switch (page) {
    case 1: LoadPreReleasePage(); break;
    case 2: LoadResourcePage(); break;
    case 3: LoadConfirmationPage(); break;
    default: break;
  }
  // Runs after the loader, so Next reflects whatever that left in ProjectStatistics_.
  UpdateActions();
}

void TfrmReleaseProject::acSelectAllExecute() {
  // Only the check marks change, not the list's selection; with an empty list nothing happens.
  for (int i = 0; i < lbRescheduleProject->count(); ++i) lbRescheduleProject->item(i)->setCheckState(Qt::Checked);
}

void TfrmReleaseProject::acSelectNoneExecute() {
  for (int i = 0; i < lbRescheduleProject->count(); ++i) lbRescheduleProject->item(i)->setCheckState(Qt::Unchecked);
}

// A disabled panel keeps its date and check marks, so switching the option off and on again loses
// no choice.
void TfrmReleaseProject::chkAllowRescheduleClick() { pnlRescheduleProjects->setEnabled(chkAllowReschedule->isChecked()); }

void RunReleaseWizardDialog(TGanttDataModule& module, QWidget* owner) {
  // Lives on the stack: its destructor unloads the module when the dialog has closed, and equally
  // when an exception leaves this function.
  TfrmReleaseProject wizard(owner);
  // Before the dialog runs, so a load that throws ends the call without the wizard ever being
  // shown.
  wizard.SetDataModule(Ref<TGanttDataModule>::Retain(&module));
  RunModal(wizard);
}

}  // namespace zelqo
