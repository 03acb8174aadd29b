// The resource interfaces: a resource with its availability profile and calendar, the list
// of resources, and the per-resource analysis (tasks and total work) the engines collect.
#pragma once

#include <cstdint>

#include "framework/collections/IDictionary.h"
#include "framework/collections/IList.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"

namespace zelqo {

class IResource : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{02507F1B-E75F-4AD2-A3DE-50380F215A0D}");

  virtual bool get_AllowMultiTasking() = 0;
  virtual void set_AllowMultiTasking(bool value) = 0;
  // Null before the first reset.
  virtual Ref<IAvailabilityProfile> get_AllocatedProfile() = 0;
  virtual Ref<ICalendar> get_Calendar() = 0;
  virtual void set_Calendar(const Ref<ICalendar>& value) = 0;
  virtual CString get_Description() = 0;
  virtual void set_Description(const CString& value) = 0;
  virtual Ref<IAvailabilityProfile> get_Profile() = 0;
  virtual void ResetAllocatedProfile() = 0;

 protected:
  ~IResource() = default;
};

class IResourceList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{CD8E455E-11EE-4469-AEE4-E02509F32350}");

  virtual Ref<IResource> get_Item_resource(int32_t index) = 0;
  virtual void set_Item_resource(int32_t index, const Ref<IResource>& value) = 0;
  // The first resource with that ID, null when none.
  virtual Ref<IResource> Lookup(const CObject& id) = 0;

 protected:
  ~IResourceList() = default;
};

class IResourceAnalyse : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{79053B33-FBD2-4FD3-8CA9-D97BEC1FF05A}");

  virtual Ref<IResource> get_Resource() = 0;
  virtual Ref<ITaskList> get_Tasks() = 0;
  virtual CTimeSpan get_TotalDuration() = 0;
  // Appends the task and adds duration to the total.
  virtual void AddTask(const Ref<ITask>& task, const CTimeSpan& duration) = 0;

 protected:
  ~IResourceAnalyse() = default;
};

class IResourceAnalyseDictionary : public virtual IDictionary {
 public:
  static constexpr GUID IID = Guid("{7FDAACBD-6718-402E-8867-88520FB86C76}");

  // Null for a missing resource.
  virtual Ref<IResourceAnalyse> get_Item_analyse(const Ref<IResource>& resource) = 0;
  virtual void set_Item_analyse(const Ref<IResource>& resource, const Ref<IResourceAnalyse>& value) = 0;
  using IDictionary::TryGetValue;
  using IDictionary::Add;
  virtual bool TryGetValue(const Ref<IResource>& resource, Ref<IResourceAnalyse>& value) = 0;
  virtual void Add(const Ref<IResource>& resource, const Ref<IResourceAnalyse>& value) = 0;

 protected:
  ~IResourceAnalyseDictionary() = default;
};

}  // namespace zelqo
