#include "remote/updates/ServerUpdateMerge.h"

#include "framework/threading/EventPump.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/mapping/StructReaders.h"
#include "remote/mapping/internal/RequireInterface.h"
#include "remote/updates/UpdateStates.h"

namespace zelqo {
namespace {

// The updated callback follows the reader even when the reader raises.
template <class Read, class Updated>
void ApplyThenNotify(Read read, Updated updated) {
  try {
    read();
  } catch (...) {
    updated();
    throw;
  }
  updated();
}

class MergeDispatch {
 public:
  MergeDispatch(IServerUpdateHandler& handler, Ref<IScheduleApplication> application)
      : Handler_(handler), Application_(std::move(application)) {}

  void Merge(contract::UpdateableObject& wire) {
    const UpdateInfo info = WireObjectToUpdateInfo(wire);
    if (auto* project = dynamic_cast<contract::Project*>(&wire)) return MergeProject(*project, info);
    if (auto* calendar = dynamic_cast<contract::Calendar*>(&wire)) return MergeCalendar(*calendar, info);
    if (auto* task = dynamic_cast<contract::Task*>(&wire)) return MergeTask(*task, info);
    if (auto* dependency = dynamic_cast<contract::Dependency*>(&wire)) return MergeDependency(*dependency, info);
    if (auto* requirement = dynamic_cast<contract::ResourceRequirement*>(&wire))
      return MergeRequirement(*requirement, info);
    if (auto* unit = dynamic_cast<contract::UOM*>(&wire)) return MergeUnit(*unit, info);
    if (auto* resource = dynamic_cast<contract::Resource*>(&wire)) return MergeResource(*resource, info);
    if (auto* resourceClass = dynamic_cast<contract::ResourceClass*>(&wire))
      return MergeResourceClass(*resourceClass, info);
  }

 private:
  void MergeProject(contract::Project& wire, const UpdateInfo& info) {
    Ref<IProject> project;
    Handler_.FindProjectForUpdate(info, project);
    if (!project) return;
    ApplyThenNotify([&] { ReadProject(wire, project, Application_); },
                    [&] { Handler_.ProjectUpdated(project); });
  }

  void MergeCalendar(contract::Calendar& wire, const UpdateInfo& info) {
    Ref<ICalendar> calendar;
    Handler_.FindCalendarForUpdate(info, calendar);
    if (!calendar) return;
    ApplyThenNotify([&] { ReadCalendar(wire, calendar); },
                    [&] { Handler_.CalendarUpdated(calendar, CObject(wire.get_ParentID())); });
  }

  void MergeTask(contract::Task& wire, const UpdateInfo& info) {
    Ref<ITask> task;
    Handler_.FindTaskForUpdate(CObject(wire.get_ProjectID()), info, task);
    if (!task) return;
    ApplyThenNotify([&] { ReadTask(wire, task, Application_); },
                    [&] { Handler_.TaskUpdated(task, CObject(wire.get_ParentID()), wire.get_ContainsData()); });
  }

  void MergeDependency(contract::Dependency& wire, const UpdateInfo& info) {
    Ref<ITaskDependency> dependency;
    Handler_.FindDependencyForUpdate(CObject(wire.get_ProjectID()), CObject(wire.get_TaskID()), info, dependency);
    if (!dependency) return;
    ApplyThenNotify([&] { ReadDependency(wire, dependency); },
                    [&] { Handler_.DependencyUpdated(dependency); });
  }

  void MergeRequirement(contract::ResourceRequirement& wire, const UpdateInfo& info) {
    Ref<IResourceRequirement> requirement;
    const CObject projectID(wire.get_ProjectID());
    Handler_.FindResourceRequirementForUpdate(projectID, CObject(wire.get_TaskID()), info, requirement);
    if (!requirement) return;
    ApplyThenNotify(
        [&] {
          ReadResourceRequirement(wire, internal::RequireInterface<IS95ResourceRequirementByClass>(requirement),
                                  Application_);
        },
        [&] { Handler_.ResourceRequirementUpdated(projectID, requirement); });
  }

  void MergeUnit(contract::UOM& wire, const UpdateInfo& info) {
    Ref<IUnitOfMeasure> unit;
    Handler_.FindUnitOfMeasureForUpdate(info, unit);
    if (!unit) return;
    ApplyThenNotify([&] { ReadUnitOfMeasure(wire, unit); }, [&] { Handler_.UnitOfMeasureUpdated(unit); });
  }

  void MergeResource(contract::Resource& wire, const UpdateInfo& info) {
    Ref<IResource> resource;
    Handler_.FindResourceForUpdate(info, resource);
    if (!resource) return;
    ApplyThenNotify([&] { ReadResource(wire, internal::RequireInterface<IS95Resource>(resource), Application_); },
                    [&] { Handler_.ResourceUpdated(resource); });
  }

  void MergeResourceClass(contract::ResourceClass& wire, const UpdateInfo& info) {
    Ref<IS95ResourceClass> resourceClass;
    Handler_.FindResourceClassForUpdate(info, resourceClass);
    if (!resourceClass) return;
    ApplyThenNotify([&] { ReadResourceClass(wire, resourceClass, Application_); },
                    [&] { Handler_.ResourceClassUpdated(resourceClass); });
  }

  IServerUpdateHandler& Handler_;
  Ref<IScheduleApplication> Application_;
};

}  // namespace

void MergeServerUpdates(IServerUpdateHandler& handler, const Ref<IList>& updates) {
  Ref<IScheduleApplication> application;
  handler.BeginServerUpdates(application);
  try {
    MergeDispatch dispatch(handler, application);
    const int32_t count = updates ? updates->Count() : 0;
    for (int32_t i = 0; i < count; ++i) {
      const CObject element = updates->get_Item(i);
      auto* wire = dynamic_cast<contract::UpdateableObject*>(element.ToInterface().get());
      if (wire) dispatch.Merge(*wire);
      // An imported project's answer is a record per task, link and requirement: seconds of
      // merging that a window can show the progress of.
      LetEventsThrough(i + 1, count);
    }
  } catch (...) {
    EndLoopProgress();
    handler.EndServerUpdates();
    throw;
  }
  EndLoopProgress();
  handler.EndServerUpdates();
}

}  // namespace zelqo
