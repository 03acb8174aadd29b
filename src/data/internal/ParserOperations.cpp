/*
 * Computes operators in two stages: a pair of Doubles takes a direct path for ordering, addition,
 * subtraction and multiplication, and everything else goes through the general value operations.
 * Both switches end in a default that stands for a real operator, so a flag without its own case
 * is computed as that operator and not rejected.
 */
#include "data/internal/ParserOperations.h"

#include "data/GenericMath.h"
#include "data/internal/ParserSupport.h"
#include "framework/system/CMath.h"

namespace zelqo::internal {

CObject ApplyBinary(TokenFlag op, const CObject& left, const CObject& right) {
  // Two Doubles, as the value operations below compute them, without their kind checks.
  if (left.GetKind() == System_Double && right.GetKind() == System_Double) {
    const double a = left.ToDouble();
    const double b = right.ToDouble();
    switch (op) {
      case TokenFlag::Token_tkLT: return CObject::FromBoolean(a < b);
      case TokenFlag::Token_tkLE: return CObject::FromBoolean(a <= b);
      case TokenFlag::Token_tkGE: return CObject::FromBoolean(a >= b);
      case TokenFlag::Token_tkGT: return CObject::FromBoolean(a > b);
      case TokenFlag::Token_tkADD: return CObject::FromDouble(a + b);
      case TokenFlag::Token_tkSUB: return CObject::FromDouble(a - b);
      case TokenFlag::Token_tkMUL: return CObject::FromDouble(a * b);
      // Equality, division, the remainders, the bitwise operators and powers leave this switch and
      // are handled below, even for two Doubles.
      default: break;
    }
  }
  switch (op) {
    case TokenFlag::Token_tkOR:
    case TokenFlag::Token_tkXOR:
    case TokenFlag::Token_tkAND: {
      // Both operands become 32-bit integers first. With 6 and 3, OR gives 7, XOR gives 5 and AND
      // gives 2.
      const int32_t a = left.ToInteger();
      const int32_t b = right.ToInteger();
      return CObject::FromInteger(op == TokenFlag::Token_tkOR ? (a | b) : op == TokenFlag::Token_tkXOR ? (a ^ b) : (a & b));
    }
    case TokenFlag::Token_tkLT: return CObject::FromBoolean(GenericMath::LessThan(left, right));
    case TokenFlag::Token_tkLE: return CObject::FromBoolean(GenericMath::LessOrEqual(left, right));
    case TokenFlag::Token_tkEQ: return CObject::FromBoolean(ValuesEqual(left, right));
    case TokenFlag::Token_tkNE: return CObject::FromBoolean(!ValuesEqual(left, right));
    case TokenFlag::Token_tkGE: return CObject::FromBoolean(GenericMath::GreaterOrEqual(left, right));
    case TokenFlag::Token_tkGT: return CObject::FromBoolean(GenericMath::GreaterThan(left, right));
    case TokenFlag::Token_tkADD: return GenericMath::Add(left, right);
    case TokenFlag::Token_tkSUB: return GenericMath::Subtract(left, right);
    case TokenFlag::Token_tkMUL: return GenericMath::Multiply(left, right);
    case TokenFlag::Token_tkDIV: return GenericMath::Divide(left, right);
    case TokenFlag::Token_tkMOD: return GenericMath::Modulus(left, right);
    case TokenFlag::Token_tkPER: return GenericMath::Percent(left, right);
    // Power has no case of its own, so a new operator flag needs a case above or it is computed as
    // a power.
    default: return GenericMath::Pow(left, right);
  }
}

CObject ApplyPrefix(TokenFlag op, const CObject& operand) {
  switch (op) {
    // DoubleOf raises the cast error for an operand that is not a Double, whereas the plus prefix
    // below returns its operand unchanged, whatever its kind.
    case TokenFlag::Token_tkSUB: return CObject::FromDouble(-DoubleOf(operand));
    case TokenFlag::Token_tkADD: return operand;
    // The fraction is cut before the bits are inverted: 5.7 becomes 5, then -6.
    case TokenFlag::Token_tkINV: return CObject::FromInt64(~CMath::Truncate(DoubleOf(operand)));
    // The answer is a Double, not a Boolean, and is judged on the truncated value: 0.4 gives 1.0
    // and 2.5 gives 0.0.
    default: return CObject::FromDouble(CMath::Truncate(DoubleOf(operand)) == 0 ? 1.0 : 0.0);
  }
}

}  // namespace zelqo::internal
