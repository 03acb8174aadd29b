// A whole project saved to and loaded from the local service, which runs in-process on a
// temporary SQLite file, at 1,000 and 10,000 tasks. The project is an outline of summaries of
// ten; each leaf has one finish-to-start link from the leaf before it and one class
// requirement with a condition; the master data are 20 resources in 2 classes.
//
// Save: every object queued as added, ApplyLocalUpdates, then the merge of the answer with the
// minimal handler. Load: LoadProject into a fresh project through a new session.
// Counters: raw and stored bytes of the request and of the answer, and the service's share
// of the time (its handling of the one request over the measured time).
// Goals: load of 10,000 tasks within 2 s, save within 4 s; 1,000 to 10,000 tasks within 12
// times the time for both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "Smoke.h"
#include "data/IDataModel.h"
#include "framework/testing/BuildPaths.h"
#include "platform/LocaleProvider.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/S95Interfaces.h"
#include "remote/RemoteInit.h"
#include "remote/client/TRemoteData.h"
#include "remote/mapping/WireValues.h"
#include "remote/testing/LoadMasterData.h"
#include "remote/testing/MinimalUpdateHandler.h"
#include "service/core/LocalService.h"
#include "service/testing/SeedAccounts.h"
#include "service/testing/TestFolder.h"

namespace zelqo {
namespace {

namespace seed = service::testing;
using testing::LoadMasterData;

constexpr int64_t SeedUnitId = 10;  // a unit of the seed, for the property classes
constexpr int Classes = 2, Resources = 20, ChildrenPerSummary = 10;

void StartOnce() {
  static const bool once = [] {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    RemoteStartup();
    return true;
  }();
  (void)once;
}

// Negative IDs for new objects, as the application hands them out.
int64_t NextLocalId() {
  static int64_t last = 0;
  return --last;
}

// The service on a file of its own, seeded with the test accounts.
class ServiceRun {
 public:
  ServiceRun() : Folder_("zelqo-bench-service"), Service_(Options(Folder_)) {
    Service_.KeepRequests(true);
    Service_.Start();
  }
  ~ServiceRun() { Service_.Stop(); }

  // A client logged in as the seed's owner, without the event receiver.
  Ref<TRemoteData> NewSession() {
    Ref<TRemoteData> client = MakeRef<TRemoteData>(
        std::vector<std::string>{"zarn", "/service-url", Service_.Url()}, MakeRef<TManualDispatcher>());
    if (!client->Login(CString(seed::OwnerEmail), CString(seed::OwnerDigest), false))
      throw std::runtime_error("the benchmark account cannot log in");
    client->ServerUpdates.set_Active(false);
    return client;
  }
  // The log entry of the last request of operation.
  service::RequestLogEntry Last(const std::string& operation) const {
    service::RequestLogEntry found;
    for (const auto& entry : Service_.RequestLog())
      if (entry.Operation == operation) found = entry;
    return found;
  }

 private:
  static service::ServiceOptions Options(const testing::TestFolder& folder) {
    service::ServiceOptions options;
    options.DbPath = (folder.Path() / "service.db").string();
    options.SeedPath = build_paths::ServiceSeed;
    return options;
  }

