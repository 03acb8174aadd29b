// TCssPropertyValue: one declaration of a style-sheet rule, immutable; TCssPropertyValueList:
// a rule's declarations in text order.
#pragma once

#include "css/ICssClass.h"
#include "framework/collections/CArrayList.h"

namespace zelqo {

class TCssPropertyValue : public Implements<TBaseInterfacedObject, ICssPropertyValue> {
 public:
  TCssPropertyValue(int32_t propertyID, const CString& value) : PropertyID_(propertyID), Value_(value) {}

  int32_t PropertyID() override { return PropertyID_; }
  CString Value() override { return Value_; }

 private:
  const int32_t PropertyID_;
  const CString Value_;
};

class TCssPropertyValueList : public Implements<CArrayList, ICssPropertyValueList> {
 public:
  Ref<ICssPropertyValue> get_PropertyValue(int32_t index) override {
    return Query<ICssPropertyValue>(get_Item(index).ToInterface());
  }
  void set_PropertyValue(int32_t index, const Ref<ICssPropertyValue>& value) override { set_Item(index, value); }
};

}  // namespace zelqo
