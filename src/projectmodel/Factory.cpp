/*
 * Builds the default model objects and holds the single installed factory through which callers
 * reach the creators. Two file-level variables carry that state: an atomic pointer that readers
 * load and a guard that owns the object behind it. Instance fills both on first use, while
 * SetFactory empties and refills them in an order that keeps the pointer from naming a freed
 * factory. Nearly every creator is one allocation returned through an interface; the few that call
 * another creator do so through virtual dispatch, so a subclass's override takes effect there as
 * well.
 */
#include "projectmodel/Factory.h"

#include <atomic>

#include "data/DataModelColumnCollection.h"
#include "framework/system/AutoObject.h"
#include "framework/system/CException.h"
#include "framework/threading/Lock.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/AvailabilityPoint.h"
#include "projectmodel/AvailabilityPointList.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/Calendar.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/CalendarRuleList.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TProjectList.h"
#include "projectmodel/TResourceList.h"
#include "projectmodel/TResourceRequirement.h"
#include "projectmodel/TResourceRequirementList.h"
#include "projectmodel/TTask.h"
#include "projectmodel/TTaskDependency.h"
#include "projectmodel/TTaskDependencyList.h"
#include "projectmodel/TProjectDataModel.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/isa95/DBRResource.h"
#include "projectmodel/isa95/S95Application.h"
#include "projectmodel/isa95/S95PropertyClass.h"
#include "projectmodel/isa95/S95PropertyValue.h"
#include "projectmodel/isa95/S95Resource.h"
#include "projectmodel/isa95/S95ResourceClass.h"
#include "projectmodel/isa95/S95ResourceRequirement.h"
#include "projectmodel/isa95/S95ResourceRequirementProperty.h"
#include "projectmodel/isa95/UnitOfMeasure.h"

