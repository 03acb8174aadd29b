// TS95ResourceRequirementProperty and its list: a property value that a requirement by
// class asks of a resource, with the operator that compares them, and the requirement's
// list of such conditions.
//
//   Ref<IS95ResourceRequirementProperty> p =
//       Factory::Instance()->CreateS95ResourceRequirementProperty(id, lengthClass);
//   p->set_Value(CObject(int32_t{10}));
//   p->set_PropertyOperator(PropertyOperator::Greater);   // resource values below 10 pass
//
// The required value stands on the left of the comparison: Greater passes a resource whose
// value orders before the required one (PropertyConditionHolds).
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include "framework/componentmodel/ObservableCollection.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/isa95/S95PropertyValue.h"

namespace zelqo {

// Whether a resource's value satisfies a required value under op. CObject ordering: a
// null orders first, texts by the user's locale; a text against a value of another kind
// raises ArgumentException.
bool PropertyConditionHolds(PropertyOperator op, const CObject& required, const CObject& resourceValue);

class TS95ResourceRequirementProperty : public Implements<TS95PropertyValue, IS95ResourceRequirementProperty> {
 public:
  TS95ResourceRequirementProperty(const CObject& id, const Ref<IS95PropertyClass>& propertyClass)
      : Implements(id, propertyClass) {}

  PropertyOperator get_PropertyOperator() override { return PropertyOperator_; }
  void set_PropertyOperator(PropertyOperator value) override;

  // A new condition of the same ID and property class with the same value and operator.
  CObject Clone() override;

 protected:
  PropertyOperator PropertyOperator_;
};

class TS95ResourceRequirementPropertyList
    : public Implements<ObservableCollection, IAddingNew, IS95ResourceRequirementPropertyList> {
 public:
  TS95ResourceRequirementPropertyList() = default;

  Ref<IS95ResourceRequirementProperty> get_Item_property(int32_t index) override;
  void set_Item_property(int32_t index, const Ref<IS95ResourceRequirementProperty>& value) override;
  Ref<IS95ResourceRequirementProperty> FindByPropertyClass(const Ref<IS95PropertyClass>& propertyClass) override;
  Ref<IS95ResourceRequirementProperty> FindByID(const CObject& id) override;
  // A new condition with a null ID and no property class, not added.
  CObject AddingNew() override;
};

}  // namespace zelqo
