/*
 * Turns a parsed expression into a flat list of steps for a small stack machine that works on
 * plain doubles, and runs that list. Of builds the list once through Builder, which rejects the
 * whole form as soon as one node has no matching step. Evaluate then walks the steps against a
 * variable list, with no type checks of its own, because Builder admits an operator only where
 * both operands are known to be Doubles. Either stage can decline, by a null form or by false, and
 * the caller must then evaluate another way.
 */
#include "data/internal/DoubleForm.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/GenericMath.h"
#include "data/internal/ParsedExpression.h"

namespace zelqo::internal {

namespace {

// Values on the stack at once; a form that needs more is left to the parsed form.
constexpr size_t StackSize = 16;

// What a step leaves: a Double, a Boolean, or either (an IF whose branches differ).
enum class Kind : uint8_t { Double, Boolean, Either };

// A Boolean is kept as 1 or 0 in Number with the flag set, so both kinds share one stack slot
// layout.
struct Value {
  double Number;
  bool Boolean;
};

// Whether IF takes its first branch for a Boolean condition: the call compares the
// condition with 1 by the generic operation, which answers this for Booleans.
bool BooleanAtLeastOne(bool value) {
  // The generic comparison runs once for each Boolean, on the first call; later calls only read
  // the table.
  static const std::array<bool, 2> answers = {
      GenericMath::GreaterOrEqual(CObject::FromBoolean(false), CObject::FromDouble(1.0)),
      GenericMath::GreaterOrEqual(CObject::FromBoolean(true), CObject::FromDouble(1.0))};
  return answers[value ? 1 : 0];
}

}  // namespace

// Walks the parsed tree depth first and appends steps in postfix order, so operands come before
// their operator. Each node that is added leaves one value on the stack, which is what the jump
// targets and the stack count rely on. After a false return the step list is incomplete and the
// form must be discarded, as Of does.
class DoubleForm::Builder {
 public:
  Builder(DoubleForm& form, const ConstantOf& constants) : Form_(form), Constants_(constants) {}

  size_t MostOnStack() const { return MostOnStack_; }

  // Appends the steps of the node's evaluation; false when it does what no step does. kind
  // tells what it leaves, depth the nesting it reaches (as the node's evaluation counts it).
  bool Add(const ParsedNode& node, Kind& kind, int32_t& depth) {
    switch (node.Kind) {
      case ParsedKind::Constant:
      case ParsedKind::FoldedCall:
        depth = node.Guards;
        return AddConstant(node.Value, kind);
      case ParsedKind::Statements:
        return AddStatements(node, kind, depth);
      case ParsedKind::Chain:
        return AddChain(node, kind, depth);
      case ParsedKind::Prefix:
        return AddPrefix(node, kind, depth);
      case ParsedKind::Get:
        depth = node.Guards;
        return AddName(node.Name, kind);
      case ParsedKind::ParamCall:
        return AddIf(node, kind, depth);
      default:
        return false;
    }
  }

 private:
  // The change is the step's net effect on the stack: +1 for a push, -1 for a binary operator,
  // which takes two values and leaves one, and 0 for a negation. The peak it records decides
  // whether the form fits the fixed stack, so a wrong change could let Evaluate write past the
  // array.
  void Emit(const Step& step, int change) {
    Form_.Steps_.push_back(step);
    OnStack_ = static_cast<size_t>(static_cast<int64_t>(OnStack_) + change);
    MostOnStack_ = std::max(MostOnStack_, OnStack_);
  }

  bool AddConstant(const CObject& value, Kind& kind) {
    Step step;
    if (value.GetKind() == System_Double) {
      step.Number = value.ToDouble();
      kind = Kind::Double;
    } else if (value.GetKind() == System_Boolean) {
      step.Boolean = true;
      step.Number = value.ToBoolean() ? 1 : 0;
      kind = Kind::Boolean;
    } else {
      // An integer or text constant makes the whole form fail, since its arithmetic could differ
      // from that of Doubles.
      return false;
    }
    Emit(step, 1);
    return true;
  }

  bool AddName(const CString& name, Kind& kind) {
    CObject constant;
    // A constant's value is built into the steps, so only names that are not constants are looked
    // up at evaluation.
    if (Constants_(name, constant)) return AddConstant(constant, kind);
    Step step;
    step.Operation = Op::Variable;
    // Each occurrence of a name gets its own slot, so a + a uses two.
    step.Index = static_cast<uint32_t>(Form_.Slots_.size());
    Form_.Slots_.push_back({name, -1, nullptr});
    Emit(step, 1);
    kind = Kind::Double;
    return true;
  }

