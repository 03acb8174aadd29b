// Load profiles of capacity-constrained resources: profiles whose points list the tasks that
// load them, the load factor of each task on a resource, and the statistics of a profile over
// a period. Built by the load-factor profiler and the drum-buffer-rope loader, read by the
// resource-load window.
#pragma once

#include <cstdint>

#include "framework/collections/IDictionary.h"
#include "framework/collections/IList.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/Forward.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

// Pairs an ITask with the figures for its load on a resource: flags, load factor and window. There
// are no setters, so code holding this interface cannot change an entry through it. The virtual
// base, used throughout these interfaces, gives a class that implements several of them one shared
// IBaseInterface subobject.
class ICCRTask : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{67E18458-1C3E-427D-95E1-A33E9E8F35BE}");

  virtual ScheduleResult get_Flags() = 0;
  virtual double get_LoadFactor() = 0;
  virtual Ref<ITask> get_Task() = 0;
  virtual TimeInterval get_Window() = 0;

 protected:
  // Protected, as in the other interfaces here, so that outside code cannot delete an object
  // through an interface pointer.
  ~ICCRTask() = default;
};

class ICCRPoint : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{22DB774A-702E-4490-B809-ED7527C926ED}");

  // Elements are ICCRTask entries, which carry window and load factor; ICCRProfile::get_Tasks
  // returns plain ITask references instead.
  virtual Ref<List<Ref<ICCRTask>>> get_Tasks() = 0;
  virtual void set_Tasks(const Ref<List<Ref<ICCRTask>>>& value) = 0;

 protected:
  ~ICCRPoint() = default;
};

// The point list's second interface, beside IAvailabilityPointList.
class ICCRPointList : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{1AE676B6-87A7-48B7-8884-5F5867727478}");

  // A single settable slot on the list as a whole, not one per point.
  virtual Ref<ICCRTask> get_CurrentTask() = 0;
  virtual void set_CurrentTask(const Ref<ICCRTask>& value) = 0;

 protected:
  ~ICCRPointList() = default;
};

// Is itself an IAvailabilityProfile, so it can be passed wherever one is expected. The resource's
// availability is a separate profile reached through get_ResourceAvailability; take care not to
// mix the two, since both fit the same parameter type.
class ICCRProfile : public virtual IAvailabilityProfile {
 public:
  static constexpr GUID IID = Guid("{2064DDAC-4642-49C3-81FA-1890D65EBC0D}");

  virtual Ref<List<Ref<ITask>>> get_Tasks() = 0;
  virtual Ref<List<Ref<ITask>>> get_LateTasks() = 0;
  // The resource or resource class the profile belongs to.
  virtual Ref<IBaseInterface> get_Resource_or_Class() = 0;
  virtual Ref<IAvailabilityProfile> get_ResourceAvailability() = 0;
  // available and duration have the same type, so swapping them still compiles. The interval and
  // flags have the types that ICCRTask returns as window and flags; no load factor is passed in.
  virtual void AddTask(const Ref<ITask>& task, const TimeInterval& interval, const CTimeSpan& available,
                       const CTimeSpan& duration, ScheduleResult flags) = 0;
  // The period is chosen per call, and the result reports it back through get_Period along with
  // the profile through get_Profile.
  virtual Ref<IProfileStatistics> Statistics(const TimeInterval& period) = 0;

 protected:
  ~ICCRProfile() = default;
};

class ICCRProfileList : public virtual ArrayList {
 public:
  static constexpr GUID IID = Guid("{89ED414F-1D68-48D9-8286-B98817C318E4}");

  // The typed accessor has its own name because C++ cannot overload on return type alone.
  virtual Ref<ICCRProfile> get_Item_profile(int32_t index) = 0;
  virtual void set_Item_profile(int32_t index, const Ref<ICCRProfile>& value) = 0;

 protected:
  ~ICCRProfileList() = default;
};

// No identifier of its own (the null GUID).
class ICCRProfileDictionary : public virtual IDictionary {
 public:
  // ITaskLoadFactorDictionary has the same null value, so comparing IIDs cannot tell the two
  // dictionary interfaces apart.
  static constexpr GUID IID = GUID{};

