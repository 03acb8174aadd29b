/*
 * Turns variants, and CObject values by way of a variant, into 64-bit integers, and raises the
 * cast errors for the converter templates.
 */
#include "framework/collections/generic/CObjectCast.h"

#include <cmath>

#include "framework/system/Convert.h"
#include "framework/system/Exception.h"

namespace zelqo::internal {

int64_t VariantToInteger(const Variant& value) {
  switch (value.GetVarType()) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
    case varBoolean:
    case varCurrency:
      return value.AsInt64();
    case varSingle:
    case varDouble:
    case varDate: {
      // The test is negated so that NaN, which fails both comparisons, is refused too. The upper
      // bound is 2^63, one more than the largest int64_t.
      double d = value.AsDouble();
      // Out of range or not a number would be undefined as an integer.
      if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
        throw EVariantError(CString(u"Invalid variant type conversion"));
      return static_cast<int64_t>(std::nearbyint(d));  // the default rounding: half to even
    }
    case varOleStr:
    case varString:
    case varUString:
      return Convert::ToInt64(value.AsString(), 10);
    default:
      throw EVariantError(CString(u"Invalid variant type conversion"));
  }
}

int64_t ObjectToInteger(const CObject& value) { return VariantToInteger(value.ToVariant()); }

// Must not return: ReverseCast calls it as the last step of a branch that has no value to give
// back.
void RaiseInterfaceCastError() { RaiseCastError(System_Interface, System_Interface); }

void RaiseObjectCastError() { RaiseCastError(System_Object, System_Object); }

}  // namespace zelqo::internal
