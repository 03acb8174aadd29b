// CMath: numeric functions with .NET names.
//
//   CMath::Round(2.5);     // 2: halves go to the even neighbour
//   CMath::Floor(-1.5);    // -2
//
// Results that do not fit the result type raise OverflowException ("Overflow_Int64" for
// Round and Truncate, "Overflow_Int32" for Floor and Ceiling, which work in 32 bits), NaN
// included, rather than returning an undefined integer.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {

class CMath {
 public:
  CMath() = delete;

  static constexpr double PI = 3.141592653589793;
  static constexpr double E = 2.718281828459045;

  // The most negative value stays as it is (two's-complement wrap).
  static int32_t Abs(int32_t a) noexcept { return static_cast<int32_t>(a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a)); }
  static int64_t Abs(int64_t a) noexcept { return static_cast<int64_t>(a < 0 ? 0u - static_cast<uint64_t>(a) : static_cast<uint64_t>(a)); }

  static int32_t Max(int32_t a, int32_t b) noexcept { return a > b ? a : b; }
  static int64_t Max(int64_t a, int64_t b) noexcept { return a > b ? a : b; }
  static float Max(float a, float b) noexcept { return a > b ? a : b; }
  static double Max(double a, double b) noexcept { return a > b ? a : b; }
  static long double Max(long double a, long double b) noexcept { return a > b ? a : b; }
  static int32_t Min(int32_t a, int32_t b) noexcept { return a < b ? a : b; }
  static int64_t Min(int64_t a, int64_t b) noexcept { return a < b ? a : b; }
  static float Min(float a, float b) noexcept { return a < b ? a : b; }
  static double Min(double a, double b) noexcept { return a < b ? a : b; }
  static long double Min(long double a, long double b) noexcept { return a < b ? a : b; }
  // By the dates' own comparison: a when it is not earlier (later) than b, else b.
  static CDateTime Max(const CDateTime& a, const CDateTime& b) noexcept { return a >= b ? a : b; }
  static CDateTime Min(const CDateTime& a, const CDateTime& b) noexcept { return a <= b ? a : b; }
  // There is no Min for spans.
  static CTimeSpan Max(const CTimeSpan& a, const CTimeSpan& b) noexcept { return a >= b ? a : b; }

  // To the nearest integer, halves to the even neighbour.
  static int64_t Round(double value);
  // Toward zero.
  static int64_t Truncate(double value);
  // The largest integer not above x, in 32 bits.
  static int32_t Floor(long double x);
  // The smallest integer not below x, computed in 32 bits.
  static int64_t Ceiling(long double x);

  static double Sin(double x) noexcept;
  static double Cos(double x) noexcept;
  static double Tan(double x) noexcept;  // Sin(x) / Cos(x)
  static double ATan(double x) noexcept;
  static double Exp(double x) noexcept;
  static double Sqrt(double x) noexcept;
  static double Log(double x) noexcept;  // natural logarithm
  static double Pow(double x, double y) noexcept;
};

}  // namespace zelqo
