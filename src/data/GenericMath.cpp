/*
 * Computes on boxed values, mostly by switching on the kind of the first operand and then reading
 * the second as that same kind, so a mismatch raises instead of converting. KindOf stops a null
 * first operand before the switch, while Max and Min deal with nulls themselves beforehand.
 * Percent, Pow and the trigonometric functions skip the switch and read Doubles directly, and
 * Modulus reads integers. Divide and Percent share CheckedDivide for their zero checks.
 */
#include "data/GenericMath.h"

#include <cmath>
#include <limits>

#include "data/internal/ParserSupport.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CMath.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The null check comes first so that a missing operand raises and is not answered by a default
// branch like an unhandled kind.
TTypes KindOf(const CObject& value) {
  value.CheckNotNull();
  return value.GetKind();
}

CDateTime DateOf(const CObject& value) { return CDateTime::FromCObject(value); }

// The noreturn mark matters: the DateTime cases of Multiply and Divide have no return or break
// after this call and rely on it not coming back.
[[noreturn]] void InvalidDateOperation() { throw Exception(CString(u"Invalid operation on DateTime type")); }

// The floating-point unit's zero-divide and invalid-operation traps, which C++ leaves off.
double CheckedDivide(double a, double b) {
  // Matches -0.0 too. 5 / 0 raises EFloatZeroDivide, while 0 / 0 and NaN / 0 raise EInvalidOp. A
  // NaN divisor is not equal to 0 and passes through to give NaN.
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw EInvalidOp(CString(u"Invalid floating point operation"));
    throw EFloatZeroDivide(CString(u"Floating point division by zero"));
  }
  return a / b;
}

}  // namespace

CObject GenericMath::Add(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double:
      return CObject::FromDouble(Value1.ToDouble() + internal::DoubleOf(Value2));
    case System_DateTime:
      // The second date's ticks, as if they were a span.
      return DateOf(Value1).AddTicks(DateOf(Value2).Ticks()).ToCObject();
    // Only Add handles spans; in the other operations that switch on kind they fall to the default
    // branch.
    case System_TimeSpan:
      return (CTimeSpan::FromCObject(Value1) + CTimeSpan::FromCObject(Value2)).ToCObject();
    default:
      return CObject();
  }
}

CObject GenericMath::Subtract(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double:
      return CObject::FromDouble(Value1.ToDouble() - internal::DoubleOf(Value2));
    case System_DateTime:
      // A date whose ticks are the span; a negative span is out of the date range.
      return CDateTime::Create((DateOf(Value1) - DateOf(Value2)).Ticks()).ToCObject();
    default:
      // Unhandled kinds give a Boolean false here, not the null of Add, Multiply and Divide, so a
      // null test on the result does not detect them.
      return CObject::FromBoolean(false);
  }
}

CObject GenericMath::Multiply(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double:
      return CObject::FromDouble(Value1.ToDouble() * internal::DoubleOf(Value2));
    case System_DateTime:
      InvalidDateOperation();
    default:
      return CObject();
  }
}

CObject GenericMath::Divide(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double:
      return CObject::FromDouble(CheckedDivide(Value1.ToDouble(), internal::DoubleOf(Value2)));
    case System_DateTime:
      InvalidDateOperation();
    default:
      return CObject();
  }
}

// Has no switch on kind, so a Double operand is not handled as in Divide. C++ division truncates
// toward zero: -7 mod 3 is -1, not 2.
CObject GenericMath::Modulus(const CObject& Value1, const CObject& Value2) {
  const int32_t a = Value1.ToInteger();
  const int32_t b = Value2.ToInteger();
  if (b == 0) throw EZeroDivide(CString(u"Division by zero"));
  // The most negative integer mod -1 overflows the processor's division: the remainder is 0.
  if (b == -1) return CObject::FromInteger(0);
  return CObject::FromInteger(a % b);
}

// For 1 and 4: 1 / 4 = 0.25, times 100 gives 25. A zero second operand raises in CheckedDivide.
CObject GenericMath::Percent(const CObject& Value1, const CObject& Value2) {
  return CObject::FromDouble(CheckedDivide(internal::DoubleOf(Value1), internal::DoubleOf(Value2)) * 100);
}

CObject GenericMath::Pow(const CObject& Value1, const CObject& Value2) {
  return CObject::FromDouble(CMath::Pow(internal::DoubleOf(Value1), internal::DoubleOf(Value2)));
}

