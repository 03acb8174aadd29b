// TResourceRequirement: a task's need of a resource, in units (1.0 unless set). The task
// key (the task's ID, or the task itself) is fixed when the requirement is made. Base class
// of the ISA-95 requirements.
//
// Lifetime: reference-counted; holds its resource by a counted reference.
#pragma once

#include "framework/collections/ICloneable.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TInterfaceWithID.h"

namespace zelqo {

class TResourceRequirement : public Implements<TInterfaceWithID, IResourceRequirement, ICloneable> {
 public:
  TResourceRequirement(const CObject& id, const CObject& taskID, const Ref<IResource>& resource);

  Ref<IResource> get_Resource() override { return Resource_; }
  // Nothing happens for the same resource (by ID) or two nils.
  void set_Resource(const Ref<IResource>& value) override;
  CObject get_TaskID() override { return TaskID_; }
  double get_Units() override { return Units_; }
  void set_Units(double value) override;

  // A new requirement from the installed factory with this ID, task and resource, and these
  // units.
  CObject Clone() override;
  // The resource's description; else the ID as text; else the null string.
  CString ToString() override;

 private:
  CObject TaskID_;
  Ref<IResource> Resource_;
  double Units_ = 1.0;
};

}  // namespace zelqo
