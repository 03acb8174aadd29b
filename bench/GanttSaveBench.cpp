// A project data module's save and schedule write-back on generated projects of 10,000 and
// 50,000 tasks (a chain of top-level tasks, a finish-to-start link before every tenth).
//
// SaveScheduleData: a schedule that moves every task, written back with one record per task.
// SaveData: the cache that write-back leaves plus one dependency record per tenth task, sent
// to a service client that only queues (and answers with nothing to merge).
// Goal: growth from 10,000 to 50,000 tasks within 7 times for both (five times the work).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Smoke.h"
#include "app/modules/AppInit.h"
#include "app/modules/TGanttDataModule.h"
#include "app/modules/TdmMaster.h"
#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "platform/LocaleProvider.h"
#include "projectmodel/Factory.h"
#include "remote/DataAccess.h"
#include "remote/RemoteData.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskScheduleInformation.h"

namespace zelqo {
namespace {

// Counts what is queued; a send empties the queue and answers with nothing to merge.
class QueueOnlyRemote : public Implements<TBaseInterfacedObject, IRemoteData> {
 public:
  // The answer is an empty list rather than null, so the caller has a list to work with. Resetting
  // the count makes HasPendingUpdates false again.
  Ref<IList> ApplyLocalUpdates() override {
    Queued = 0;
    return MakeRef<CArrayList>();
  }
  void MergeServerUpdates(const Ref<IServerUpdateHandler>&, const Ref<IList>&) override {}
  void RegisterServerUpdateSink(const Ref<IInterface>&) override {}
  void UnregisterServerUpdateSink(const Ref<IInterface>&) override {}
  void ClearUpdates() override { Queued = 0; }
  // No configuration form exists in this benchmark, so a call here is an error and is made to
  // stand out.
  Ref<IConfigurationPage> CreateConfigurationForm() override { throw NotImplementedException(); }
  void CloseConfigurationForm(bool) override {}
  bool Login(const CString&, const CString&, bool) override { return true; }
  bool LoginUnreachable() override { return false; }
  bool ForgotPassword(const CString&) override { return false; }
  void Hello() override {}
  Ref<IUser> InviteNewUser(const CString&, ObjectType, int64_t, AccessRight) override { return nullptr; }
  bool InviteExistingUser(int64_t, ObjectType, int64_t, AccessRight) override { return false; }
  void LoadProjects(const Ref<IScheduleApplication>&, const Ref<IList>&) override {}
  void LoadProject(const Ref<IScheduleApplication>&, const Ref<IProject>&, const Ref<IServerUpdateHandler>&) override {}
  void LoadCalendars(const Ref<IScheduleApplication>&, const Ref<ICalendarList>&) override {}
  void LoadResourceClasses(const Ref<IScheduleApplication>&, const Ref<IS95ResourceClassList>&) override {}
  void LoadResources(const Ref<IScheduleApplication>&, const Ref<IResourceList>&) override {}
  void LoadUnitsOfMeasure(const Ref<IScheduleApplication>&, const Ref<IUnitOfMeasureList>&) override {}
  bool HasPendingUpdates() override { return Queued > 0; }
  Ref<IList> GetSpaces() override { return MakeRef<CArrayList>(); }
  Ref<IList> GetShares(ObjectType, int64_t) override { return MakeRef<CArrayList>(); }
  void SwitchSpace(int64_t) override {}
  bool RevokeShare(ObjectType, int64_t, int64_t) override { return false; }
  Ref<IList> GetUsers() override { return MakeRef<CArrayList>(); }
  // This and the other Add methods drop the object and the kind of change and only count, so the
  // client adds almost nothing to the time measured for the module.
  void AddCalendarUpdate(const Ref<ICalendar>&, ListChangedType) override { ++Queued; }
  void AddProjectUpdate(const Ref<IProject>&, ListChangedType) override { ++Queued; }
  void AddTaskUpdate(const Ref<ITask>&, ListChangedType) override { ++Queued; }
  void AddDependencyUpdate(const Ref<ITaskDependency>&, ListChangedType) override { ++Queued; }
  void AddResourceClassUpdate(const Ref<IS95ResourceClass>&, ListChangedType) override { ++Queued; }
  void AddResourceUpdate(const Ref<IResource>&, ListChangedType) override { ++Queued; }
  void AddResourceRequirementUpdate(const Ref<IResourceRequirement>&, ListChangedType) override { ++Queued; }
  void AddResourceRequirementPropertyUpdate(const Ref<IResourceRequirement>&,
                                            const Ref<IS95ResourceRequirementProperty>&, ListChangedType) override {
    ++Queued;
  }
  void AddUnitOfMeasureUpdate(const Ref<IUnitOfMeasure>&, ListChangedType) override { ++Queued; }
  void UnloadProject(const Ref<IProject>&) override {}
  Ref<IUser> GetUser() override { return nullptr; }
  ProxyConfiguration GetProxy() override { return ProxyConfiguration(); }
  void SetProxy(const ProxyConfiguration&) override {}

