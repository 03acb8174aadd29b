/*
 * Implements CMath on top of the standard math functions. The rounding functions first form an
 * integral long double and then pass it through a range check, so the check sees the rounded
 * value: Floor(2147483647.5) becomes 2147483647 and fits.
 */
#include "framework/system/CMath.h"

#include <cmath>

#include "framework/system/CException.h"
#include "framework/system/Environment.h"

namespace zelqo {

namespace {

// 2^63 and 2^31: the first values past the signed ranges, exact in floating point.
constexpr long double Two63 = 9223372036854775808.0L;
constexpr long double Two31 = 2147483648.0L;

int64_t ToInt64(long double integral) {
  // Written as a negated "in range" test because NaN fails both comparisons and so throws too.
  // Converting an unchecked value outside the range would be undefined behaviour.
  if (!(integral >= -Two63 && integral < Two63))
    throw OverflowException(Environment::GetResourceString(CString(u"Overflow_Int64")));
  return static_cast<int64_t>(integral);
}

int32_t ToInt32(long double integral) {
  if (!(integral >= -Two31 && integral < Two31))
    throw OverflowException(Environment::GetResourceString(CString(u"Overflow_Int32")));
  return static_cast<int32_t>(integral);
}

}  // namespace

// nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
int64_t CMath::Round(double value) { return ToInt64(std::nearbyint(static_cast<long double>(value))); }

int64_t CMath::Truncate(double value) { return ToInt64(std::trunc(static_cast<long double>(value))); }

int32_t CMath::Floor(long double x) { return ToInt32(std::floor(x)); }

// The 32-bit check applies despite the wider return type: Ceiling(3e9) throws.
int64_t CMath::Ceiling(long double x) { return ToInt32(std::ceil(x)); }

// These report bad input through the result and not by throwing: Sqrt(-1) gives NaN.
double CMath::Sin(double x) noexcept { return std::sin(x); }
double CMath::Cos(double x) noexcept { return std::cos(x); }
double CMath::Tan(double x) noexcept { return std::sin(x) / std::cos(x); }
double CMath::ATan(double x) noexcept { return std::atan(x); }
double CMath::Exp(double x) noexcept { return std::exp(x); }
double CMath::Sqrt(double x) noexcept { return std::sqrt(x); }
double CMath::Log(double x) noexcept { return std::log(x); }
double CMath::Pow(double x, double y) noexcept { return std::pow(x, y); }

}  // namespace zelqo
