// A kept form that computes on doubles alone, flattened into steps over a small stack: the
// typed evaluation of a parsed form (see ParsedExpression.h) for a parser whose resolvers
// and host context are TParser's own.
//
// It covers what such a read computes without calling out: numbers, the Booleans of
// comparisons, the built-in constants, variables of the parser's table, + - * / and the
// comparisons on two Doubles, the prefixes - and +, statement lists, and IF over such
// arguments. There the frames of the nested reads make nothing observable beyond the flags
// every read clears, so only the values are computed. Anything else it meets while it runs
// (a name that is no variable, a division by zero) makes it give up before anything has
// changed; the read then evaluates the parsed form, which raises or calls out where the
// scan would.
//
// Thread rules: owned by one parser's form cache, so one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/NamedVar.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

struct ParsedNode;

class DoubleForm {
 public:
  // The built-in constant of a name as the resolver answers it; false for other names.
  using ConstantOf = std::function<bool(const CString& name, CObject& value)>;

  // The typed form of a read of the text whose parsed form is Form; null when the form
  // does anything it does not cover.
  static std::unique_ptr<DoubleForm> Of(const ParsedNode& Form, const ConstantOf& Constants);

  // The deepest nesting the read reaches, its own guard included.
  int32_t Depth() const { return Depth_; }
  // The read's value; false, with nothing changed, when only the parsed form can tell it.
  bool Evaluate(TNamedVarList& Variables, CObject& Result);

 private:
  enum class Op : uint8_t {
    Constant, Variable, Add, Subtract, Multiply, Divide, Less, LessOrEqual, Equal, NotEqual,
    GreaterOrEqual, Greater, Negate, Drop, JumpUnlessAtLeastOne, Jump
  };
  struct Step {
    Op Operation = Op::Constant;
    // A Constant's kind: Boolean (Number 0 or 1) or Double.
    bool Boolean = false;
    // A Variable's slot; a jump's target step.
    uint32_t Index = 0;
    double Number = 0;
  };
  // A variable read by name, bound to the table's item while the table is at Version.
  struct Slot {
    CString Name;
    int32_t Version = -1;
    Ref<INamedVar> Var;
  };
  class Builder;

  std::vector<Step> Steps_;
  std::vector<Slot> Slots_;
  int32_t Depth_ = 0;
};

}  // namespace zelqo::internal
