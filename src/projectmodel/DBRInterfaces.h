// Drum-buffer-rope: the resource that may be capacity constrained (the class of every
// resource the default factory creates), the per-task information of a drum-buffer-rope run,
// and the run's loader and sorter.
#pragma once

#include "framework/collections/IList.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

class IEnumerable;

class IDBRResource : public virtual IS95Resource {
 public:
  static constexpr GUID IID = Guid("{6900E52C-1415-4106-B149-952009D0E2B8}");

  virtual CCRTypeFlag get_CCRType() = 0;
  virtual void set_CCRType(CCRTypeFlag value) = 0;

 protected:
  ~IDBRResource() = default;
};

class IDBRTaskInformation : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{AE551793-6A84-4506-BFFB-3300FB2B5DE6}");

  virtual TimeInterval get_EstimatedScheduleWindow() = 0;
  virtual void set_EstimatedScheduleWindow(const TimeInterval& value) = 0;
  virtual double get_LoadFactor() = 0;
  virtual void set_LoadFactor(double value) = 0;
  virtual CTimeSpan get_PredecessorLength() = 0;
  virtual void set_PredecessorLength(const CTimeSpan& value) = 0;
  virtual bool get_PredecessorLengthSet() = 0;
  virtual void set_PredecessorLengthSet(bool value) = 0;
  virtual CTimeSpan get_SuccessorLength() = 0;
  virtual void set_SuccessorLength(const CTimeSpan& value) = 0;
  virtual bool get_SuccessorLengthSet() = 0;
  virtual void set_SuccessorLengthSet(bool value) = 0;

 protected:
  ~IDBRTaskInformation() = default;
};

class IDBRTask_Loader : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{E964C84B-527C-4897-9E4A-A4838FEF9C98}");

  virtual Ref<ICCRProfileDictionary> get_CCRProfiles() = 0;
  // filter: in the statuses of the tasks to profile; out as the loader used it.
  virtual Ref<ICCRProfileDictionary> BuildCCRProfiles(const Ref<IScheduler>& scheduler, const Ref<IProject>& project,
                                                      StatusCode& filter) = 0;
  // The capacity-constrained profiles touching the window.
  virtual Ref<IEnumerable> GetProfilesInWindow(const TimeInterval& window) = 0;
  virtual Ref<ITaskLoadFactorList> GetTaskLoadFactorList(const Ref<IScheduler>& scheduler) = 0;
  virtual Ref<IList> get_TasksWithoutLoadFactor() = 0;

 protected:
  ~IDBRTask_Loader() = default;
};

class IDBRTask_Sorter : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{F74DAA8A-61C6-4CC4-9DD0-56049AC768CF}");

  virtual CCRLevelFlag get_CCRScheduleLevel() = 0;
  virtual void set_CCRScheduleLevel(CCRLevelFlag value) = 0;
  virtual double get_CCRThreshold() = 0;
  virtual void set_CCRThreshold(double value) = 0;
  virtual Ref<ICCRValueList> get_CCRValues() = 0;

 protected:
  ~IDBRTask_Sorter() = default;
};

}  // namespace zelqo
