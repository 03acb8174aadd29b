// IEditableObject and TEditableObjectSupport: begin, cancel and end an edit of any object
// whose properties are published. BeginEdit takes a snapshot of every readable property;
// CancelEdit writes the snapshot back; EndEdit keeps the current values.
//
//   Ref<IEditableObject> edit = MakeRef<TEditableObjectSupport>(CObject::FromObject(unit));
//   edit->BeginEdit();  ...  edit->CancelEdit();   // the properties hold their old values
//
// Only properties are restored: changes made inside an object a property refers to stay.
// Empty slots (events, class references, pointers) are skipped, and so are properties that
// cannot be read (at BeginEdit) or written (at CancelEdit).
//
// Lifetime: reference-counted; keeps the target alive only as far as the CObject given to
// it does. Thread rules: none.
#pragma once

#include <vector>

#include "framework/reflection/PropertyInfo.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class IEditableObject : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{7D5B0079-CB94-4223-8D17-6A7B093DC7D2}");

  virtual void BeginEdit() = 0;
  virtual void CancelEdit() = 0;
  virtual void EndEdit() = 0;

 protected:
  ~IEditableObject() = default;
};

class TEditableObjectSupport : public Implements<TBaseInterfacedObject, IEditableObject> {
 public:
  explicit TEditableObjectSupport(const CObject& target) : Target_(target) {}

  // A null target raises NullReferenceException. A second BeginEdit replaces the snapshot.
  void BeginEdit() override;
  // Writes the snapshot back, in property order, and drops it; nothing without one.
  void CancelEdit() override;
  // Drops the snapshot.
  void EndEdit() override { Data_.clear(); }

 private:
  CObject Target_;
  PropertyInfoArray Properties_;
  // Data_[i] holds the value of Properties_[i] taken by BeginEdit; empty outside an edit.
  std::vector<CObject> Data_;
};

}  // namespace zelqo