  int64_t Queued = 0;
};

// Both benchmarks call this on each run, and the static local lets the set-up happen once per
// process. The locale is fixed before the application starts, so results do not depend on the
// machine's own settings. The master module must be in place before a Generated is built, because
// its constructor asks dmMaster() for the application.
void StartOnce() {
  static const bool once = [] {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    AppStartup();
    SetRemoteData(MakeRef<QueueOnlyRemote>());
    SetDmMaster(MakeRef<TdmMaster>());
    return true;
  }();
  (void)once;
}

// Counts plain clock hours from Monday 2 March 2026, 08:00, with no regard for nights or weekends:
// 16 gives Tuesday 00:00 and 24 gives Tuesday 08:00.
CDateTime Monday(int64_t hours) {
  return CDateTime::Create(2026, 3, 2, 8, 0, 0, 0) + CTimeSpan(hours * CTimeSpan::TicksPerHour);
}

// A module whose project holds count loaded tasks (nothing recorded) and a schedule that
// moves each of them by an hour.
struct Generated {
  // Loads the tasks first and then builds a schedule for them, without running a scheduler: the
  // dates are simply made up, so the benchmarks time the write-back and the save and no planning.
  explicit Generated(int32_t count) : Module(MakeRef<TGanttDataModule>(dmMaster()->Application())) {
    Factory* factory = Factory::Instance();
    Ref<IProject> project = Module->Project();
    Ref<IDataModel> table = Module->ProjectDataModel->DataModel();
    // The whole load sits between BeginUpdate and EndUpdate. Tasks or links added outside this
    // pair could leave records of their own and upset the counts that the benchmarks check.
    Module->BeginUpdate();
    project->set_ID(CObject(int64_t{1}));
    Ref<ITask> previous;
    for (int32_t i = 0; i < count; ++i) {
      // Task ids start at 1000 and link ids at 100000, so with 50,000 tasks (ids up to 50999) the
      // two ranges do not meet.
      Ref<ITask> task = factory->CreateTask(CObject(int64_t{1000} + i), project);
      task->set_Duration(CTimeSpan(CTimeSpan::TicksPerHour));
      // Task i fills the hour from i to i + 1, so each task starts where the one before it stops:
      // task 0 runs from 08:00 to 09:00, task 1 from 09:00 to 10:00.
      task->set_Start(Monday(i));
      task->set_Stop(Monday(i + 1));
      Query<IExtendedTask>(task)->set_SortOrder(i + 1);
      table->Add(CObject(task), CObject(), InsertPosition(2));
      // True for i = 9, 19, 29 and so on, which gives 1,000 links for 10,000 tasks. The first hit
      // comes at i = 9, so previous is already set by then. The task is in the table before its
      // link is made.
      if (i % 10 == 9)
        project->GetPredecessors(CObject(task))
            ->Add(factory->CreateTaskDependency(CObject(int64_t{100000} + i), CObject(previous), CObject(task),
                                                DependencyType::FromInteger(0), CTimeSpan()));
      previous = task;
    }
    Module->EndUpdate(true);

    // The scheduler is needed only for its empty schedule. Schedule keeps its own reference to
    // that, while the scheduler goes out of scope with the constructor.
    Ref<IScheduler> scheduler = MakeRef<TScheduler>();
    Schedule = scheduler->get_ScheduleData();
    Ref<ITaskList> tasks = project->get_Tasks();
    for (int32_t i = 0; i < tasks->Count(); ++i) {
      Ref<ITask> task = tasks->get_Item_task(i);
      Ref<ITaskScheduleInformation> information = MakeRef<TTaskScheduleInformation>(CObject(task));
      information->set_Flags(ScheduleResult(ScheduleResult_OK));
      information->set_Constraint(Constraint(Constraint_ASAP));
      // One hour later than the loaded dates: task 0 moves from 08:00-09:00 to 09:00-10:00.
      // Because every task really moves, the write-back has a change to record for each one. If
      // these equalled the loaded dates, the count check in BM_SaveScheduleData could fail.
      information->set_MakeSpan(TimeInterval::Create(Monday(i + 1), Monday(i + 2)));
      Schedule->set_Item_information(task, information);
    }
  }

