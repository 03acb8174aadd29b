// Factory: the one place where model objects come into being. Model code, the engines, the
// service client and the dialogs never name a model class; they ask the installed factory:
//
//   Ref<ICalendar> c = Factory::Instance()->CreateCalendar(CObject(int64_t{-1}));
//
// The application installs, once at start-up, a subclass whose creators build its extended
// classes (SetFactory); a subclass overrides single creators and inherits the rest. The data
// layer takes the column collection of every data model from the installed factory too
// (ProjectModelStartup makes the installed factory the data layer's
// ColumnCollectionCreator).
//
// Lifetime: the installed factory is owned by this unit (through an AutoObject guard) and
// freed when it is replaced or when the project model shuts down. Callers receive it from
// Instance and never free it. Thread rules: SetFactory during start-up only, before a second
// thread exists; Instance creates the default factory under the process-wide lock.
#pragma once

#include "data/ColumnCollectionCreator.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CObject.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

class Factory : public TObject, public ColumnCollectionCreator {
 public:
  Factory() = default;
  Factory(const Factory&) = delete;
  Factory& operator=(const Factory&) = delete;

  // The installed factory; a default Factory is created and installed when there is none.
  static Factory* Instance();
  // Installs factory, taking ownership, after freeing the previously installed one. Nullptr
  // leaves none installed (the next Instance creates a default one). Installing the factory
  // that is already installed changes nothing.
  static void SetFactory(Factory* factory);
  // Frees the installed factory (the project model's shut-down).
  static void ReleaseInstance();

  // Virtual creators, in the order a replacing factory overrides them. "id" arguments are
  // identifiers (Int64 values, negative for objects created locally).
  Ref<IDataModelColumnCollection> CreateDataModelColumnCollection(const Ref<IDataModel>& dataModel) override;
  // The project data model as an object: at once a project, a data model and a view.
  virtual Ref<IBaseInterface> CreateProjectDataModel();
  virtual Ref<ICalendar> CreateCalendar(const CObject& id);
  virtual Ref<ICalendarRule> CreateCalendarRule(const CObject& id);
  virtual Ref<ICalendarList> CreateCalendarList();
  virtual Ref<ICalendarRuleList> CreateCalendarRuleList();
  // CreateProjectDataModel's object as IProject, with that ID; CException "Object must
  // support IProject interface" when it is no project.
  virtual Ref<IProject> CreateProject(const CObject& id);
  virtual Ref<IProjectList> CreateProjectList();
  // Whatever this factory's CreateDBRResource makes: every resource is a drum-buffer-rope
  // resource unless a subclass says otherwise.
  virtual Ref<IResource> CreateResource(const CObject& id);
  virtual Ref<IResourceList> CreateResourceList();
  virtual Ref<IResourceRequirement> CreateResourceRequirement(const CObject& id, const CObject& taskID,
                                                              const Ref<IResource>& resource);
  virtual Ref<IResourceRequirementList> CreateResourceRequirementList(const Ref<IProject>& project);
  virtual Ref<ITask> CreateTask(const CObject& id, const Ref<IProject>& project);
  // The successor key holds successorTask itself; no predecessor, relation or lag.
  virtual Ref<ITaskDependency> CreateTaskDependency(const CObject& id, const Ref<ITask>& successorTask);
  virtual Ref<ITaskDependency> CreateTaskDependency(const CObject& id, const CObject& predecessor,
                                                    const CObject& successor, DependencyType relation,
                                                    const CTimeSpan& lag);
  virtual Ref<IAvailabilityPoint> CreateAvailabilityPoint(const CDateTime& date, double units,
                                                          AvailabilityPointFlags flags);
  // A copy made by this factory's three-argument creator, so an override of that one also
  // governs copies.
  virtual Ref<IAvailabilityPoint> CreateAvailabilityPoint(const Ref<IAvailabilityPoint>& point);
  virtual Ref<IAvailabilityPointList> CreateAvailabilityPointList();
  virtual Ref<IAvailabilityProfileList> CreateAvailabilityProfileList(const Ref<IAvailabilityProfile>& profile);
  virtual Ref<IS95PropertyClass> CreateS95PropertyClass(const Ref<IS95ResourceClass>& resourceClass, const CObject& id);
  virtual Ref<IS95PropertyClassList> CreateS95PropertyClassList(const Ref<IS95ResourceClass>& resourceClass);
  virtual Ref<IS95Resource> CreateS95Resource(const CObject& id);
  virtual Ref<IS95ResourceClass> CreateS95ResourceClass(const CObject& id);
  virtual Ref<IS95ResourceClassList> CreateS95ResourceClassList(const Ref<IBaseInterface>& owner);
  // Either the class or the resource may be absent.
  virtual Ref<IS95ResourceRequirement> CreateS95ResourceRequirement(const CObject& id, const CObject& taskID,
                                                                    const Ref<IS95ResourceClass>& resourceClass,
                                                                    const Ref<IS95Resource>& resource);
  virtual Ref<IS95ResourceRequirementProperty> CreateS95ResourceRequirementProperty(
      const CObject& id, const Ref<IS95PropertyClass>& propertyClass);
  virtual Ref<IS95PropertyValue> CreateS95PropertyValue(const CObject& id, const Ref<IS95PropertyClass>& propertyClass);
  virtual Ref<IS95PropertyValueList> CreateS95PropertyValueList(const Ref<IS95Resource>& owner);
  virtual Ref<IUnitOfMeasure> CreateUnitOfMeasure(const CObject& id);
  virtual Ref<IUnitOfMeasureList> CreateUnitOfMeasureList();
  virtual Ref<IDBRResource> CreateDBRResource(const CObject& id);

  // Not virtual: no replacing factory changes what these build.
  Ref<ITaskDependencyList> CreateTaskDependencyList();
  Ref<IS95Application> CreateS95Application();
};

}  // namespace zelqo
