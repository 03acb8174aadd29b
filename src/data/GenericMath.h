// Arithmetic, comparisons and math functions of the expression parser on boxed values.
//
//   CObject sum = GenericMath::Add(CObject::FromDouble(2), CObject::FromDouble(3));  // Double 5
//
// Each operation chooses by the kind of its first operand (Double, DateTime, TimeSpan) and
// requires the second to be of the same kind; a Double and a 32-bit integer never mix, so
// 2 * COUNT(x) raises the cast error. Kinds an operation does not handle give the null
// value (or False for Subtract and the comparisons). Division by zero raises, it is never
// an infinity. No state; callable from any thread.
#pragma once

#include "framework/system/CObject.h"

namespace zelqo {

class GenericMath {
 public:
  GenericMath() = delete;

  static CObject Add(const CObject& Value1, const CObject& Value2);
  static CObject Subtract(const CObject& Value1, const CObject& Value2);
  static CObject Multiply(const CObject& Value1, const CObject& Value2);
  static CObject Divide(const CObject& Value1, const CObject& Value2);
  // 32-bit integers only; the remainder takes the dividend's sign.
  static CObject Modulus(const CObject& Value1, const CObject& Value2);
  // (a / b) * 100 on Doubles.
  static CObject Percent(const CObject& Value1, const CObject& Value2);
  static CObject Pow(const CObject& Value1, const CObject& Value2);
  // Accept null operands; on ties the second operand.
  static CObject Min(const CObject& Value1, const CObject& Value2);
  static CObject Max(const CObject& Value1, const CObject& Value2);

  static bool GreaterThan(const CObject& Value1, const CObject& Value2);
  static bool GreaterOrEqual(const CObject& Value1, const CObject& Value2);
  static bool LessThan(const CObject& Value1, const CObject& Value2);
  static bool LessOrEqual(const CObject& Value1, const CObject& Value2);

  static CObject Sin(const CObject& Value);
  static CObject Cos(const CObject& Value);
  static CObject Tan(const CObject& Value);
  static CObject ATan(const CObject& Value);
  static CObject Log(const CObject& Value);
  static CObject Exp(const CObject& Value);
  // Boolean Value > 0 for a Double, ticks > 0 for a DateTime; null for other kinds.
  static CObject Sign(const CObject& Value);
  static CObject Sgn(const CObject& Value);
  // Double 0.0 for a negative Double; null otherwise.
  static CObject XSgn(const CObject& Value);
};

}  // namespace zelqo
