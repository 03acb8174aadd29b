// TInterfaceWithID: the base class of every model entity with an identity (calendars, rules,
// tasks, dependencies, resources, requirements, the ISA-95 objects, schedule messages). It
// holds the ID, defines equality, hashing and text by it, and raises a property change "ID"
// when the ID changes.
//
//   class TCalendar : public Implements<TInterfaceWithID, ICalendar, ICloneable> {
//    public:
//     explicit TCalendar(const CObject& id) : Implements(id) { ... }
//   };
//
// The ID is any CObject; the model uses Int64 IDs and the null value while an entity has none
// yet. Descendants always pass an ID (null or not): the parameterless constructor raises.
// Lifetime: reference-counted; thread rules: none.
#pragma once

#include "framework/componentmodel/TObservableObject.h"
#include "framework/system/CObject.h"
#include "projectmodel/IInterfaceWithID.h"

namespace zelqo {

class TInterfaceWithID : public Implements<TObservableObject, IInterfaceWithID> {
 public:
  // InvalidOperationException "Cannot create instances of TInterfaceWithID using the default
  // constructor".
  TInterfaceWithID();
  explicit TInterfaceWithID(const CObject& id) : ID_(id) {}

  CObject get_ID() override { return ID_; }
  // Stores a value unequal to the current one (two nulls are equal) and raises "ID".
  void set_ID(const CObject& value) override;

  // 0 without an ID, else the ID's hash.
  int32_t GetHashCode() override;
  // True only for an interface value of an identified object with an equal ID.
  bool Equals(const CObject& other) override;
  // IDs compared by value; values of different kinds differ, two null IDs are equal. A
  // missing other is unequal.
  virtual bool Equals(const Ref<IInterfaceWithID>& other);
  // The ID's text; the null string without an ID.
  CString ToString() override;

 protected:
  CObject ID_;
};

}  // namespace zelqo