  // One record per tenth task's dependency, as an edit of each would leave.
  void RecordDependencies() {
    Ref<ITaskDependencyList> dependencies = Module->Project()->get_Dependencies();
    for (int32_t i = 0; i < dependencies->Count(); ++i) {
      // The same dependency is passed as the old and the new item, so nothing in the project
      // changes; the module's handler is called directly, just to make it record the link. The
      // arguments live on the stack and are valid only during the call.
      NotifyCollectionChangedEventArgs e(NotifyCollectionChangedAction::Replace,
                                         CObject(dependencies->get_Item_dependency(i)),
                                         CObject(dependencies->get_Item_dependency(i)));
      Module->ProjectDataModelTaskDependenciesChanged(nullptr, &e);
    }
  }

  Ref<TGanttDataModule> Module;
  Ref<ITaskScheduleInformationDictionary> Schedule;
};

void BM_SaveScheduleData(benchmark::State& state) {
  StartOnce();
  for (auto _ : state) {
    state.PauseTiming();
    // Built anew for each iteration with the clock stopped, since a write-back changes the tasks
    // and fills the change cache. A second one on the same project would find the tasks already
    // moved.
    Generated project(static_cast<int32_t>(state.range(0)));
    state.ResumeTiming();
    project.Module->SaveScheduleData(project.Schedule, true, false);
    state.PauseTiming();
    // Guards against a time that looks good because work was skipped: the cache must hold exactly
    // one record per task, so 10,000 for the smaller size. The check itself runs with the clock
    // stopped.
    if (project.Module->ChangeCache()->Count() != state.range(0)) state.SkipWithError("not every task recorded");
    state.ResumeTiming();
  }
}
// One iteration per repetition, because each needs a freshly generated project, which is costly to
// build. Spread between runs shows up across the repetitions instead.
BENCHMARK(BM_SaveScheduleData)->Arg(bench::SmokeOr(10000, 300))->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::SmokeOr(3, 1));

void BM_SaveData(benchmark::State& state) {
  StartOnce();
  for (auto _ : state) {
    state.PauseTiming();
    Generated project(static_cast<int32_t>(state.range(0)));
    // The write-back is only preparation here and is not timed. It has to come before the save,
    // since it fills the cache that SaveData then empties; the links are recorded on top, 1,000 of
    // them for 10,000 tasks.
    project.Module->SaveScheduleData(project.Schedule, true, false);
    project.RecordDependencies();
    state.ResumeTiming();
    project.Module->SaveData();
    state.PauseTiming();
    // Confirms that the save handled all the records: anything still marked as changed makes the
    // run an error instead of a misleadingly short time.
    if (project.Module->DataChanged()) state.SkipWithError("records left after the save");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveData)->Arg(bench::SmokeOr(10000, 300))->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::SmokeOr(3, 1));

}  // namespace
}  // namespace zelqo
