#include "app/windows/task/RequirementConditionItem.h"

#include "framework/reflection/ClassRegistration.h"

namespace zelqo {

using Item = TfrmTaskResourceRequirementEditor::TPropertyValueEditorItem;

void Item::set_PropertyOperator(PropertyOperator value) {
  if (value == PropertyOperator_) return;
  PropertyOperator_ = value;
  OnPropertyChanged(CString(u"PropertyOperator"));
}

void Item::set_Value(const CObject& value) {
  if (value == Value_) return;
  Value_ = value;
  OnPropertyChanged(CString(u"Value"));
}

void RegisterRequirementConditionItemClass() {
  RegisterClass<Item, TSerializableObject>()
      .Property(u"PropertyClass", &Item::get_PropertyClass)
      .Property(u"UnitOfMeasure", &Item::get_UnitOfMeasure)
      .EnumRecordProperty(u"PropertyOperator", PropertyOperatorTypeInfo, &Item::get_PropertyOperator,
                          &Item::set_PropertyOperator)
      .Property(u"Value", &Item::get_Value, &Item::set_Value);
}

}  // namespace zelqo
