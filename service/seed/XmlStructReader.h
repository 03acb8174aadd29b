// XmlStructReader: a serializer that reads a struct from an XML element, one attribute per
// simple field and one child element per nested array or struct, so a struct class's own
// field list drives the reading. Fields the element leaves out keep their values; an
// attribute that names no field of the class is an error, so a misspelt name cannot pass.
#pragma once

#include <pugixml.hpp>

#include <set>
#include <string>

#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::service {

class XmlStructReader final : public TROSerializer {
 public:
  explicit XmlStructReader(pugi::xml_node node) : Node_(node) {}

  // A new struct of the class the element names, which must descend from declared.
  static Ref<TROComplexType> ReadElement(pugi::xml_node element, const TROClass& declared);

  bool RecordStrictOrder() override { return false; }
  void ChangeClass(const TROClass&) override {}
  std::string GetArrayElementName(const TROItemType& itemType, TROComplexType* element) override;
  void WriteInt64(std::string_view, int64_t) override { Unsupported(); }
  void ReadInt64(std::string_view name, int64_t& value) override;
  void WriteInteger(std::string_view, int32_t) override { Unsupported(); }
  void ReadInteger(std::string_view name, int32_t& value) override;
  void WriteDouble(std::string_view, double) override { Unsupported(); }
  void ReadDouble(std::string_view name, double& value) override;
  void WriteWideString(std::string_view, const CString&) override { Unsupported(); }
  void ReadWideString(std::string_view name, CString& value) override;
  void WriteAnsiString(std::string_view, const std::string&) override { Unsupported(); }
  void ReadAnsiString(std::string_view name, std::string& value) override;
  void WriteEnumerated(std::string_view, const TROEnumType&, int32_t) override { Unsupported(); }
  void ReadEnumerated(std::string_view name, const TROEnumType& type, int32_t& ordinal) override;
  void WriteStruct(std::string_view, const Ref<TROComplexType>&, const TROClass&) override { Unsupported(); }
  void ReadStruct(std::string_view name, const TROClass& declared, Ref<TROComplexType>& value) override;
  void WriteArray(std::string_view, const Ref<TROArray>&, const TROClass&) override { Unsupported(); }
  void ReadArray(std::string_view name, const TROClass& arrayClass, Ref<TROArray>& value) override;

  // Raises when the element holds an attribute that no field read.
  void CheckAllRead() const;

 private:
  [[noreturn]] static void Unsupported();
  [[noreturn]] void Fail(std::string_view name, const std::string& what) const;
  // The attribute's text, or null when absent.
  const char* Attribute(std::string_view name);

  pugi::xml_node Node_;
  std::set<std::string, std::less<>> Read_;
};

// "2026-03-02", "2026-03-02T08:00" or "2026-03-02T08:00:00" as CDateTime ticks; false when
// the text is none of these.
bool ParseIsoDateTicks(const std::string& text, int64_t& ticks);
// "[d.]hh:mm:ss" as CTimeSpan ticks.
bool ParseSpanTicks(const std::string& text, int64_t& ticks);

}  // namespace zelqo::service