  // Keys have the type that ICCRProfile::get_Resource_or_Class returns, so one dictionary can be
  // keyed by resources and resource classes alike.
  virtual Ref<ICCRProfile> get_Item_profile(const Ref<IBaseInterface>& key) = 0;
  virtual void set_Item_profile(const Ref<IBaseInterface>& key, const Ref<ICCRProfile>& value) = 0;
  using IDictionary::TryGetValue;
  // The using-declaration above keeps the inherited overloads visible; without it this declaration
  // would hide them.
  virtual bool TryGetValue(const Ref<IBaseInterface>& key, Ref<ICCRProfile>& value) = 0;
  // Returns nothing, so callers have to obtain the peak figures through other calls.
  virtual void CalculateProfilePeakLoad(const TimeInterval& period) = 0;

 protected:
  ~ICCRProfileDictionary() = default;
};

// The point and the peak load can be replaced after creation, while the task, the resource or
// class and the load factor are read-only here.
class ITaskLoadFactor : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{85B40FEF-8A7E-4590-BB1E-7A2BDE773DB1}");

  virtual Ref<ICCRPoint> get_Point() = 0;
  virtual void set_Point(const Ref<ICCRPoint>& value) = 0;
  virtual Ref<IBaseInterface> get_Resource_or_Class() = 0;
  virtual Ref<ITask> get_Task() = 0;
  virtual double get_LoadFactor() = 0;
  virtual double get_PeakLoad() = 0;
  virtual void set_PeakLoad(double value) = 0;

 protected:
  ~ITaskLoadFactor() = default;
};

class ITaskLoadFactorList : public virtual ArrayList {
 public:
  static constexpr GUID IID = Guid("{9A7EB6F0-B822-4764-B251-05FC9828027B}");

  virtual Ref<ITaskLoadFactor> get_Item_factor(int32_t index) = 0;
  virtual void set_Item_factor(int32_t index, const Ref<ITaskLoadFactor>& value) = 0;

 protected:
  ~ITaskLoadFactorList() = default;
};

// No identifier of its own (the null GUID).
class ITaskLoadFactorDictionary : public virtual IDictionary {
 public:
  static constexpr GUID IID = GUID{};

  // Unlike ICCRProfileDictionary, this interface declares no typed setter to match.
  virtual Ref<ITaskLoadFactor> get_Item_factor(const Ref<ITask>& key) = 0;
  using IDictionary::TryGetValue;
  virtual bool TryGetValue(const Ref<ITask>& key, Ref<ITaskLoadFactor>& value) = 0;

 protected:
  ~ITaskLoadFactorDictionary() = default;
};

// A read-only counterpart of ITaskLoadFactor without the task and the peak load.
class ICCRValue : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{18672417-4DA6-4FD4-B01F-73D48E9CA1F4}");

  virtual Ref<ICCRPoint> get_Point() = 0;
  virtual Ref<IBaseInterface> get_Resource_or_Class() = 0;
  virtual double get_LoadFactor() = 0;

 protected:
  ~ICCRValue() = default;
};

class ICCRValueList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{1173C812-69B3-4EEC-8291-8C948CABD8C2}");

  virtual Ref<ICCRValue> get_Item_value(int32_t index) = 0;
  virtual void set_Item_value(int32_t index, const Ref<ICCRValue>& value) = 0;
  // The ordering comes entirely from the comparer passed in; this interface names no default.
  virtual void Sort(const Ref<IComparer>& comparer) = 0;

 protected:
  ~ICCRValueList() = default;
};

class IProfileStatistics : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{1CEAF86C-93B7-4123-8E5A-F881FD4BA4CD}");

  virtual double get_AverageLoad() = 0;
  virtual Ref<List<Ref<ITask>>> get_LateTasks() = 0;
  virtual double get_PeakLoad() = 0;
  virtual TimeInterval get_PeakLoadInterval() = 0;
  virtual TimeInterval get_Period() = 0;
  virtual Ref<ICCRProfile> get_Profile() = 0;
  // Spelled with a capital "Or", unlike get_Resource_or_Class elsewhere, so a class implementing
  // both kinds of interface must define both methods.
  virtual Ref<IBaseInterface> get_Resource_Or_Class() = 0;
  virtual Ref<List<Ref<ITask>>> get_Tasks() = 0;
  virtual Ref<List<Ref<ITask>>> get_TasksToComplete() = 0;
  virtual Ref<List<Ref<ITask>>> get_TasksToStart() = 0;
  virtual Ref<List<Ref<ITask>>> get_TasksInProgress() = 0;
  virtual CTimeSpan get_WorkHours() = 0;

 protected:
  ~IProfileStatistics() = default;
};

}  // namespace zelqo
