// What the release wizard's pages show and do: the figures of "Information", the proposed
// dates and the recalculation of "Pre-release", the chosen resources of "Resources", the
// dates of "Confirm" and Finish.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <memory>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/internal/QtDates.h"
#include "app/windows/release/ReleasePlan.h"
#include "app/windows/release/TfrmReleaseProject.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "data/IDataModel.h"
#include "data/TDataModelView.h"
#include "data/TVirtualDatasetDataModel.h"
#include "drawing/internal/QtText.h"
#include "forms/services/MessageBox.h"
#include "framework/collections/IDictionary.h"
#include "framework/globalization/TypedText.h"
#include "framework/system/Exception.h"
#include "grid/TTreeControl.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"

namespace zelqo {

namespace {

using internal::FromQDate;
using internal::ToQDate;
using internal::ToQString;

QString Count(int32_t n) { return QString::number(n); }
QString Hours(const CTimeSpan& work) { return ToQString(TdmMaster::FormatWorkingHours(work, false, false)); }

// The desktop's resource-load window; none without a desktop.
TfrmResourceLoadGraphs* DesktopLoadWindow() {
  IResourceLoadWindow* window = ResourceLoadGraphs();
  return window ? dynamic_cast<TfrmResourceLoadGraphs*>(window->Widget()) : nullptr;
}

// The projects the desktop's window profiles, in its profiler's order.
std::vector<Ref<IProject>> ProfiledProjects(TfrmResourceLoadGraphs* window) {
  std::vector<Ref<IProject>> projects;
  TLoadFactorProfiler* profiler = window ? window->Profiler() : nullptr;
  Ref<IProjectList> list = profiler ? profiler->get_Projects() : nullptr;
  for (int32_t i = 0; list && i < list->Count(); ++i)
    if (Ref<IProject> project = Query<IProject>(list->get_Item(i).ToInterface())) projects.push_back(project);
  return projects;
}

template <typename L>
int32_t CountOf(const Ref<L>& list) {
  return list ? list->Count() : 0;
}

// Changes of a project that a recalculation makes and takes back: the project's module
// records none of them.
class UnrecordedChanges {
 public:
  explicit UnrecordedChanges(const Ref<IProject>& project) {
    if (Ref<TdmMaster> master = dmMaster()) Module_ = master->DataModuleOf(project->get_ID());
    if (Module_) Module_->BeginUpdate();
  }
  ~UnrecordedChanges() {
    if (Module_) Module_->EndUpdate(true);
  }
  UnrecordedChanges(const UnrecordedChanges&) = delete;
  UnrecordedChanges& operator=(const UnrecordedChanges&) = delete;

