// PropertyInfo: one published property of a class, read and written as a CObject and
// converted by the property's type. Type::GetProperties hands out one per listed property.
//
//   for (const Ref<PropertyInfo_>& p : Type::FromObject(task).GetProperties())
//     if (p && p->CanRead()) Show(p->Name(), p->GetValue(CObject::FromObject(task)));
//
// The typed accessors below (GetCStringProp, ...) read and write a property in its own
// value type; component streaming calls them directly.
//
// Lifetime: reference-counted; the property record it describes lives while its class is
// registered. Thread rules: none beyond those of the object read or written.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/reflection/ClassRegistration.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/Type.h"

namespace zelqo {

class CDateTime;
class CTimeSpan;

class PropertyInfo_ : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{11AA9179-2F3F-497C-AA3C-3D43B5357970}");

  virtual bool CanRead() = 0;
  virtual bool CanWrite() = 0;
  virtual CString Name() = 0;
  virtual const PropInfo* GetPropInfo() = 0;
  // The value of the property of the object in obj (an object or an interface value);
  // any other kind raises ArgumentOutOfRangeException "obj".
  virtual CObject GetValue(const CObject& obj) = 0;
  // Writes value, converted to the property's type, into the object in obj.
  virtual void SetValue(const CObject& obj, const CObject& value) = 0;

 protected:
  ~PropertyInfo_() = default;
};

// The property list of a type: one slot per listed property, empty (null) for events,
// class references, pointers and procedures.
using PropertyInfoArray = std::vector<Ref<PropertyInfo_>>;

class PropertyInfo : public Implements<TBaseInterfacedObject, PropertyInfo_> {
 public:
  PropertyInfo(const Type& type, const PropInfo* propInfo) : Type_(type), PropInfo_(propInfo) {}

  bool CanRead() override { return PropInfo_->CanRead(); }
  bool CanWrite() override { return PropInfo_->CanWrite(); }
  CString Name() override { return PropInfo_->Name; }
  const PropInfo* GetPropInfo() override { return PropInfo_; }
  CObject GetValue(const CObject& obj) override;
  void SetValue(const CObject& obj, const CObject& value) override;

  // The Type this property was listed with.
  Type GetType() override { return Type_; }
  CString ToString() override { return PropInfo_->Name; }

 private:
  Type Type_;
  const PropInfo* PropInfo_;
};

// Typed access to one property of instance. The property must be of the matching kind and
// readable (or writable); anything else fails an assertion.
CString GetCStringProp(TObject& instance, const PropInfo& prop);
void SetCStringProp(TObject& instance, const PropInfo& prop, const CString& value);
CObject GetCObjectProp(TObject& instance, const PropInfo& prop);
void SetCObjectProp(TObject& instance, const PropInfo& prop, const CObject& value);
CTimeSpan GetCTimeSpanProp(TObject& instance, const PropInfo& prop);
void SetCTimeSpanProp(TObject& instance, const PropInfo& prop, const CTimeSpan& value);
CDateTime GetCDateTimeProp(TObject& instance, const PropInfo& prop);
void SetCDateTimeProp(TObject& instance, const PropInfo& prop, const CDateTime& value);
Type GetTypeProp(TObject& instance, const PropInfo& prop);
void SetTypeProp(TObject& instance, const PropInfo& prop, const Type& value);
// An enumeration record's Value, widened to 64 bits.
int64_t GetEnumRecordProp(TObject& instance, const PropInfo& prop);
void SetEnumRecordProp(TObject& instance, const PropInfo& prop, int64_t value);

}  // namespace zelqo
