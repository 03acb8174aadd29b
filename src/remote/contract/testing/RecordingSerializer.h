// A serializer that records the names of the values written and of each ChangeClass, and
// answers RecordStrictOrder as told. Nested structs are recorded by name, and with
// intoStructs their fields follow, indented by "  " per level. Test code only.
#pragma once

#include <string>
#include <vector>

#include "remote/contract/remoting/TROClass.h"
#include "remote/contract/remoting/TROComplexType.h"
#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::testing_contract {

// Turns each serializer call into a line of text, so that a test can compare the order in which a
// struct visits its fields with an expected list. Values are ignored: writes and reads alike go
// through Record, which puts the current indent before the name. Only WriteStruct goes deeper, by
// handing itself to the nested value, so the inner calls land in the same list right after the
// struct's own name.
class RecordingSerializer : public TROSerializer {
 public:
  explicit RecordingSerializer(bool strictOrder, bool intoStructs = false)
      : StrictOrder_(strictOrder), IntoStructs_(intoStructs) {}
  const std::vector<std::string>& Calls() const { return Calls_; }

  bool RecordStrictOrder() override { return StrictOrder_; }
  // Added without the indent, so a class change inside a nested struct still starts at the left
  // edge.
  void ChangeClass(const TROClass& cls) override { Calls_.push_back("ChangeClass " + cls.Name()); }
  std::string GetArrayElementName(const TROItemType&, TROComplexType*) override { return "item"; }
  void WriteInt64(std::string_view name, int64_t) override { Record(name); }
  void WriteInteger(std::string_view name, int32_t) override { Record(name); }
  void WriteDouble(std::string_view name, double) override { Record(name); }
  void WriteWideString(std::string_view name, const CString&) override { Record(name); }
  void WriteAnsiString(std::string_view name, const std::string&) override { Record(name); }
  void WriteEnumerated(std::string_view name, const TROEnumType&, int32_t) override { Record(name); }
  void WriteStruct(std::string_view name, const Ref<TROComplexType>& value, const TROClass&) override {
    Record(name);
    if (!IntoStructs_ || !value) return;
    // With an Owner struct that writes ID, the list reads "Owner", then "  ID"; the indent is cut
    // by the same two characters afterwards, which brings later siblings back to the outer level.
    Indent_ += "  ";
    value->WriteComplex(*this);
    Indent_.resize(Indent_.size() - 2);
  }
  void WriteArray(std::string_view name, const Ref<TROArray>&, const TROClass&) override { Record(name); }
  void ReadInt64(std::string_view name, int64_t&) override { Record(name); }
  void ReadInteger(std::string_view name, int32_t&) override { Record(name); }
  void ReadDouble(std::string_view name, double&) override { Record(name); }
  void ReadWideString(std::string_view name, CString&) override { Record(name); }
  void ReadAnsiString(std::string_view name, std::string&) override { Record(name); }
  void ReadEnumerated(std::string_view name, const TROEnumType&, int32_t&) override { Record(name); }
  // Reads leave the reference as it was, and a struct is not entered here even when IntoStructs_
  // is set.
  void ReadStruct(std::string_view name, const TROClass&, Ref<TROComplexType>&) override { Record(name); }
  void ReadArray(std::string_view name, const TROClass&, Ref<TROArray>&) override { Record(name); }

 private:
  void Record(std::string_view name) { Calls_.push_back(Indent_ + std::string(name)); }

  bool StrictOrder_;
  bool IntoStructs_;
  std::string Indent_;
  std::vector<std::string> Calls_;
};

}  // namespace zelqo::testing_contract
