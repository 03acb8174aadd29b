// The resource-requirement interfaces: what a task asks of a resource, a list of
// requirements, and the per-project list sorted by task whose windows are each task's
// requirements.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"

namespace zelqo {

class IResourceRequirement : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{37098307-612A-4881-9FFD-E5D3D4932DA0}");

  virtual Ref<IResource> get_Resource() = 0;
  virtual void set_Resource(const Ref<IResource>& value) = 0;
  virtual CObject get_TaskID() = 0;
  virtual double get_Units() = 0;
  virtual void set_Units(double value) = 0;

 protected:
  ~IResourceRequirement() = default;
};

class IResourceRequirementList : public virtual ArrayList {
 public:
  static constexpr GUID IID = Guid("{256658F3-3265-42ED-8B80-89E2BE54D912}");

  virtual Ref<IResourceRequirement> get_Item_requirement(int32_t index) = 0;
  virtual void set_Item_requirement(int32_t index, const Ref<IResourceRequirement>& value) = 0;
  // The first requirement whose resource has that ID, null when none.
  virtual Ref<IResourceRequirement> Lookup(const CObject& resourceID) = 0;

 protected:
  ~IResourceRequirementList() = default;
};

class ISortedResourceRequirementList : public virtual IResourceRequirementList {
 public:
  static constexpr GUID IID = Guid("{C6EA8A84-6538-4D8F-8D42-206F4E6FD2CF}");

  using IList::Add;
  // Sorted insert by task and ID.
  virtual int32_t Add(const Ref<IResourceRequirement>& requirement) = 0;
  virtual bool HasResourceRequirements(const CObject& taskID) = 0;
  // The task's window; with alwaysReturnList an empty window rather than null.
  virtual Ref<IResourceRequirementList> TaskResourceRequirements(const CObject& taskID, bool alwaysReturnList) = 0;

 protected:
  ~ISortedResourceRequirementList() = default;
};

}  // namespace zelqo