  bool AddStatements(const ParsedNode& node, Kind& kind, int32_t& depth) {
    int32_t deepest = 0;
    for (size_t i = 0; i < node.Children.size(); ++i) {
      // Only the last statement's value survives; the one before it is dropped first, so a
      // sequence does not grow the stack.
      if (i > 0) Emit({Op::Drop}, -1);
      int32_t childDepth = 0;
      if (!Add(*node.Children[i], kind, childDepth)) return false;
      deepest = std::max(deepest, childDepth);
    }
    depth = node.Guards + deepest;
    return true;
  }

  // The step of a chain's operator on two Doubles, and whether it gives a Boolean.
  static bool OperatorStep(TokenFlag token, Op& op, bool& boolean) {
    boolean = true;
    switch (token) {
      case TokenFlag::Token_tkLT: op = Op::Less; return true;
      case TokenFlag::Token_tkLE: op = Op::LessOrEqual; return true;
      case TokenFlag::Token_tkEQ: op = Op::Equal; return true;
      case TokenFlag::Token_tkNE: op = Op::NotEqual; return true;
      case TokenFlag::Token_tkGE: op = Op::GreaterOrEqual; return true;
      case TokenFlag::Token_tkGT: op = Op::Greater; return true;
      default: break;
    }
    boolean = false;
    switch (token) {
      case TokenFlag::Token_tkADD: op = Op::Add; return true;
      case TokenFlag::Token_tkSUB: op = Op::Subtract; return true;
      case TokenFlag::Token_tkMUL: op = Op::Multiply; return true;
      case TokenFlag::Token_tkDIV: op = Op::Divide; return true;
      default: return false;
    }
  }

  bool AddChain(const ParsedNode& node, Kind& kind, int32_t& depth) {
    int32_t deepest = 0;
    if (!Add(*node.Children[0], kind, deepest)) return false;
    // Operators are applied left to right: a - b - c becomes a, b, Subtract, c, Subtract and never
    // holds more than two values. The running kind is checked before each one, so a + b < c is
    // accepted, while a < b < c is refused at the second operator because its left side is already
    // a Boolean.
    for (size_t i = 0; i < node.Ops.size(); ++i) {
      Op op = Op::Add;
      bool boolean = false;
      Kind right = Kind::Double;
      int32_t rightDepth = 0;
      // Each operator here works on two Doubles only.
      if (kind != Kind::Double || !OperatorStep(node.Ops[i], op, boolean) ||
          !Add(*node.Children[i + 1], right, rightDepth) || right != Kind::Double)
        return false;
      deepest = std::max(deepest, rightDepth);
      Emit({op}, -1);
      kind = boolean ? Kind::Boolean : Kind::Double;
    }
    depth = node.Guards + deepest;
    return true;
  }

  bool AddPrefix(const ParsedNode& node, Kind& kind, int32_t& depth) {
    if (node.Op != TokenFlag::Token_tkSUB && node.Op != TokenFlag::Token_tkADD) return false;
    if (!Add(*node.Children[0], kind, depth)) return false;
    depth += node.Guards;
    // A plus sign needs no step and passes a Boolean through as well; the minus below accepts a
    // Double only.
    if (node.Op == TokenFlag::Token_tkADD) return true;
    if (kind != Kind::Double) return false;
    Emit({Op::Negate}, 0);
    return true;
  }

  // Lays out the condition, a conditional jump, the first branch, a jump and the other branch, so
  // just one branch runs. With Double constants and a variable x, IF(x < 1, 2, 3) gives x at 0, 1
  // at 1, Less at 2, the conditional jump at 3, 2 at 4, the jump at 5 and 3 at 6; the jumps get
  // the targets 6 and 7.
  bool AddIf(const ParsedNode& node, Kind& kind, int32_t& depth) {
    if (node.Function != ParamFunction::If || node.ArgumentForms.size() != 3) return false;
    for (const auto& argument : node.ArgumentForms) {
      if (!argument) return false;
    }
    int32_t deepest = 0;
    int32_t argumentDepth = 0;
    Kind condition = Kind::Double;
    if (!Add(*node.ArgumentForms[0], condition, argumentDepth)) return false;
    deepest = std::max(deepest, argumentDepth);
    // The target is not known yet, so the step's position is remembered and its Index filled in
    // later. A position stays valid while Steps_ grows, which a pointer to the step would not.
    const size_t unless = Form_.Steps_.size();
    Emit({Op::JumpUnlessAtLeastOne}, -1);
    Kind taken = Kind::Double;
    if (!Add(*node.ArgumentForms[1], taken, argumentDepth)) return false;
    deepest = std::max(deepest, argumentDepth);
    const size_t jump = Form_.Steps_.size();
    // The other branch starts from the stack the first one started from.
    Emit({Op::Jump}, -1);
    Form_.Steps_[unless].Index = static_cast<uint32_t>(Form_.Steps_.size());
    Kind other = Kind::Double;
    if (!Add(*node.ArgumentForms[2], other, argumentDepth)) return false;
    deepest = std::max(deepest, argumentDepth);
    // This may equal the step count when the IF comes last; Evaluate's loop then simply ends.
    Form_.Steps_[jump].Index = static_cast<uint32_t>(Form_.Steps_.size());
    // An Either result can be returned or used as a condition, because the stack slot carries its
    // own flag, but no arithmetic or comparison accepts it.
    kind = taken == other ? taken : Kind::Either;
    // Each argument is read one evaluation deeper than the call.
    depth = node.Guards + 1 + deepest;
    return true;
  }