namespace zelqo {

namespace {

// The installed factory and the guard that owns it. Instance reads the pointer without the
// lock once it is set.
std::atomic<Factory*> Installed_{nullptr};
// Not atomic, unlike the pointer: Instance assigns it under the lock but SetFactory takes no lock,
// which is why SetFactory needs to run while no other thread can be inside Instance.
Ref<IAutoObject> Guard_;

}  // namespace

// Uses double-checked locking. If two threads both find the pointer null, the first to get the
// lock creates the factory; the second then finds it set at the inner test and returns the same
// one.
Factory* Factory::Instance() {
  if (Factory* f = Installed_.load(std::memory_order_acquire)) return f;
  Ref<IInterface> guard = Lock();
  // The test is repeated because another thread may have installed a factory while this one
  // waited. Relaxed order is enough here, since the lock already orders this load after that
  // thread's store.
  if (!Installed_.load(std::memory_order_relaxed)) {
    Factory* created = nullptr;
    Guard_ = AutoObject::Guard(new Factory(), created);
    // Stored last, with release order, so a thread whose acquire load sees the pointer also sees a
    // fully constructed factory that already has its owner.
    Installed_.store(created, std::memory_order_release);
  }
  return Installed_.load(std::memory_order_relaxed);
}

void Factory::SetFactory(Factory* factory) {
  // Guarding the installed factory a second time would free it under its new guard.
  if (factory && factory == Installed_.load(std::memory_order_relaxed)) return;
  // The pointer is cleared before the guard lets go, so it never refers to a factory that is being
  // freed. Pointers callers obtained earlier from Instance become invalid at the next line.
  Installed_.store(nullptr, std::memory_order_release);
  Guard_ = nullptr;  // frees the previous factory
  if (!factory) return;
  Factory* installed = nullptr;
  Guard_ = AutoObject::Guard(factory, installed);
  Installed_.store(installed, std::memory_order_release);
}

// A later call to Instance creates and installs a fresh default factory, so shut-down code that
// still asks for one brings it back to life.
void Factory::ReleaseInstance() { SetFactory(nullptr); }

Ref<IDataModelColumnCollection> Factory::CreateDataModelColumnCollection(const Ref<IDataModel>& dataModel) {
  return MakeRef<DataModelColumnCollection>(dataModel.get());
}

// The object is handed out as a plain IBaseInterface; a caller that needs one of its other
// interfaces queries for it, as CreateProject does.
Ref<IBaseInterface> Factory::CreateProjectDataModel() { return Ref<IProject>(MakeRef<TProjectDataModel>()); }

Ref<ICalendar> Factory::CreateCalendar(const CObject& id) { return MakeRef<TCalendar>(id); }

Ref<ICalendarRule> Factory::CreateCalendarRule(const CObject& id) { return MakeRef<TCalendarRule>(id); }

Ref<ICalendarList> Factory::CreateCalendarList() { return MakeRef<TCalendarList>(); }

Ref<ICalendarRuleList> Factory::CreateCalendarRuleList() { return MakeRef<TCalendarRuleList>(); }

Ref<IProject> Factory::CreateProject(const CObject& id) {
  Ref<IBaseInterface> model = CreateProjectDataModel();
  // An override of CreateProjectDataModel may return any object, so support for IProject is tested
  // at run time. The ID is set afterwards because that creator takes none.
  Ref<IProject> project = Query<IProject>(model);
  if (!project) throw CException(u"Object must support IProject interface");
  project->set_ID(id);
  return project;
}

Ref<IProjectList> Factory::CreateProjectList() { return MakeRef<TProjectList>(); }

// CreateS95Resource does not pass through here: overriding CreateDBRResource changes both
// drum-buffer-rope and plain resources but leaves that creator alone.
Ref<IResource> Factory::CreateResource(const CObject& id) { return CreateDBRResource(id); }

Ref<IResourceList> Factory::CreateResourceList() { return MakeRef<TResourceList>(); }

Ref<IResourceRequirement> Factory::CreateResourceRequirement(const CObject& id, const CObject& taskID,
                                                             const Ref<IResource>& resource) {
  return MakeRef<TResourceRequirement>(id, taskID, resource);
}

Ref<IResourceRequirementList> Factory::CreateResourceRequirementList(const Ref<IProject>&) {
  return MakeRef<TResourceRequirementList>();
}

Ref<ITask> Factory::CreateTask(const CObject& id, const Ref<IProject>& project) {
  return MakeRef<TTask>(id, project.get());
}

// Builds its object directly instead of calling the five-argument overload, so a subclass that
// replaces the dependency class has to override both.
Ref<ITaskDependency> Factory::CreateTaskDependency(const CObject& id, const Ref<ITask>& successorTask) {
  return MakeRef<TTaskDependency>(id, CObject(successorTask));
}

Ref<ITaskDependency> Factory::CreateTaskDependency(const CObject& id, const CObject& predecessor,
                                                   const CObject& successor, DependencyType relation,
                                                   const CTimeSpan& lag) {
  return MakeRef<TTaskDependency>(id, predecessor, successor, relation, lag);
}

Ref<IAvailabilityPoint> Factory::CreateAvailabilityPoint(const CDateTime& date, double units,
                                                         AvailabilityPointFlags flags) {
  return MakeRef<AvailabilityPoint>(date, units, flags);
}

Ref<IAvailabilityPoint> Factory::CreateAvailabilityPoint(const Ref<IAvailabilityPoint>& point) {
  if (!point) throw ArgumentNullException(u"APoint");
  // Only date, units and flags are carried over; a subclass whose points hold more has to override
  // this overload to copy the rest.
  return CreateAvailabilityPoint(point->get_DateTime(), point->get_Units(), point->get_Flags());
}

Ref<IAvailabilityPointList> Factory::CreateAvailabilityPointList() { return MakeRef<AvailabilityPointList>(); }

Ref<IAvailabilityProfileList> Factory::CreateAvailabilityProfileList(const Ref<IAvailabilityProfile>&) {
  return MakeRef<AvailabilityProfileList>();
}

Ref<IS95PropertyClass> Factory::CreateS95PropertyClass(const Ref<IS95ResourceClass>& resourceClass, const CObject& id) {
  return MakeRef<TS95PropertyClass>(resourceClass.get(), id);
}

Ref<IS95PropertyClassList> Factory::CreateS95PropertyClassList(const Ref<IS95ResourceClass>& resourceClass) {
  return MakeRef<TS95PropertyClassList>(resourceClass.get());
}

Ref<IS95Resource> Factory::CreateS95Resource(const CObject& id) { return MakeRef<TS95Resource>(id); }

Ref<IS95ResourceClass> Factory::CreateS95ResourceClass(const CObject& id) { return MakeRef<TS95ResourceClass>(id); }

Ref<IS95ResourceClassList> Factory::CreateS95ResourceClassList(const Ref<IBaseInterface>& owner) {
  return MakeRef<TS95ResourceClassList>(owner.get());
}

Ref<IS95ResourceRequirement> Factory::CreateS95ResourceRequirement(const CObject& id, const CObject& taskID,
                                                                   const Ref<IS95ResourceClass>& resourceClass,
                                                                   const Ref<IS95Resource>& resource) {
  // The constructor takes resource before class and the task ID last, unlike this creator's own
  // parameter order.
  return MakeRef<TS95ResourceRequirementByClass>(id, resource, resourceClass, taskID);
}

Ref<IS95ResourceRequirementProperty> Factory::CreateS95ResourceRequirementProperty(
    const CObject& id, const Ref<IS95PropertyClass>& propertyClass) {
  return MakeRef<TS95ResourceRequirementProperty>(id, propertyClass);
}

Ref<IS95PropertyValue> Factory::CreateS95PropertyValue(const CObject& id, const Ref<IS95PropertyClass>& propertyClass) {
  return MakeRef<TS95PropertyValue>(id, propertyClass);
}

Ref<IS95PropertyValueList> Factory::CreateS95PropertyValueList(const Ref<IS95Resource>& owner) {
  return MakeRef<TS95PropertyValueList>(owner.get());
}

Ref<IUnitOfMeasure> Factory::CreateUnitOfMeasure(const CObject& id) { return MakeRef<TUnitOfMeasure>(id); }

Ref<IUnitOfMeasureList> Factory::CreateUnitOfMeasureList() { return MakeRef<TUnitOfMeasureList>(); }

// CreateResource ends here too, so an override also decides the class of ordinary resources.
Ref<IDBRResource> Factory::CreateDBRResource(const CObject& id) { return MakeRef<TDBRResource>(id); }

Ref<ITaskDependencyList> Factory::CreateTaskDependencyList() { return MakeRef<TTaskDependencyList>(); }

Ref<IS95Application> Factory::CreateS95Application() { return MakeRef<TS95Application>(); }

}  // namespace zelqo
