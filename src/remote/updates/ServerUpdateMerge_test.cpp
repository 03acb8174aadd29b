// The merge's dispatch: which handler calls each struct class gives, in which order, and how
// a reader's failure ends the merge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/updates/ServerUpdateMerge.h"

namespace zelqo {
namespace {

std::string Id(const CObject& id) { return std::to_string(id.ToInt64()); }

// Records every call with its arguments; a find answers a new local object unless the
// struct's ID is listed in Missing.
class RecordingHandler : public Implements<TBaseInterfacedObject, IServerUpdateHandler> {
 public:
  RecordingHandler() : Project_(Factory::Instance()->CreateProject(CObject(int64_t{10}))) {}

  void BeginServerUpdates(Ref<IScheduleApplication>& application) override {
    Calls.push_back("Begin");
    application = nullptr;
  }
  void EndServerUpdates() override { Calls.push_back("End"); }
  void FindCalendarForUpdate(const UpdateInfo& info, Ref<ICalendar>& calendar) override {
    Calls.push_back("FindCalendar(" + Id(info.ObjectID) + ")");
    if (!IsMissing(info)) calendar = Factory::Instance()->CreateCalendar(info.ObjectID);
  }
  void CalendarUpdated(const Ref<ICalendar>& calendar, const CObject& parentID) override {
    Calls.push_back("CalendarUpdated(" + Id(calendar->get_ID()) + "," + Id(parentID) + ")");
  }
  void FindProjectForUpdate(const UpdateInfo& info, Ref<IProject>& project) override {
    Calls.push_back("FindProject(" + Id(info.ObjectID) + ")");
    if (!IsMissing(info)) project = Project_;
  }
  void ProjectUpdated(const Ref<IProject>&) override { Calls.push_back("ProjectUpdated"); }
  void FindTaskForUpdate(const CObject& projectID, const UpdateInfo& info, Ref<ITask>& task) override {
    Calls.push_back("FindTask(" + Id(projectID) + "," + Id(info.ObjectID) + ")");
    if (!IsMissing(info)) task = Factory::Instance()->CreateTask(info.ObjectID, Project_);
  }
  void TaskUpdated(const Ref<ITask>& task, const CObject& parentID, bool containsData) override {
    Calls.push_back("TaskUpdated(" + Id(task->get_ID()) + "," + Id(parentID) + "," +
                    (containsData ? "data" : "nodata") + ")");
  }
  void FindDependencyForUpdate(const CObject& projectID, const CObject& taskID, const UpdateInfo& info,
                               Ref<ITaskDependency>& dependency) override {
    Calls.push_back("FindDependency(" + Id(projectID) + "," + Id(taskID) + "," + Id(info.ObjectID) + ")");
    if (IsMissing(info)) return;
    Ref<ITask> successor = Factory::Instance()->CreateTask(taskID, Project_);
    dependency = Factory::Instance()->CreateTaskDependency(info.ObjectID, successor);
  }
  void DependencyUpdated(const Ref<ITaskDependency>&) override { Calls.push_back("DependencyUpdated"); }
  void FindResourceRequirementForUpdate(const CObject&, const CObject&, const UpdateInfo&,
                                        Ref<IResourceRequirement>&) override {
    Calls.push_back("FindRequirement");
  }
  void ResourceRequirementUpdated(const CObject&, const Ref<IResourceRequirement>&) override {
    Calls.push_back("RequirementUpdated");
  }
  void FindUnitOfMeasureForUpdate(const UpdateInfo&, Ref<IUnitOfMeasure>&) override { Calls.push_back("FindUnit"); }
  void UnitOfMeasureUpdated(const Ref<IUnitOfMeasure>&) override { Calls.push_back("UnitUpdated"); }
  void FindResourceForUpdate(const UpdateInfo&, Ref<IResource>&) override { Calls.push_back("FindResource"); }
  void ResourceUpdated(const Ref<IResource>&) override { Calls.push_back("ResourceUpdated"); }
  void FindResourceClassForUpdate(const UpdateInfo&, Ref<IS95ResourceClass>&) override {
    Calls.push_back("FindResourceClass");
  }
  void ResourceClassUpdated(const Ref<IS95ResourceClass>&) override { Calls.push_back("ResourceClassUpdated"); }

