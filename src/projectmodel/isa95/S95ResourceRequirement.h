// The ISA-95 requirements: what a task asks of a resource or of any capable resource of a
// class, with the work's duration, where it lies in the task (Loading, LoadingOffset), the
// work still to do, the rule for using several resources' shifts, and conditions on the
// resource's property values.
//
//   Ref<IS95ResourceRequirement> r =
//       Factory::Instance()->CreateS95ResourceRequirement(id, taskID, latheClass, nullptr);
//   app->CapableResources(Query<IS95ResourceRequirementByClass>(r));
//
// Every ISA-95 requirement is a TS95ResourceRequirementByClass; a requirement names a
// resource (that one must do the work) or a class (any capable one may); when both are set
// the resource wins. TResourcePathNode binds a class requirement to one chosen resource while
// the scheduler enumerates combinations.
//
// Lifetime: reference-counted; a requirement owns its condition list, made when it is first
// read (most requirements never have conditions, and a large project holds many).
// Thread rules: none of its own; the condition list may be first read on two threads at once
// (an editor on the GUI thread, a background run): both get the same list.
#pragma once

#include <atomic>

#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TResourceRequirement.h"
#include "projectmodel/isa95/S95ResourceRequirementProperty.h"

namespace zelqo {

class TS95ResourceRequirement : public Implements<TResourceRequirement, IS95ResourceRequirement> {
 public:
  CTimeSpan get_Duration() override { return Duration_; }
  void set_Duration(const CTimeSpan& value) override;
  Loading get_Loading() override { return Loading_; }
  void set_Loading(Loading value) override;
  CTimeSpan get_LoadingOffset() override { return LoadingOffset_; }
  void set_LoadingOffset(const CTimeSpan& value) override;
  CTimeSpan get_WorkRemaining() override { return WorkRemaining_; }
  void set_WorkRemaining(const CTimeSpan& value) override;

 protected:
  // Made only as a requirement by class.
  TS95ResourceRequirement(const CObject& id, const CObject& taskID, const Ref<IResource>& resource)
      : Implements(id, taskID, resource) {}

  CTimeSpan Duration_;
  Loading Loading_;
  CTimeSpan LoadingOffset_;
  CTimeSpan WorkRemaining_;
};

class TS95ResourceRequirementByClass : public Implements<TS95ResourceRequirement, IS95ResourceRequirementByClass> {
 public:
  TS95ResourceRequirementByClass(const CObject& id, const Ref<IResource>& resource,
                                 const Ref<IS95ResourceClass>& resourceClass, const CObject& taskID);
  ~TS95ResourceRequirementByClass() override;

  ScheduleAcrossShifts get_ScheduleAcrossShifts() override { return ScheduleAcrossShifts_; }
  void set_ScheduleAcrossShifts(ScheduleAcrossShifts value) override;
  Ref<IS95ResourceClass> get_ResourceClass() override { return ResourceClass_; }
  void set_ResourceClass(const Ref<IS95ResourceClass>& value) override;
  // Always the same list; made by the first read.
  Ref<IS95ResourceRequirementPropertyList> get_RequirementProperties() override;

  // A new TResourceClassSelection of this requirement's resource and class.
  Ref<IBaseInterface> get_ResourceSelection();
  // A value that answers as a class selects that class and clears the resource; else one
  // that answers as a resource selects it and clears the class; else both are cleared.
  void set_ResourceSelection(const Ref<IBaseInterface>& value);

  // The factory's requirement of the same ID, task, resource and class with the same
  // values and copies of the conditions.
  CObject Clone() override;
  // With a resource, the resource's text; else the class's description; else the ID's text.
  CString ToString() override;

 protected:
  ScheduleAcrossShifts ScheduleAcrossShifts_;
  Ref<IS95ResourceClass> ResourceClass_;

 private:
  void RequirementPropertiesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);

  NotifyCollectionChangedEventHandlerProc RequirementPropertiesHandler();

  // Holds one reference; null until first read. Set once by compare-and-swap.
  std::atomic<TS95ResourceRequirementPropertyList*> RequirementProperties_{nullptr};
};

class TResourcePathNode : public TS95ResourceRequirementByClass {
 public:
  // Stands for requirement with resource chosen: same ID and class, no task key, the
  // requirement's duration, work, loading, rule for shifts and units; no conditions.
  TResourcePathNode(const Ref<IResource>& resource, const Ref<IS95ResourceRequirementByClass>& requirement);
};

}  // namespace zelqo
