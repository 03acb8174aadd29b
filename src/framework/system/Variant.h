// Variant: the small dynamically typed value of the platform's generic property access and
// serialization, with the platform's type codes (VarType). It exists so that CObject can
// convert to and from it; new code exchanges values as CObject.
//
//   Variant v = Variant::FromInt32(5);        // VarType() == varInteger
//   CObject o = CObject::FromVariant(v);      // System_Int32
//
// Strings share their CString storage; an unknown-interface variant holds a counted
// reference; an array variant shares its element vector between copies (copies are
// read-only views, as the elements are never written after construction).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Forward.h"
#include "framework/system/CString.h"
#include "framework/system/Ref.h"

namespace zelqo {

enum VarType : uint16_t {
  varEmpty = 0,
  varNull = 1,
  varSmallint = 2,
  varInteger = 3,
  varSingle = 4,
  varDouble = 5,
  varCurrency = 6,
  varDate = 7,
  varOleStr = 8,
  varBoolean = 11,
  varVariant = 12,
  varUnknown = 13,
  varShortInt = 16,
  varByte = 17,
  varWord = 18,
  varLongWord = 19,
  varInt64 = 20,
  varUInt64 = 21,
  varString = 0x0100,
  varUString = 0x0102,
  // Or-ed with varVariant: a one-dimensional array of variants.
  varArray = 0x2000,
};

class Variant {
 public:
  // Empty.
  Variant() noexcept = default;

  static Variant Null() noexcept { return Variant(varNull); }
  static Variant FromInt16(int16_t v) noexcept { return Integral(varSmallint, v); }
  static Variant FromInt32(int32_t v) noexcept { return Integral(varInteger, v); }
  static Variant FromInt8(int8_t v) noexcept { return Integral(varShortInt, v); }
  static Variant FromUInt8(uint8_t v) noexcept { return Integral(varByte, v); }
  static Variant FromUInt16(uint16_t v) noexcept { return Integral(varWord, v); }
  static Variant FromUInt32(uint32_t v) noexcept { return Integral(varLongWord, v); }
  static Variant FromInt64(int64_t v) noexcept { return Integral(varInt64, v); }
  static Variant FromUInt64(uint64_t v) noexcept { return Integral(varUInt64, static_cast<int64_t>(v)); }
  static Variant FromSingle(float v) noexcept { return Real(varSingle, v); }
  static Variant FromDouble(double v) noexcept { return Real(varDouble, v); }
  // The currency's value in units (stored scaled by 10,000, as the platform does).
  static Variant FromCurrency(double v) noexcept;
  // A day-count date: days since 1899-12-30, the fraction the time of day.
  static Variant FromDate(double days) noexcept { return Real(varDate, days); }
  static Variant FromBoolean(bool v) noexcept { return Integral(varBoolean, v ? 1 : 0); }
  // Kind varUString; the null string gives an empty string.
  static Variant FromString(const CString& v);
  static Variant FromString(const CString& v, VarType stringType);
  static Variant FromUnknown(const Ref<IInterface>& v);
  static Variant FromArray(std::vector<Variant> elements);

  uint16_t GetVarType() const noexcept { return VType_; }
  bool IsEmpty() const noexcept { return VType_ == varEmpty; }

  // The integer of an integer, boolean or currency (in whole units, truncated) variant.
  int64_t AsInt64() const noexcept { return VType_ == varCurrency ? Int_ / 10000 : Int_; }
  // The floating-point value of a single, double, date or currency variant.
  double AsDouble() const noexcept;
  bool AsBoolean() const noexcept { return Int_ != 0; }
  const CString& AsString() const noexcept { return Str_; }
  const Ref<IInterface>& AsUnknown() const noexcept { return Unknown_; }
  // The elements of an array variant (empty for any other).
  const std::vector<Variant>& AsArray() const noexcept;

 private:
  explicit Variant(uint16_t type) noexcept : VType_(type) {}
  static Variant Integral(uint16_t type, int64_t v) noexcept {
    Variant r(type);
    r.Int_ = v;
    return r;
  }
  static Variant Real(uint16_t type, double v) noexcept {
    Variant r(type);
    r.Real_ = v;
    return r;
  }

  uint16_t VType_ = varEmpty;
  int64_t Int_ = 0;
  double Real_ = 0;
  CString Str_;
  Ref<IInterface> Unknown_;
  std::shared_ptr<const std::vector<Variant>> Array_;
};

}  // namespace zelqo
