// TfrmTaskResourceRequirementEditor::TPropertyValueEditorItem: one row of the requirement
// editor's condition grid: a property class of the requirement's resource class with the
// operator and value a resource has to meet. Writing the operator or the value raises
// PropertyChanged with its name when the value really changed; the editor then writes the
// condition back into the requirement.
//
//   auto item = MakeRef<TfrmTaskResourceRequirementEditor::TPropertyValueEditorItem>(propertyClass);
//   item->set_Value(CObject(CString(u"EN 287")));      // PropertyChanged("Value")
//
// RegisterRequirementConditionItemClass publishes its properties for the grid (the first editor
// made does, once for the program). GUI thread only.
#pragma once

#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"
#include "framework/componentmodel/TObservableObject.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

class TfrmTaskResourceRequirementEditor::TPropertyValueEditorItem : public TObservableObject {
 public:
  explicit TPropertyValueEditorItem(const Ref<IS95PropertyClass>& aClass) : Class_(aClass) {}

  Ref<IS95PropertyClass> get_PropertyClass() { return Class_; }
  Ref<IUnitOfMeasure> get_UnitOfMeasure() { return Class_ ? Class_->get_UnitOfMeasure() : nullptr; }
  PropertyOperator get_PropertyOperator() { return PropertyOperator_; }
  void set_PropertyOperator(PropertyOperator value);
  CObject get_Value() { return Value_; }
  void set_Value(const CObject& value);
  CString get_ValuePickList() { return Class_ ? Class_->get_ValuePickList() : CString(); }

 private:
  Ref<IS95PropertyClass> Class_;
  PropertyOperator PropertyOperator_;
  CObject Value_;
};

void RegisterRequirementConditionItemClass();

}  // namespace zelqo
