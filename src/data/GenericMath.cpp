#include "data/GenericMath.h"

#include <cmath>
#include <limits>

#include "data/internal/ParserSupport.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The last tick of 9999-12-31, the end of the date range.
constexpr int64_t MaxDateTicks = 3155378975999999999;

TTypes KindOf(const CObject& value) {
  value.CheckNotNull();
  return value.GetKind();
}

int64_t DateTicks(const CObject& value) { return value.ToTicks(System_DateTime); }
int64_t SpanTicks(const CObject& value) { return value.ToTicks(System_TimeSpan); }

[[noreturn]] void InvalidDateOperation() { throw Exception(CString(u"Invalid operation on DateTime type")); }

// The floating-point unit's zero-divide and invalid-operation traps, which C++ leaves off.
double CheckedDivide(double a, double b) {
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
    case System_DateTime: {
      const int64_t a = DateTicks(Value1);
      const int64_t b = DateTicks(Value2);
      // Both lie in 0 .. MaxDateTicks, so the sum cannot overflow.
      if (a + b > MaxDateTicks)
        throw ArgumentOutOfRangeException(CString(u"value"), CString(u"ArgumentOutOfRange_DateArithmetic"));
      return CObject::FromTicks(System_DateTime, a + b);
    }
    case System_TimeSpan: {
      const uint64_t sum = static_cast<uint64_t>(SpanTicks(Value1)) + static_cast<uint64_t>(SpanTicks(Value2));
      return CObject::FromTicks(System_TimeSpan, static_cast<int64_t>(sum));
    }
    default:
      return CObject();
  }
}

CObject GenericMath::Subtract(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double:
      return CObject::FromDouble(Value1.ToDouble() - internal::DoubleOf(Value2));
    case System_DateTime: {
      const int64_t span = DateTicks(Value1) - DateTicks(Value2);
      if (span < 0) throw ArgumentOutOfRangeException(CString(u"ticks"), CString(u"ArgumentOutOfRange_DateTimeBadTicks"));
      return CObject::FromTicks(System_DateTime, span);
    }
    default:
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

CObject GenericMath::Modulus(const CObject& Value1, const CObject& Value2) {
  const int32_t a = Value1.ToInteger();
  const int32_t b = Value2.ToInteger();
  if (b == 0) throw EZeroDivide(CString(u"Division by zero"));
  // The most negative integer mod -1 overflows the processor's division: the remainder is 0.
  if (b == -1) return CObject::FromInteger(0);
  return CObject::FromInteger(a % b);
}

CObject GenericMath::Percent(const CObject& Value1, const CObject& Value2) {
  return CObject::FromDouble(CheckedDivide(internal::DoubleOf(Value1), internal::DoubleOf(Value2)) * 100);
}

CObject GenericMath::Pow(const CObject& Value1, const CObject& Value2) {
  return CObject::FromDouble(std::pow(internal::DoubleOf(Value1), internal::DoubleOf(Value2)));
}

CObject GenericMath::Max(const CObject& Value1, const CObject& Value2) {
  if (Value1.IsNull()) return Value2.IsNull() ? CObject() : Value2;
  if (Value2.IsNull()) return Value1;
  switch (Value1.GetKind()) {
    case System_Double:
      return internal::DoubleOf(Value2) >= Value1.ToDouble() ? Value2 : Value1;
    case System_DateTime:
      return DateTicks(Value1) > DateTicks(Value2) ? Value1 : Value2;
    default:
      return CObject();
  }
}

CObject GenericMath::Min(const CObject& Value1, const CObject& Value2) {
  if (Value1.IsNull()) return Value2.IsNull() ? CObject() : Value2;
  if (Value2.IsNull()) return Value1;
  switch (Value1.GetKind()) {
    case System_Double:
      return internal::DoubleOf(Value2) > Value1.ToDouble() ? Value1 : Value2;
    case System_DateTime:
      return DateTicks(Value1) < DateTicks(Value2) ? Value1 : Value2;
    default:
      return CObject();
  }
}

bool GenericMath::GreaterThan(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double: return Value1.ToDouble() > internal::DoubleOf(Value2);
    case System_DateTime: return DateTicks(Value1) > DateTicks(Value2);
    default: return false;
  }
}

bool GenericMath::GreaterOrEqual(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double: return Value1.ToDouble() >= internal::DoubleOf(Value2);
    case System_DateTime: return DateTicks(Value1) >= DateTicks(Value2);
    default: return false;
  }
}

bool GenericMath::LessThan(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double: return Value1.ToDouble() < internal::DoubleOf(Value2);
    case System_DateTime: return DateTicks(Value1) < DateTicks(Value2);
    default: return false;
  }
}

bool GenericMath::LessOrEqual(const CObject& Value1, const CObject& Value2) {
  switch (KindOf(Value1)) {
    case System_Double: return Value1.ToDouble() <= internal::DoubleOf(Value2);
    case System_DateTime: return DateTicks(Value1) <= DateTicks(Value2);
    default: return false;
  }
}

CObject GenericMath::Sin(const CObject& Value) { return CObject::FromDouble(std::sin(internal::DoubleOf(Value))); }
CObject GenericMath::Cos(const CObject& Value) { return CObject::FromDouble(std::cos(internal::DoubleOf(Value))); }

CObject GenericMath::Tan(const CObject& Value) {
  const double x = internal::DoubleOf(Value);
  return CObject::FromDouble(std::sin(x) / std::cos(x));
}

CObject GenericMath::ATan(const CObject& Value) { return CObject::FromDouble(std::atan(internal::DoubleOf(Value))); }

CObject GenericMath::Log(const CObject& Value) {
  return CObject::FromDouble(std::log(internal::DoubleOf(Value)));
}

CObject GenericMath::Exp(const CObject& Value) { return CObject::FromDouble(std::exp(internal::DoubleOf(Value))); }

CObject GenericMath::Sgn(const CObject& Value) {
  switch (KindOf(Value)) {
    case System_Double: return CObject::FromBoolean(Value.ToDouble() > 0);
    case System_DateTime: return CObject::FromBoolean(DateTicks(Value) > 0);
    default: return CObject();
  }
}

CObject GenericMath::Sign(const CObject& Value) { return Sgn(Value); }

CObject GenericMath::XSgn(const CObject& Value) {
  return internal::DoubleOf(Value) < 0 ? CObject::FromDouble(0.0) : CObject();
}

}  // namespace zelqo
