// ISerializable and SerializationInfo: objects that write their values into, and read them
// back from, a named-value store (the XML documents of component streaming).
//
//   void TStyle::GetObjectData(SerializationInfo& info, StreamingContext* context) {
//     info.AddValue(u"CssClass", CssClass_);
//   }
//
// The store decides the stored form; an object only names its values. The context is
// always null.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class IEnumerable;
class IList;
class ISerializable;
class Variant;

// The context argument of ISerializable; carries nothing.
class StreamingContext {};

// No interface id: a store is handed to an object, never asked for.
class SerializationInfo : public virtual IInterface {
 public:
  virtual void AddValue(const CString& name, int32_t value) = 0;
  virtual void AddValue(const CString& name, int64_t value) = 0;
  virtual void AddValue(const CString& name, const CString& value) = 0;
  // The items of list, each under "Item"; a null or empty name puts them straight into the
  // current element.
  virtual void AddValue(const CString& name, const Ref<IEnumerable>& list, bool saveTypeData) = 0;
  virtual void AddValue(const CString& name, const CObject& value, bool saveTypeData) = 0;
  // An empty variant adds nothing.
  virtual void AddValue(const CString& name, const Variant& value) = 0;
  virtual int32_t GetInt32(const CString& name) = 0;
  virtual int64_t GetInt64(const CString& name) = 0;
  // Adds the stored items to list.
  virtual void GetList(const CString& name, const Ref<IList>& list) = 0;
  // Null when nothing is stored under name.
  virtual CString GetString(const CString& name) = 0;
  // Reads the nested element name into the existing object target.
  virtual void GetValue(const CString& name, const Ref<ISerializable>& target) = 0;
  virtual int32_t Count() = 0;
  virtual int32_t get_ActiveIndex() = 0;
  virtual void set_ActiveIndex(int32_t value) = 0;

 protected:
  ~SerializationInfo() = default;
};

class ISerializable : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{07088ACE-1399-4B41-ADA7-9C2FA2792275}");

  virtual void GetObjectData(SerializationInfo& info, StreamingContext* context) = 0;
  virtual void SetObjectData(SerializationInfo& info, StreamingContext* context) = 0;

 protected:
  ~ISerializable() = default;
};

}  // namespace zelqo
