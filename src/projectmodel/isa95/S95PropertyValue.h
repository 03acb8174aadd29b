// TS95PropertyValue and TS95PropertyValueList: the value a resource carries for one property
// class of its classes, and the resource's list of them.
//
//   Ref<IS95PropertyValue> length = Factory::Instance()->CreateS95PropertyValue(id, lengthClass);
//   length->set_Value(CObject(int32_t{1200}));
//   resource->get_Properties()->Add(CObject(length));
//
// Values are stored as given: the model converts nothing by unit or data type.
//
// Lifetime: reference-counted; a value holds its property class, the list does not count
// its owning resource. Thread rules: none.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TInterfaceWithID.h"

namespace zelqo {

class TS95PropertyValue : public Implements<TInterfaceWithID, ICloneable, IS95PropertyValue> {
 public:
  TS95PropertyValue(const CObject& id, const Ref<IS95PropertyClass>& propertyClass);

  Ref<IS95PropertyClass> get_PropertyClass() override { return PropertyClass_; }
  CObject get_Value() override { return Value_; }
  void set_Value(const CObject& value) override;

  // A new value of the same ID and property class holding the same value.
  CObject Clone() override;
  // "{0}={1}": the property class's text and the value.
  CString ToString() override;

 protected:
  Ref<IS95PropertyClass> PropertyClass_;
  CObject Value_;
};

class TS95PropertyValueList : public Implements<ObservableCollection, IAddingNew, IS95PropertyValueList> {
 public:
  // owner is not counted.
  explicit TS95PropertyValueList(IS95Resource* owner) : Owner_(owner) {}

  Ref<IS95PropertyValue> get_Item_value(int32_t index) override;
  void set_Item_value(int32_t index, const Ref<IS95PropertyValue>& value) override;
  Ref<IS95Resource> get_Owner() override { return Ref<IS95Resource>::Retain(Owner_); }
  // The first value whose property class has the same ID as propertyClass, null when none.
  Ref<IS95PropertyValue> FindByPropertyClass(const Ref<IS95PropertyClass>& propertyClass) override;
  // A new value with a null ID and no property class, not added.
  CObject AddingNew() override;

 private:
  IS95Resource* Owner_;  // not counted
};

}  // namespace zelqo