  DoubleForm& Form_;
  const ConstantOf& Constants_;
  size_t OnStack_ = 0;
  size_t MostOnStack_ = 0;
};

std::unique_ptr<DoubleForm> DoubleForm::Of(const ParsedNode& Form, const ConstantOf& Constants) {
  auto form = std::make_unique<DoubleForm>();
  Builder builder(*form, Constants);
  Kind kind = Kind::Double;
  int32_t depth = 0;
  // A peak of exactly 16 values still fits; 17 gives no form.
  if (!builder.Add(Form, kind, depth) || builder.MostOnStack() > StackSize) return nullptr;
  form->Depth_ = depth + 1;
  return form;
}

// Runs the steps from first to last, moving at for jumps. A false return happens before Result is
// assigned, so the caller's object is left as it was. The slots cache found variables, so this
// changes the form even though the steps stay the same.
bool DoubleForm::Evaluate(TNamedVarList& Variables, CObject& Result) {
  std::array<Value, StackSize> stack;
  size_t top = 0;
  // Takes the right operand off the stack; the left one is then on top.
  const auto right = [&stack, &top]() { return stack[--top].Number; };
  const auto compare = [&stack, &top](bool result) { stack[top - 1] = {result ? 1.0 : 0.0, true}; };
  const Step* steps = Steps_.data();
  const size_t count = Steps_.size();
  for (size_t at = 0; at < count; ++at) {
    const Step& step = steps[at];
    switch (step.Operation) {
      case Op::Constant:
        stack[top++] = {step.Number, step.Boolean};
        break;
      case Op::Variable: {
        Slot& slot = Slots_[step.Index];
        // The lookup by name is repeated only when the list's version differs from the one last
        // seen, and the pointer is reused until then. A missing variable is cached as null too,
        // and ends the evaluation below.
        if (slot.Version != Variables.Version()) {
          slot.Var = Variables.get_Item(slot.Name);
          slot.Version = Variables.Version();
        }
        if (!slot.Var) return false;
        stack[top++] = {slot.Var->get_Value(), false};
        break;
      }
      case Op::Add: {
        const double b = right();
        stack[top - 1].Number += b;
        break;
      }
      case Op::Subtract: {
        const double b = right();
        stack[top - 1].Number -= b;
        break;
      }
      case Op::Multiply: {
        const double b = right();
        stack[top - 1].Number *= b;
        break;
      }
      case Op::Divide: {
        const double b = right();
        // The division raises for a zero divisor.
        if (b == 0) return false;
        stack[top - 1].Number /= b;
        break;
      }
      case Op::Less: {
        const double b = right();
        compare(stack[top - 1].Number < b);
        break;
      }
      case Op::LessOrEqual: {
        const double b = right();
        compare(stack[top - 1].Number <= b);
        break;
      }
      case Op::Equal:
      case Op::NotEqual: {
        // Two Doubles are equal when either is not a number.
        const double b = right();
        const double a = stack[top - 1].Number;
        // The inner test is equality with the NaN rule, and comparing it with the operation flips
        // it for NotEqual: for NaN and 5, Equal gives true and NotEqual gives false.
        compare((a == b || std::isnan(a) || std::isnan(b)) == (step.Operation == Op::Equal));
        break;
      }
      case Op::GreaterOrEqual: {
        const double b = right();
        compare(stack[top - 1].Number >= b);
        break;
      }
      case Op::Greater: {
        const double b = right();
        compare(stack[top - 1].Number > b);
        break;
      }
      case Op::Negate:
        stack[top - 1].Number = -stack[top - 1].Number;
        break;
      case Op::Drop:
        --top;
        break;
      case Op::JumpUnlessAtLeastOne: {
        const Value condition = stack[--top];
        // A Double takes the first branch from 1 upwards, so 0.5 and NaN both go to the other one.
        const bool taken = condition.Boolean ? BooleanAtLeastOne(condition.Number != 0) : condition.Number >= 1.0;
        // One less than the target, because the loop's increment follows.
        if (!taken) at = step.Index - 1;
        break;
      }
      case Op::Jump:
        at = step.Index - 1;
        break;
    }
  }
  // The flag, not the expression's shape, decides the result's kind, so an IF with mixed branches
  // returns whichever kind the taken branch left.
  Result = stack[0].Boolean ? CObject::FromBoolean(stack[0].Number != 0) : CObject::FromDouble(stack[0].Number);
  return true;
}

}  // namespace zelqo::internal