CObject GenericMath::Max(const CObject& Value1, const CObject& Value2) {
  // A null counts as no value: the other operand wins, and only two nulls give null.
  if (Value1.IsNull()) return Value2.IsNull() ? CObject() : Value2;
  if (Value2.IsNull()) return Value1;
  switch (Value1.GetKind()) {
    case System_Double:
      // Returns the boxed operand itself, not a new value. For 2 and 5, 5 >= 2 picks Value2; on a
      // tie >= picks Value2 as well. A NaN on either side makes the test false and gives Value1.
      return internal::DoubleOf(Value2) >= Value1.ToDouble() ? Value2 : Value1;
    case System_DateTime:
      return DateOf(Value1) > DateOf(Value2) ? Value1 : Value2;
    default:
      return CObject();
  }
}

CObject GenericMath::Min(const CObject& Value1, const CObject& Value2) {
  if (Value1.IsNull()) return Value2.IsNull() ? CObject() : Value2;
  if (Value2.IsNull()) return Value1;
  switch (Value1.GetKind()) {
    case System_Double:
      // The strict > sends a tie to Value2. For 2 and 5, 5 > 2 picks Value1. With a NaN the result
      // is Value2, the opposite side from Max.
      return internal::DoubleOf(Value2) > Value1.ToDouble() ? Value1 : Value2;
    case System_DateTime:
      return DateOf(Value1) < DateOf(Value2) ? Value1 : Value2;
    default:
      return CObject();
  }
}

// The four comparisons are not complements of one another: for a TimeSpan, or when a Double is
// NaN, GreaterThan and LessOrEqual are both false. Do not replace one by the negation of another.
bool GenericMath::GreaterThan(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double: return Value1.ToDouble() > internal::DoubleOf(Value2);
    case System_DateTime: return DateOf(Value1) > DateOf(Value2);
    default: return false;
  }
}

bool GenericMath::GreaterOrEqual(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double: return Value1.ToDouble() >= internal::DoubleOf(Value2);
    case System_DateTime: return DateOf(Value1) >= DateOf(Value2);
    default: return false;
  }
}

bool GenericMath::LessThan(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double: return Value1.ToDouble() < internal::DoubleOf(Value2);
    case System_DateTime: return DateOf(Value1) < DateOf(Value2);
    default: return false;
  }
}

bool GenericMath::LessOrEqual(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double: return Value1.ToDouble() <= internal::DoubleOf(Value2);
    case System_DateTime: return DateOf(Value1) <= DateOf(Value2);
    default: return false;
  }
}

CObject GenericMath::Sin(const CObject& Value) { return CObject::FromDouble(CMath::Sin(internal::DoubleOf(Value))); }
CObject GenericMath::Cos(const CObject& Value) { return CObject::FromDouble(CMath::Cos(internal::DoubleOf(Value))); }

CObject GenericMath::Tan(const CObject& Value) {
  return CObject::FromDouble(CMath::Tan(internal::DoubleOf(Value)));
}

CObject GenericMath::ATan(const CObject& Value) { return CObject::FromDouble(CMath::ATan(internal::DoubleOf(Value))); }

CObject GenericMath::Log(const CObject& Value) {
  return CObject::FromDouble(CMath::Log(internal::DoubleOf(Value)));
}

CObject GenericMath::Exp(const CObject& Value) { return CObject::FromDouble(CMath::Exp(internal::DoubleOf(Value))); }

// Answers a Boolean, not -1, 0 or 1: 2.5 gives true, while 0 and -3 both give false. A null
// operand raises in KindOf.
CObject GenericMath::Sgn(const CObject& Value) {
  switch (KindOf(Value)) {
    case System_Double: return CObject::FromBoolean(Value.ToDouble() > 0);
    case System_DateTime: return CObject::FromBoolean(DateOf(Value).Ticks() > 0);
    default: return CObject();
  }
}

CObject GenericMath::Sign(const CObject& Value) { return Sgn(Value); }

// -2 gives 0.0, while 0 and 3 give null. There is no switch on kind, so a date does not get the
// separate treatment it has in Sgn.
CObject GenericMath::XSgn(const CObject& Value) {
  return internal::DoubleOf(Value) < 0 ? CObject::FromDouble(0.0) : CObject();
}

}  // namespace zelqo
