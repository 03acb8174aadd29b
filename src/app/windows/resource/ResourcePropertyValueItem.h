// TfrmResourceEditor::TPropertyValueEditorItem: one row of the resource editor's property-
// value grid: a property class of one of the resource's classes with the resource's value
// for it. Writing another Value raises PropertyChanged "Value"; the editor then writes the
// value back into the resource's Properties.
//
//   auto item = MakeRef<TfrmResourceEditor::TPropertyValueEditorItem>(propertyClass);
//   item->set_Value(CObject(CString(u"EN 287")));     // PropertyChanged("Value")
//
// RegisterResourcePropertyValueItemClass publishes its properties for the grid (the first
// editor made does, once for the program). GUI thread only.
#pragma once

#include "app/windows/resource/TfrmResourceEditor.h"
#include "framework/componentmodel/TObservableObject.h"

namespace zelqo {

class TfrmResourceEditor::TPropertyValueEditorItem : public TObservableObject {
 public:
  explicit TPropertyValueEditorItem(const Ref<IS95PropertyClass>& aClass) : Class_(aClass) {}

  // The description of the property class's resource class.
  CString get_ResourceClass();
  Ref<IS95PropertyClass> get_PropertyClass() { return Class_; }
  Ref<IUnitOfMeasure> get_UnitOfMeasure() { return Class_ ? Class_->get_UnitOfMeasure() : nullptr; }
  CObject get_Value() { return Value_; }
  void set_Value(const CObject& value);
  CString get_ValuePickList() { return Class_ ? Class_->get_ValuePickList() : CString(); }

 private:
  Ref<IS95PropertyClass> Class_;
  CObject Value_;
};

void RegisterResourcePropertyValueItemClass();

}  // namespace zelqo
