// The data of one row of the property editor: a published property of a target object
// (IPropertyItem / TPropertyItem), or one member of a set-valued property (ISetItem /
// TSetItem), whose parent is the set property's item.
//
//   Ref<TPropertyItem> font = MakeRef<TPropertyItem>(nullptr, CObject::FromObject(label), fontInfo);
//   Ref<TSetItem> bold = MakeRef<TSetItem>(style, u"Bold", true);   // style: the set's item
//
// Lifetime: counted; an item holds its parent, its target and its property. GUI thread only.
#pragma once

#include "framework/reflection/PropertyInfo.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

// The object behind an object or interface value (what a row's target or value is, by
// identity); nullptr for null and for values of other kinds.
TObject* ObjectBehind(const CObject& value);

class IPropertyItem : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{CCC38E4E-7B41-4F12-80B1-CF3FA7EDA16A}");

  // The object whose property the row shows; null for a set member.
  virtual CObject get_Target() = 0;
  virtual Ref<IPropertyItem> get_Parent() = 0;
  virtual Ref<PropertyInfo_> get_PropInfo() = 0;

 protected:
  ~IPropertyItem() = default;
};

class ISetItem : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{6795EFAC-65A7-42BD-A646-9FD11968716A}");

  virtual CString get_Name() = 0;
  virtual bool get_Selected() = 0;
  virtual void set_Selected(bool value) = 0;

 protected:
  ~ISetItem() = default;
};

class TPropertyItem : public Implements<TBaseInterfacedObject, IPropertyItem> {
 public:
  TPropertyItem(const Ref<IPropertyItem>& parent, const CObject& target, const Ref<PropertyInfo_>& propInfo)
      : Target_(target), Parent_(parent), PropInfo_(propInfo) {}

  CObject get_Target() override { return Target_; }
  Ref<IPropertyItem> get_Parent() override { return Parent_; }
  Ref<PropertyInfo_> get_PropInfo() override { return PropInfo_; }

  // False for null; otherwise whether the targets are equal (the properties are not
  // compared). The hash stays the object's own, so distinct items stay distinct keys.
  bool Equals(const CObject& other) override;

 private:
  CObject Target_;
  Ref<IPropertyItem> Parent_;
  Ref<PropertyInfo_> PropInfo_;
};

class TSetItem : public Implements<TPropertyItem, ISetItem> {
 public:
  // set: the set property's item, which becomes the parent (the target stays null).
  TSetItem(const Ref<IPropertyItem>& set, const CString& name, bool selected)
      : Implements(set, CObject(), nullptr), Name_(name), Selected_(selected) {}

  CString get_Name() override { return Name_; }
  bool get_Selected() override { return Selected_; }
  void set_Selected(bool value) override { Selected_ = value; }

 private:
  CString Name_;
  bool Selected_;
};

}  // namespace zelqo