  testing::TestFolder Folder_;
  service::TLocalService Service_;
};

void SaveOrThrow(TRemoteData& client, const Ref<testing::MinimalUpdateHandler>& handler) {
  Ref<IList> answer = client.ApplyLocalUpdates();
  if (!answer) throw std::runtime_error("ApplyUpdates failed");
  client.MergeServerUpdates(handler, answer);
  if (!handler->Failures.empty()) throw std::runtime_error("the service refused: " + handler->Failures[0].second);
}

// Two classes with one property class each, ten resources per class with a value for it.
void SaveMasterData(TRemoteData& client) {
  Factory* factory = Factory::Instance();
  Ref<IS95Application> application = LoadMasterData(client);
  Ref<IUnitOfMeasure> unit = application->get_UnitOfMeasures()->FindByID(CObject(SeedUnitId));
  std::vector<Ref<IS95ResourceClass>> classes;
  for (int c = 0; c < Classes; ++c) {
    Ref<IS95ResourceClass> resourceClass = factory->CreateS95ResourceClass(CObject(NextLocalId()));
    resourceClass->set_Description(CString(u"Class ") + CString(std::to_string(c)));
    Ref<IS95PropertyClass> property = factory->CreateS95PropertyClass(resourceClass, CObject(NextLocalId()));
    property->set_Description(CString(u"Max thickness"));
    property->set_UnitOfMeasure(unit);
    resourceClass->get_PropertyClasses()->Add(CObject(property));
    application->get_ResourceClasses()->Add(CObject(resourceClass));
    client.AddResourceClassUpdate(resourceClass, ListChangedType::ItemAdded);
    classes.push_back(resourceClass);
  }
  for (int r = 0; r < Resources; ++r) {
    Ref<IS95ResourceClass> resourceClass = classes[r % Classes];
    Ref<IS95Resource> resource = factory->CreateS95Resource(CObject(NextLocalId()));
    resource->set_Description(CString(u"Resource ") + CString(std::to_string(r)));
    resource->get_ResourceClasses()->Add(CObject(resourceClass));
    Ref<IS95PropertyValue> value = factory->CreateS95PropertyValue(
        CObject(NextLocalId()), resourceClass->get_PropertyClasses()->get_Item_class(0));
    value->set_Value(CObject(int32_t{10 + r}));
    resource->get_Properties()->Add(CObject(value));
    application->get_Resources()->Add(CObject(resource));
    client.AddResourceUpdate(resource, ListChangedType::ItemAdded);
  }
  Ref<testing::MinimalUpdateHandler> handler = MakeRef<testing::MinimalUpdateHandler>(application);
  SaveOrThrow(client, handler);
  application->Clear();
}

// The generated project in the application, every object new.
struct GeneratedProject {
  Ref<IProject> Project;
  std::vector<Ref<ITask>> Tasks;
  std::vector<Ref<ITaskDependency>> Links;
  std::vector<Ref<IResourceRequirement>> Requirements;
};

GeneratedProject Generate(const Ref<IS95Application>& application, int taskCount) {
  Factory* factory = Factory::Instance();
  const CDateTime start = CDateTime::Create(2026, 3, 2, CTimeSpan::Create(8, 0, 0));
  GeneratedProject generated;
  Ref<IProject> project = factory->CreateProject(CObject(NextLocalId()));
  project->set_Description(CString(u"Generated project"));
  project->set_Window(TimeInterval::Create(start, start + CTimeSpan(400 * CTimeSpan::TicksPerDay)));
  project->set_Application(application);
  application->get_Projects()->Add(CObject(project));
  generated.Project = project;
  Ref<IDataModel> table = Query<IDataModel>(project);
  Ref<IS95ResourceClassList> classes = application->get_ResourceClasses();
  Ref<ITask> previousLeaf;
  for (int i = 0; i < taskCount; ++i) {
    Ref<ITask> task = factory->CreateTask(CObject(NextLocalId()), project);
    task->set_Description(CString(u"Task ") + CString(std::to_string(i)));
    const CDateTime taskStart = start + CTimeSpan(i * CTimeSpan::TicksPerHour);
    task->set_Start(taskStart);
    task->set_Stop(taskStart + CTimeSpan::Create(8, 0, 0));
    task->set_Duration(CTimeSpan::Create(8, 0, 0));
    if (i == 0)
      table->Add(CObject(task), CObject(), InsertPosition(2));
    else
      table->Add(CObject(task), CObject(generated.Tasks[(i - 1) / ChildrenPerSummary]), InsertPosition(3));
    generated.Tasks.push_back(task);
    if (static_cast<int64_t>(i) * ChildrenPerSummary + 1 < taskCount) continue;  // a summary
    if (previousLeaf) {
      Ref<ITaskDependency> link = factory->CreateTaskDependency(CObject(NextLocalId()), CObject(previousLeaf),
                                                                CObject(task), DependencyType(), CTimeSpan());
      project->get_Dependencies()->Add(CObject(link));
      generated.Links.push_back(link);
    }
    previousLeaf = task;
    Ref<IS95ResourceClass> resourceClass = classes->get_Item_class(i % classes->Count());
    Ref<IS95ResourceRequirement> requirement =
        factory->CreateS95ResourceRequirement(CObject(NextLocalId()), CObject(task), resourceClass, nullptr);
    requirement->set_Units(1.0);
    requirement->set_Duration(CTimeSpan::Create(8, 0, 0));
    Ref<IS95ResourceRequirementProperty> condition = factory->CreateS95ResourceRequirementProperty(
        CObject(NextLocalId()), resourceClass->get_PropertyClasses()->get_Item_class(0));
    condition->set_PropertyOperator(PropertyOperator(PropertyOperator::GreaterOrEqual));
    condition->set_Value(CObject(int32_t{12}));
    Query<IS95ResourceRequirementByClass>(requirement)->get_RequirementProperties()->Add(CObject(condition));
    project->get_ResourceRequirements()->Add(CObject(requirement));
    generated.Requirements.push_back(requirement);
  }
  return generated;
}

void QueueAsAdded(TRemoteData& client, const GeneratedProject& generated) {
  client.AddProjectUpdate(generated.Project, ListChangedType::ItemAdded);
  for (const auto& task : generated.Tasks) client.AddTaskUpdate(task, ListChangedType::ItemAdded);
  for (const auto& link : generated.Links) client.AddDependencyUpdate(link, ListChangedType::ItemAdded);
  for (const auto& requirement : generated.Requirements)
    client.AddResourceRequirementUpdate(requirement, ListChangedType::ItemAdded);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The measured request of each iteration: its last log entry and the summed times.
class Measured {
 public:
  void Add(const service::RequestLogEntry& request, double seconds) {
    Request_ = request;
    ServiceSeconds_ += request.HandleMicros / 1e6;
    TotalSeconds_ += seconds;
  }
  void Report(benchmark::State& state) const {
    state.counters["request_raw_bytes"] = Request_.RawLength;
    state.counters["request_stored_bytes"] = Request_.StoredLength;
    state.counters["answer_raw_bytes"] = Request_.AnswerRawLength;
    state.counters["answer_stored_bytes"] = Request_.AnswerStoredLength;
    state.counters["service_share"] = TotalSeconds_ > 0 ? ServiceSeconds_ / TotalSeconds_ : 0;
  }

 private:
  service::RequestLogEntry Request_;
  double ServiceSeconds_ = 0, TotalSeconds_ = 0;
};

// The generated project saved through a new session on master data saved first; the
// project's final ID.
int64_t SaveGeneratedProject(ServiceRun& run, int taskCount) {
  Ref<TRemoteData> client = run.NewSession();
  SaveMasterData(*client);
  Ref<IS95Application> application = LoadMasterData(*client);
  GeneratedProject generated = Generate(application, taskCount);
  QueueAsAdded(*client, generated);
  SaveOrThrow(*client, MakeRef<testing::MinimalUpdateHandler>(application));
  const int64_t projectId = ToWireID(generated.Project->get_ID());
  client->DataModuleDestroy();
  generated.Project->set_Application(nullptr);
  application->Clear();
  return projectId;
}

void BM_SaveProject(benchmark::State& state) {
  StartOnce();
  const int taskCount = static_cast<int>(state.range(0));
  Measured measured;
  for (auto _ : state) {
    ServiceRun run;
    Ref<TRemoteData> client = run.NewSession();
    SaveMasterData(*client);
    Ref<IS95Application> application = LoadMasterData(*client);
    GeneratedProject generated = Generate(application, taskCount);
    Ref<testing::MinimalUpdateHandler> handler = MakeRef<testing::MinimalUpdateHandler>(application);

    const auto began = std::chrono::steady_clock::now();
    QueueAsAdded(*client, generated);
    SaveOrThrow(*client, handler);
    const double seconds = Seconds(std::chrono::steady_clock::now() - began);
    state.SetIterationTime(seconds);

    if (ToWireID(generated.Project->get_ID()) <= 0 || ToWireID(generated.Tasks.back()->get_ID()) <= 0 ||
        generated.Project->get_Tasks()->Count() != taskCount) {
      state.SkipWithError("the merged answer did not give every object its final ID");
      break;
    }
    measured.Add(run.Last("ApplyUpdates"), seconds);
    client->DataModuleDestroy();
    generated.Project->set_Application(nullptr);
    application->Clear();
  }
  measured.Report(state);
}

void BM_LoadProject(benchmark::State& state) {
  StartOnce();
  const int taskCount = static_cast<int>(state.range(0));
  ServiceRun run;
  const int64_t projectId = SaveGeneratedProject(run, taskCount);
  Measured measured;
  for (auto _ : state) {
    Ref<TRemoteData> client = run.NewSession();
    Ref<IS95Application> application = LoadMasterData(*client);
    Ref<IProject> project = Factory::Instance()->CreateProject(CObject(projectId));
    project->set_Application(application);
    application->get_Projects()->Add(CObject(project));
    Ref<testing::MinimalUpdateHandler> handler = MakeRef<testing::MinimalUpdateHandler>(application);

    const auto began = std::chrono::steady_clock::now();
    client->LoadProject(application, project, handler);
    const double seconds = Seconds(std::chrono::steady_clock::now() - began);
    state.SetIterationTime(seconds);

    if (project->get_Tasks()->Count() != taskCount) {
      state.SkipWithError("the loaded project lacks tasks");
      break;
    }
    measured.Add(run.Last("Project"), seconds);
    client->DataModuleDestroy();
    project->set_Application(nullptr);
    application->Clear();
  }
  measured.Report(state);
}

BENCHMARK(BM_SaveProject)->Arg(bench::SmokeOr(1000, 100))->Arg(10000)->UseManualTime()->Iterations(bench::SmokeOr(3, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Arg(bench::SmokeOr(1000, 100))->Arg(10000)->UseManualTime()->Iterations(bench::SmokeOr(3, 1))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
