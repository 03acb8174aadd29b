// CEnumInformation: the display names (and optional values) of one enumeration record, as
// the enumeration registry of Assembly keeps them.
//
//   Assembly::RegisterEnum(Scale::GetType(), false, 8, u"Year,Quarter,Month,Week,Day");
//   Assembly::GetRegisteredEnum(Scale::GetType())->GetName(3);   // "Week"
//
// Names come from one comma-separated list, split at every "," and kept exactly as written
// (blanks included). Without explicit values a name's value is its position, or for a flag
// set the bit 2^position.
//
// Lifetime: reference-counted; the registry holds one reference per registered type.
// Thread rules: immutable after construction, so it may be read from any thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/system/Type.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class EnumInformation : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{3082B04B-C923-4882-BEB0-A264525EDC49}");

  virtual Type get_Type() = 0;
  virtual bool get_Flags() = 0;
  // The byte size of the record: 8 (32-bit value) or 16 (64-bit value).
  virtual int32_t get_Size() = 0;
  virtual const StringArray& get_Names() = 0;
  // Empty when each name's value is its position (or bit).
  virtual const std::vector<int32_t>& get_Values() = 0;
  virtual CString GetName(int32_t value) = 0;
  virtual int32_t Parse(const CString& value) = 0;
  // ignoreCase does not change the matching: names always compare case-sensitively.
  virtual int32_t Parse(const CString& value, bool ignoreCase) = 0;
  using IBaseInterface::ToString;
  virtual CString ToString(int32_t value) = 0;

 protected:
  ~EnumInformation() = default;
};

class CEnumInformation : public Implements<TBaseInterfacedObject, EnumInformation> {
 public:
  // A null or empty names list gives no names. values, when not empty, must hold one value
  // per name, else ArgumentOutOfRangeException "InvalidNumberOfValuesElements".
  CEnumInformation(const Type& type, bool flags, int32_t size, const CString& names,
                   std::span<const int32_t> values = {});

  Type get_Type() override { return Type_; }
  bool get_Flags() override { return Flags_; }
  int32_t get_Size() override { return Size_; }
  const StringArray& get_Names() override { return Names_; }
  const std::vector<int32_t>& get_Values() override { return Values_; }

  // Flag sets: the names of the set bits joined by ", "; bits without a name are skipped.
  // Otherwise the name of the value; a value outside the names raises
  // ArgumentOutOfRangeException "ArgumentOutOfRange_Index - Value", a value missing from
  // explicit values gives the null string.
  CString GetName(int32_t value) override;
  // Flag sets: the OR of the bits (or values) of the comma-separated names, unknown pieces
  // skipped. Otherwise the value of the trimmed name, 0 when none matches.
  int32_t Parse(const CString& value) override;
  int32_t Parse(const CString& value, bool ignoreCase) override;
  using TBaseInterfacedObject::ToString;
  CString ToString(int32_t value) override { return GetName(value); }

 private:
  // The position of the first name equal to text, or -1.
  int32_t IndexOfName(const CString& text) const;
  int32_t ValueAt(int32_t position) const;

  Type Type_;
  bool Flags_;
  int32_t Size_;
  StringArray Names_;
  std::vector<int32_t> Values_;
};

}  // namespace zelqo