  std::vector<std::string> Calls;
  std::vector<int64_t> Missing;

 private:
  bool IsMissing(const UpdateInfo& info) const {
    for (int64_t id : Missing)
      if (info.ObjectID.ToInt64() == id) return true;
    return false;
  }

  Ref<IProject> Project_;
};

Ref<contract::Task> WireTask(int64_t id, int64_t projectID, int64_t parentID) {
  Ref<contract::Task> wire = MakeRef<contract::Task>();
  wire->set_ID(id);
  wire->set_ProjectID(projectID);
  wire->set_ParentID(parentID);
  wire->set_ContainsData(true);
  wire->set_Description(CString(u"remote"));
  return wire;
}

Ref<contract::Calendar> WireCalendar(int64_t id, int64_t parentID) {
  Ref<contract::Calendar> wire = MakeRef<contract::Calendar>();
  wire->set_ID(id);
  wire->set_ParentID(parentID);
  return wire;
}

Ref<contract::Dependency> WireDependency(int64_t id, int64_t projectID, int64_t taskID) {
  Ref<contract::Dependency> wire = MakeRef<contract::Dependency>();
  wire->set_ID(id);
  wire->set_ProjectID(projectID);
  wire->set_TaskID(taskID);
  return wire;
}

Ref<IList> ListOf(std::initializer_list<Ref<contract::UpdateableObject>> structs) {
  Ref<IList> list = MakeRef<CArrayList>();
  for (const auto& wire : structs) list->Add(CObject(wire));
  return list;
}

TEST(MergeServerUpdates, DispatchesEachStructByClassAndSkipsOthers) {
  Ref<contract::Space> space = MakeRef<contract::Space>();
  space->set_ID(5);
  Ref<IList> updates = ListOf({WireTask(20, 10, 11), space, WireCalendar(30, 3), WireDependency(40, 10, 12)});
  Ref<RecordingHandler> handler = MakeRef<RecordingHandler>();
  MergeServerUpdates(*handler, updates);
  EXPECT_EQ(handler->Calls, (std::vector<std::string>{"Begin", "FindTask(10,20)", "TaskUpdated(20,11,data)",
                                                      "FindCalendar(30)", "CalendarUpdated(30,3)",
                                                      "FindDependency(10,12,40)", "DependencyUpdated", "End"}));
}

TEST(MergeServerUpdates, AFindThatAnswersNoneGetsNoCallback) {
  Ref<RecordingHandler> handler = MakeRef<RecordingHandler>();
  handler->Missing = {30};
  MergeServerUpdates(*handler, ListOf({WireCalendar(30, 3), WireTask(20, 10, 0)}));
  EXPECT_EQ(handler->Calls, (std::vector<std::string>{"Begin", "FindCalendar(30)", "FindTask(10,20)",
                                                      "TaskUpdated(20,0,data)", "End"}));
}

TEST(MergeServerUpdates, AReaderFailureStillNotifiesEndsOnceAndLeavesTheRestUnapplied) {
  Ref<contract::Task> broken = WireTask(20, 10, 11);
  broken->get_Start()->set_Ticks(INT64_MAX);
  Ref<RecordingHandler> handler = MakeRef<RecordingHandler>();
  EXPECT_THROW(MergeServerUpdates(*handler, ListOf({broken, WireCalendar(30, 3)})), ArgumentOutOfRangeException);
  EXPECT_EQ(handler->Calls,
            (std::vector<std::string>{"Begin", "FindTask(10,20)", "TaskUpdated(20,11,data)", "End"}));
}

TEST(MergeServerUpdates, AnEmptyOrAbsentListStillBracketsTheMerge) {
  Ref<RecordingHandler> handler = MakeRef<RecordingHandler>();
  MergeServerUpdates(*handler, nullptr);
  MergeServerUpdates(*handler, ListOf({}));
  EXPECT_EQ(handler->Calls, (std::vector<std::string>{"Begin", "End", "Begin", "End"}));
}

}  // namespace
}  // namespace zelqo