 private:
  Ref<TGanttDataModule> Module_;
};

void SetAllowTaskReschedule(const Ref<IProject>& project, bool value) {
  UnrecordedChanges quiet(project);
  project->set_AllowTaskReschedule(value);
}

void SetWindow(const Ref<IProject>& project, const TimeInterval& window) {
  UnrecordedChanges quiet(project);
  project->set_Window(window);
}

// The kind of start a run takes the project's window start by (2, fixed); the other kinds
// start the run today, whatever date was proposed.
void SetStartDateType(const Ref<IProject>& project, int32_t value) {
  Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  if (!extended) return;
  UnrecordedChanges quiet(project);
  extended->set_StartDateType(value);
}

int32_t EndDateTypeOf(const Ref<IProject>& project) {
  Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  return extended ? extended->get_EndDateType() : 0;
}

}  // namespace

// --- Information ---

void TfrmReleaseProject::LoadInformationPage() {
  Ref<IProject> project = DataModule_->Project();
  Ref<IProjectStatistics> own = project->GetStatistics();
  lblProjectTasks->setText(Count(CountOf(project->get_Tasks())));
  lblProjectAssignments->setText(Count(CountOf(project->get_ResourceRequirements())));
  lblProjectTotalWork->setText(Hours(own ? own->get_TotalWork() : CTimeSpan()));
  lblProjectResources->setText(Count(own ? CountOf(own->get_Resources()) : 0));
  Ref<IS95ProjectStatistics> classes = Query<IS95ProjectStatistics>(own);
  lblProjectClasses->setText(Count(classes ? CountOf(classes->get_Classes()) : 0));

  TfrmResourceLoadGraphs* desktop = DesktopLoadWindow();
  const std::vector<Ref<IProject>> released = ProfiledProjects(desktop);
  int32_t tasks = 0;
  int32_t assignments = 0;
  CTimeSpan totalWork;
  CTimeSpan workRemaining;
  for (const Ref<IProject>& p : released) {
    tasks += CountOf(p->get_Tasks());
    assignments += CountOf(p->get_ResourceRequirements());
    // Null while a run is pending: such a project adds no work.
    if (Ref<IProjectStatistics> statistics = desktop->ProjectStatistics(p)) {
      totalWork = totalWork + statistics->get_TotalWork();
      workRemaining = workRemaining + statistics->get_WorkRemaining();
    }
  }
  const int32_t count = static_cast<int32_t>(released.size());
  gbReleasedProjects->setTitle(
      ToQString(CString::Format(CString(u"Released projects ({0})"), CObject(count))));
  lblReleasedProjects->setText(Count(count));
  lblReleasedTasks->setText(Count(tasks));
  lblReleasedAssignments->setText(Count(assignments));
  lblReleasedTotalWork->setText(Hours(totalWork));
  lblReleasedWorkRemaining->setText(Hours(workRemaining));
}

// --- Pre-release ---

void TfrmReleaseProject::LoadPreReleasePage() {
  Ref<IProject> project = DataModule_->Project();
  Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  const ProposedRelease proposal =
      ProposeRelease(extended ? extended->get_StartDateType() : 0, EndDateTypeOf(project), project->get_Window(),
                     CDateTime::Now());
  dtpProposedStartDate->setDate(ToQDate(proposal.Start));
  dtpProposedDeliveryDate->setDate(ToQDate(proposal.Delivery));
  ProposedDeliveryTime_ = proposal.Delivery.TimeOfDay();
  dtpProposedDeliveryDate->setEnabled(proposal.DeliveryEnabled);
  dtpRescheduleDate->setDate(ToQDate(proposal.Start));

  lbRescheduleProject->clear();
  const std::vector<Ref<IProject>> released = ProfiledProjects(DesktopLoadWindow());
  for (size_t i = 0; i < released.size(); ++i) {
    if (released[i]->Equals(CObject(project))) continue;
    auto* item = new QListWidgetItem(ToQString(released[i]->get_Description()), lbRescheduleProject);
    // The project's index in the desktop window's profiler list.
    item->setData(Qt::UserRole, static_cast<int>(i));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  pnlRescheduleProjects->setEnabled(chkAllowReschedule->isChecked());
}

bool TfrmReleaseProject::IsSelectedForReschedule(int32_t index) {
  if (!chkAllowReschedule->isChecked()) return false;
  for (int i = 0; i < lbRescheduleProject->count(); ++i) {
    const QListWidgetItem* item = lbRescheduleProject->item(i);
    if (item->checkState() == Qt::Checked && item->data(Qt::UserRole).toInt() == index) return true;
  }
  return false;
}

void TfrmReleaseProject::btnRescheduleClick() {
  Recalculate();
  UpdateActions();
}

namespace {

// Why a recalculation gave no make span; why is what stopped the engine.
CString NoResultReason(const Ref<IProject>& project, const CDateTime& start, const CString& why) {
  const Ref<ITaskList> tasks = project->get_Tasks();
  const CObject name(TypedText::Shortened(project->get_Description()));
  if (!tasks || tasks->Count() == 0)
    return CString::Format(CString(u"Project '{0}' has no tasks: there is no start or end to release it on."), name);
  return CString::Format(CString(u"No task of project '{0}' could be placed from the proposed start {1}: {2}. "
                                 u"Choose an earlier release date."),
                         name, CObject(start.ToString(CString(u"d"))), CObject(why));
}

}  // namespace

void TfrmReleaseProject::Recalculate() {
  Ref<IProject> project = DataModule_->Project();
  TfrmResourceLoadGraphs* desktop = DesktopLoadWindow();
  // The desktop window's run reads the flags and windows changed here: it waits, or is waited for.
  std::unique_ptr<WriteLock> runs;
  if (desktop) runs = std::make_unique<WriteLock>(desktop->Synchronizer());
  const std::vector<Ref<IProject>> released = ProfiledProjects(desktop);
  Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  const int32_t startDateType = extended ? extended->get_StartDateType() : 0;
  // Step 6 also when a step before it failed: the flags, the window and its kind are only lent.
  const auto restore = [&] {
    SetStartDateType(project, startDateType);
    SetWindow(project, TimeInterval::Empty());
    for (const Ref<IProject>& p : released) SetAllowTaskReschedule(p, false);
  };
  CString noResult;
  try {
    noResult = RecalculateSteps(project, released);
  } catch (const Exception& e) {
    // The engine's refusal of the proposed dates (a task it cannot place) is the reason there
    // is no result, never the crash report.
    ProjectStatistics_ = nullptr;
    lblCalculatedStart->setText(QStringLiteral("..."));
    lblCalculatedEnd->setText(QStringLiteral("..."));
    noResult = NoResultReason(project, FromQDate(dtpProposedStartDate->date()), e.GetMessage());
  } catch (...) {
    restore();
    throw;
  }
  restore();
  // Told once the desktop's run may go on.
  runs.reset();
  if (!noResult.IsNull()) MessageBox::Show(noResult);
}

CString TfrmReleaseProject::RecalculateSteps(const Ref<IProject>& project, const std::vector<Ref<IProject>>& released) {
  for (size_t i = 0; i < released.size(); ++i)
    SetAllowTaskReschedule(released[i], IsSelectedForReschedule(static_cast<int32_t>(i)));
  const CDateTime start = FromQDate(dtpProposedStartDate->date());
  const CDateTime stop = EndDateTypeOf(project) != 0
                             ? FromQDate(dtpProposedDeliveryDate->date()).Add(ProposedDeliveryTime_)
                             : CDateTime();
  SetWindow(project, TimeInterval::Create(start, stop));
  SetStartDateType(project, 2);
  ResourceLoadWindow_->ProfilerScheduler()->set_AllowTaskRescheduleAfter(
      chkAllowReschedule->isChecked() ? FromQDate(dtpRescheduleDate->date()) : CDateTime());
  ResourceLoadWindow_->Reschedule();

  ProjectStatistics_ = ResourceLoadWindow_->ProjectStatistics(project);
  const TimeInterval makeSpan = ProjectStatistics_ ? ProjectStatistics_->get_MakeSpan() : TimeInterval();
  // No task of the project was placed: there is no make span to release it on. The result
  // lines went back to "..." and Next greyed out without a word.
  if (!(makeSpan.Start() < makeSpan.Stop())) {
    ProjectStatistics_ = nullptr;
    lblCalculatedStart->setText(QStringLiteral("..."));
    lblCalculatedEnd->setText(QStringLiteral("..."));
    return NoResultReason(project, start, CString(u"there is no start or end to release it on"));
  }
  lblCalculatedStart->setText(ToQString(makeSpan.Start().ToString(CString(u"F"))));
  lblCalculatedEnd->setText(ToQString(makeSpan.Stop().ToString(CString(u"F"))));
  ResourceLoadWindow_->SetHorizon(makeSpan);
  ResourceLoadWindow_->Refresh(false, true);
  return CString();
}

// --- Resources ---

void TfrmReleaseProject::LoadResourcePage() {
  ResourceClassView->set_DataModelView(nullptr);
  ResourceInformationDataset_->Close();
  Ref<IDataModel> data = ResourceInformationDataset_->DataModel();
  data->Clear();
  ResourceInformationDataset_->DataModelView()->set_DefaultRowProperties(
      MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  RequirementTasks_.clear();
  Ref<IProject> project = DataModule_->Project();
  Ref<IScheduler> scheduler = ResourceLoadWindow_->ProfilerScheduler();
  Ref<ITaskScheduleInformationDictionary> schedule = scheduler ? scheduler->get_ScheduleData() : nullptr;
  for (Ref<IDictionaryEnumerator> e = schedule ? Query<IDictionaryEnumerator>(schedule->GetEnumerator()) : nullptr;
       e && e->MoveNext();) {
    Ref<ITask> task = Query<ITask>(e->Key().ToInterface());
    Ref<ITaskScheduleInformation> information = Query<ITaskScheduleInformation>(e->Value().ToInterface());
    if (!task || !project->Equals(CObject(task->get_Project()))) continue;
    for (const Ref<IS95ResourceRequirementByClass>& requirement : ClassRequirementsOf(information)) {
      const CObject item{Ref<IBaseInterface>(requirement)};
      // A summary task's requirement reaches each of its tasks: one row.
      if (data->IndexOf(item) >= 0) continue;
      const CObject resourceClass{Ref<IBaseInterface>(requirement->get_ResourceClass())};
      if (data->IndexOf(resourceClass) < 0) data->Add(resourceClass, CObject(), InsertPosition(2));
      Ref<IDataRow> classRow = data->get_Rows()->get_Row(data->IndexOf(resourceClass));
      Ref<IRowList> children = data->Children(classRow.get());
      if (children && children->Count() > 0)
        data->Add(item, children->get_Row(0)->get_Data(), InsertPosition(1));
      else
        data->Add(item, resourceClass, InsertPosition(3));
      RequirementTasks_.emplace_back(requirement, task);
    }
  }
  ResourceInformationDataset_->Open();
  ResourceClassView->set_DataModelView(ResourceInformationDataset_->DataModelView());
}

void TfrmReleaseProject::ResourceInformationDatasetGetFieldValue(IDataModelColumn* column, IDataRow* row,
                                                                 CObject& value) {
  const CString name = column->get_Name();
  Ref<IBaseInterface> item = row->get_Data().GetKind() == System_Interface ? row->get_Data().ToInterface() : nullptr;
  if (row->get_Level() == 0) {
    Ref<IS95ResourceClass> resourceClass = Query<IS95ResourceClass>(item);
    if (resourceClass && name == CString(u"Description")) value = CObject(resourceClass->get_Description());
    return;
  }
  Ref<IResourceRequirement> requirement = Query<IResourceRequirement>(item);
  Ref<ITask> task;
  for (const auto& [r, t] : RequirementTasks_)
    if (r.get() == requirement.get()) task = t;
  if (!task) return;
  Ref<IScheduler> scheduler = ResourceLoadWindow_->ProfilerScheduler();
  Ref<ITaskScheduleInformation> information = scheduler ? scheduler->TaskInformation(task) : nullptr;
  if (name == CString(u"Description")) {
    // A task the run could not place has no make span: its dates show empty, not as the first
    // day of the year 1.
    const bool placed = information && information->IsScheduled();
    const TimeInterval makeSpan = placed ? information->get_MakeSpan() : TimeInterval();
    const CObject start = placed ? CObject(makeSpan.Start()) : CObject(CString());
    const CObject stop = placed ? CObject(makeSpan.Stop()) : CObject(CString());
    value = CObject(CString::Format(CString(u"{0}\r\nStart: {1}\r\nStop:  {2}"), CObject(task->get_Description()),
                                    start, stop));
  } else if (name == CString(u"ImplementingResource")) {
    value = CObject(ChosenResourcesText(information));
  }
}

// --- Confirm ---

void TfrmReleaseProject::LoadConfirmationPage() {
  if (!ProjectStatistics_) return;
  const TimeInterval makeSpan = ProjectStatistics_->get_MakeSpan();
  lblProposedDate->setText(ToQString(makeSpan.Start().Date().ToString(CString(u"D"))));
  lblEstimatedFinish->setText(ToQString(makeSpan.Stop().ToString(CString(u"F"))));
}

void TfrmReleaseProject::acFinishExecute() {
  // The pages reach "Confirm" only after a recalculation.
  if (!ProjectStatistics_) return;
  Ref<IProject> project = DataModule_->Project();
  const TimeInterval makeSpan = ProjectStatistics_->get_MakeSpan();
  project->set_Status(StatusCode(StatusCode::Released));
  project->set_ReleaseDate(makeSpan.Start().Date());
  project->set_EstimatedFinish(makeSpan.Stop());
  // Before the schedule is written: a task's release clears its actual dates.
  ReleaseTasks(project);
  Ref<ITaskScheduleInformationDictionary> schedule = ResourceLoadWindow_->ProfilerScheduler()->get_ScheduleData();
  DataModule_->SaveScheduleData(schedule, true, true);
  FixChosenResources(project, schedule);
  DataModule_->SaveData();
  // The service never took it: the client showed why; the wizard stays for another try.
  if (DataModule_->DataChanged()) return;
  accept();
}

}  // namespace zelqo
