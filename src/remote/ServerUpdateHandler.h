// IServerUpdateHandler: the callback through which the merge of update structs (the answer
// of a save, the records that come with a loaded project, the service's pushes) finds and
// places local objects. The master data module implements it.
//
// Each Find… answers the local object to apply the struct to, or none to apply nothing; each
// …Updated follows an applied struct so that the handler can place a new object. Begin and
// End bracket one merge. Called on the GUI thread.
#pragma once

#include "framework/system/BaseInterface.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/DataAccess.h"

namespace zelqo {

class IServerUpdateHandler : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{7C7447F2-D90B-47D8-BAC1-DB3F81142514}");

  // Opens the handler's update bracket; application resolves the structs' references.
  virtual void BeginServerUpdates(Ref<IScheduleApplication>& application) = 0;
  virtual void EndServerUpdates() = 0;
  virtual void FindCalendarForUpdate(const UpdateInfo& info, Ref<ICalendar>& calendar) = 0;
  virtual void CalendarUpdated(const Ref<ICalendar>& calendar, const CObject& parentID) = 0;
  virtual void FindProjectForUpdate(const UpdateInfo& info, Ref<IProject>& project) = 0;
  virtual void ProjectUpdated(const Ref<IProject>& project) = 0;
  virtual void FindTaskForUpdate(const CObject& projectID, const UpdateInfo& info, Ref<ITask>& task) = 0;
  virtual void TaskUpdated(const Ref<ITask>& task, const CObject& parentID, bool containsData) = 0;
  virtual void FindDependencyForUpdate(const CObject& projectID, const CObject& taskID, const UpdateInfo& info,
                                       Ref<ITaskDependency>& dependency) = 0;
  virtual void DependencyUpdated(const Ref<ITaskDependency>& dependency) = 0;
  virtual void FindResourceRequirementForUpdate(const CObject& projectID, const CObject& taskID,
                                                const UpdateInfo& info, Ref<IResourceRequirement>& requirement) = 0;
  virtual void ResourceRequirementUpdated(const CObject& projectID, const Ref<IResourceRequirement>& requirement) = 0;
  virtual void FindUnitOfMeasureForUpdate(const UpdateInfo& info, Ref<IUnitOfMeasure>& unit) = 0;
  virtual void UnitOfMeasureUpdated(const Ref<IUnitOfMeasure>& unit) = 0;
  virtual void FindResourceForUpdate(const UpdateInfo& info, Ref<IResource>& resource) = 0;
  virtual void ResourceUpdated(const Ref<IResource>& resource) = 0;
  virtual void FindResourceClassForUpdate(const UpdateInfo& info, Ref<IS95ResourceClass>& resourceClass) = 0;
  virtual void ResourceClassUpdated(const Ref<IS95ResourceClass>& resourceClass) = 0;

 protected:
  ~IServerUpdateHandler() = default;
};

}  // namespace zelqo
