/*
 * Holds a task's need of a resource, raises a property change only when a setter really changes
 * something, and copies itself through the installed factory.
 */
#include "projectmodel/TResourceRequirement.h"

#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

TResourceRequirement::TResourceRequirement(const CObject& id, const CObject& taskID, const Ref<IResource>& resource)
    : Implements(id), TaskID_(taskID), Resource_(resource) {}

void TResourceRequirement::set_Resource(const Ref<IResource>& value) {
  // Without a resource, only a null value counts as unchanged; with one, its own Equals decides.
  if (Resource_ ? Resource_->Equals(CObject(value)) : !value) return;
  Resource_ = value;
  OnPropertyChanged(CString(u"Resource"));
}

void TResourceRequirement::set_Units(double value) {
  if (value == Units_) return;
  Units_ = value;
  OnPropertyChanged(CString(u"Units"));
}

CObject TResourceRequirement::Clone() {
  Ref<IResourceRequirement> copy = Factory::Instance()->CreateResourceRequirement(ID_, TaskID_, Resource_);
  // The factory call carries no units, so they must be set afterwards or the copy would keep its
  // initial value.
  copy->set_Units(Units_);
  return CObject(copy);
}

CString TResourceRequirement::ToString() {
  if (Resource_) return Resource_->get_Description();
  return ID_.IsNull() ? CString() : ID_.ToString();
}

}  // namespace zelqo
