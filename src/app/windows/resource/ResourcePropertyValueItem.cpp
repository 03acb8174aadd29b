/*
 * Supplies a property-value row's class description, its change notice and the property names the
 * grid reads; only Value is published with a setter.
 */
#include "app/windows/resource/ResourcePropertyValueItem.h"

#include "framework/reflection/ClassRegistration.h"

namespace zelqo {

using Item = TfrmResourceEditor::TPropertyValueEditorItem;

CString Item::get_ResourceClass() {
  Ref<IS95ResourceClass> resourceClass = Class_ ? Class_->get_ResourceClass() : nullptr;
  return resourceClass ? resourceClass->get_Description() : CString::Empty();
}

void Item::set_Value(const CObject& value) {
  // An equal value raises no notice. Value_ is set before the notice, so a listener reads the new
  // value.
  if (value == Value_) return;
  Value_ = value;
  OnPropertyChanged(CString(u"Value"));
}

void RegisterResourcePropertyValueItemClass() {
  RegisterClass<Item, TSerializableObject>()
      .Property(u"ResourceClass", &Item::get_ResourceClass)
      .Property(u"PropertyClass", &Item::get_PropertyClass)
      .Property(u"UnitOfMeasure", &Item::get_UnitOfMeasure)
      .Property(u"Value", &Item::get_Value, &Item::set_Value);
}

}  // namespace zelqo
