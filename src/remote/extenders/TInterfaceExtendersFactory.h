// TInterfaceExtendersFactory: the model's factory that the application installs at start-up
// (RemoteStartup), so that every model object the program creates is one of the extended
// classes that carry the service's version and extra fields. Every creator it does not
// override is Factory's; so every resource, asked for as an ISA-95, a drum-buffer-rope or a
// plain resource, is a TExtendedResource.
//
// Lifetime: owned by Factory once installed. Thread rules: those of Factory.
#pragma once

#include "projectmodel/Factory.h"

namespace zelqo {

class TInterfaceExtendersFactory : public Factory {
 public:
  Ref<IBaseInterface> CreateProjectDataModel() override;
  Ref<ICalendar> CreateCalendar(const CObject& id) override;
  Ref<ICalendarRule> CreateCalendarRule(const CObject& id) override;
  Ref<ITask> CreateTask(const CObject& id, const Ref<IProject>& project) override;
  Ref<ITaskDependency> CreateTaskDependency(const CObject& id, const Ref<ITask>& successorTask) override;
  Ref<ITaskDependency> CreateTaskDependency(const CObject& id, const CObject& predecessor, const CObject& successor,
                                            DependencyType relation, const CTimeSpan& lag) override;
  Ref<IS95Resource> CreateS95Resource(const CObject& id) override;
  Ref<IS95ResourceClass> CreateS95ResourceClass(const CObject& id) override;
  Ref<IS95ResourceRequirement> CreateS95ResourceRequirement(const CObject& id, const CObject& taskID,
                                                            const Ref<IS95ResourceClass>& resourceClass,
                                                            const Ref<IS95Resource>& resource) override;
  Ref<IUnitOfMeasure> CreateUnitOfMeasure(const CObject& id) override;
  Ref<IDBRResource> CreateDBRResource(const CObject& id) override;
};

}  // namespace zelqo
