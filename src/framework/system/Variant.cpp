/*
 * Stores each value in the field that suits its type code and reads it back. Currency stays an
 * integer in Int_, so FromCurrency and AsDouble must use the same factor of 10,000.
 */
#include "framework/system/Variant.h"

#include <cmath>

namespace zelqo {

// 12.34567 scales to 123456.7, rounds to 123457 and reads back as 12.3457.
Variant Variant::FromCurrency(double v) noexcept {
  Variant r(varCurrency);
  // Currency is a 64-bit count of ten-thousandths.
  r.Int_ = static_cast<int64_t>(std::llround(v * 10000.0));
  return r;
}

Variant Variant::FromString(const CString& v) { return FromString(v, varUString); }

Variant Variant::FromString(const CString& v, VarType stringType) {
  Variant r(stringType);
  r.Str_ = v.IsNull() ? CString::Empty() : v;
  return r;
}

Variant Variant::FromUnknown(const Ref<IInterface>& v) {
  Variant r(varUnknown);
  r.Unknown_ = v;
  return r;
}

Variant Variant::FromArray(std::vector<Variant> elements) {
  Variant r(varArray | varVariant);
  r.Array_ = std::make_shared<const std::vector<Variant>>(std::move(elements));
  return r;
}

double Variant::AsDouble() const noexcept {
  if (VType_ == varCurrency) return static_cast<double>(Int_) / 10000.0;
  if (VType_ == varSingle || VType_ == varDouble || VType_ == varDate) return Real_;
  return static_cast<double>(Int_);
}

const std::vector<Variant>& Variant::AsArray() const noexcept {
  // Static because the method answers a reference, which must outlive the call.
  static const std::vector<Variant> none;
  return Array_ ? *Array_ : none;
}

}  // namespace zelqo
