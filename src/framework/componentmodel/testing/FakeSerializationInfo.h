// Test helper: a SerializationInfo that keeps written values as "name=text" lines and
// answers reads from a map of stored texts. Nested objects are written into and read from
// child stores kept under their names.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/IList.h"
#include "framework/serialization/ISerializable.h"
#include "framework/system/CObject.h"
#include "framework/system/Variant.h"

namespace zelqo {

class FakeSerializationInfo : public TBaseInterfacedObject, public virtual SerializationInfo {
 public:
  void AddValue(const CString& name, int32_t value) override { Write(name, std::to_string(value)); }
  void AddValue(const CString& name, int64_t value) override { Write(name, std::to_string(value)); }
  void AddValue(const CString& name, const CString& value) override {
    if (!CString::IsNullOrEmpty(value)) Write(name, value.ToUtf8());
  }
  void AddValue(const CString& name, const Ref<IEnumerable>& list, bool saveTypeData) override {
    Write(name, std::string("<list>") + (saveTypeData ? " typed" : ""));
    for (Ref<IEnumerator> e = list->GetEnumerator(); e->MoveNext();) Write(CString(u"Item"), e->Current().ToString().ToUtf8());
  }
  void AddValue(const CString& name, const CObject& value, bool) override {
    if (Ref<ISerializable> nested = NestedOf(value)) {
      Write(name, "<nested>");
      nested->GetObjectData(Child(name), nullptr);
      return;
    }
    // Dates and spans as ticks: their texts depend on the culture.
    if (value.GetKind() == System_DateTime || value.GetKind() == System_TimeSpan)
      Write(name, std::to_string(value.ToTicks(value.GetKind())));
    else
      Write(name, value.ToString().ToUtf8());
  }
  void AddValue(const CString& name, const Variant& value) override {
    const CObject boxed = CObject::FromVariant(value);
    if (boxed != nullptr) AddValue(name, boxed, false);
  }
  int32_t GetInt32(const CString& name) override { return static_cast<int32_t>(GetInt64(name)); }
  int64_t GetInt64(const CString& name) override {
    auto it = Stored.find(name.ToUtf8());
    return it == Stored.end() ? 0 : std::stoll(it->second);
  }
  void GetList(const CString&, const Ref<IList>& list) override {
    for (const CObject& item : ListItems) list->Add(item);
  }
  CString GetString(const CString& name) override {
    auto it = Stored.find(name.ToUtf8());
    return it == Stored.end() ? CString() : CString(it->second);
  }
  void GetValue(const CString& name, const Ref<ISerializable>& target) override {
    Read.push_back(name.ToUtf8());
    target->SetObjectData(Child(name), nullptr);
  }
  // The values written, or when reading the values stored.
  int32_t Count() override { return static_cast<int32_t>(Written.empty() ? Stored.size() : Written.size()); }
  int32_t get_ActiveIndex() override { return ActiveIndex_; }
  void set_ActiveIndex(int32_t value) override { ActiveIndex_ = value; }

  FakeSerializationInfo& Child(const CString& name) {
    auto& child = Children[name.ToUtf8()];
    if (!child) child = MakeRef<FakeSerializationInfo>();
    return *child;
  }

  std::vector<std::string> Written;           // "name=text", in order
  std::map<std::string, std::string> Stored;  // what the Get operations answer
  std::vector<CObject> ListItems;             // what GetList adds
  std::vector<std::string> Read;              // names of nested values read
  std::map<std::string, Ref<FakeSerializationInfo>> Children;

 private:
  static Ref<ISerializable> NestedOf(const CObject& value) {
    if (value.GetKind() == System_Interface) return Query<ISerializable>(value.ToInterface());
    if (value.GetKind() == System_Object)
      if (auto* counted = dynamic_cast<TBaseInterfacedObject*>(value.ToObject()))
        return Query<ISerializable>(static_cast<IBaseInterface*>(counted));
    return nullptr;
  }
  void Write(const CString& name, const std::string& text) {
    Written.push_back((name.IsNull() ? std::string("(null)") : name.ToUtf8()) + "=" + text);
  }

  int32_t ActiveIndex_ = 0;
};

}  // namespace zelqo
