// TParser: parameter functions, the identifier resolvers, host hooks, variables, formulas,
// N/A flags and the evaluation table.
#include <array>
#include <limits>
#include <string>
#include <vector>
#include <string_view>

#include "data/GenericMath.h"
#include "data/Parser.h"
#include "framework/collections/CArrayList.h"
#include "data/internal/ParsedExpression.h"
#include "data/internal/ParserServices.h"
#include "data/internal/ParserSupport.h"
#include "framework/system/CMath.h"
#include "framework/system/CException.h"

namespace zelqo {

using internal::ParserCatalogueText;
using internal::ParserText;

namespace {

// The literal's length is known where it is written, so no call measures it.
template <size_t N>
bool Is(const CString& name, const char16_t (&text)[N]) {
  // N counts the closing zero, so u"LEN" has N = 4 and three characters are compared. The match is
  // exact, case included: a name has to arrive in upper case to be recognised here.
  return name.View() == std::u16string_view(text, N - 1);
}

CObject Int32Value(int32_t value) { return CObject::FromInteger(value); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Argument evaluation.

// Nested reads: the scan and Expression of the running evaluation come back when they end.
CObject TParser::EvaluateArgument(const CObject& Text) {
  SetExpressionText(Text.ToCString());
  return get_ResultValue();
}

// Goes the same way as EvaluateArgument, but reads the text through get_StrResult, so it is worked
// out as a string expression and not as a number.
CString TParser::EvaluateStrArgument(const CObject& Text) {
  SetExpressionText(Text.ToCString());
  return get_StrResult();
}

// Used for the counts and positions of REPL, LEFT, RIGHT and SUBSTR. The argument is evaluated as
// a numeric expression first and only its result is converted.
int32_t TParser::IntegerArgument(const CObject& Text) { return internal::Int32Of(EvaluateArgument(Text)); }

// Callers index the arguments straight after this check, so they rely on RaiseError not returning.
void TParser::CheckCount(int32_t Given, int32_t Count) {
  if (Given != Count) RaiseError(ParserCatalogueText(ParserText::WrongParamCount));
}

void TParser::CheckCountAtLeast(int32_t Given, int32_t Count) {
  if (Given < Count) RaiseError(ParserCatalogueText(ParserText::WrongParamCount));
}

// A call comes in one of two forms: a list of argument texts, or a parsed call. List decides when
// it is set; otherwise Call is dereferenced, so one of the two must be present.
int32_t TParser::ArgumentCount(const CallArguments& Args) {
  return Args.List ? Args.List->Count() : static_cast<int32_t>(Args.Call->Arguments.size());
}

// Evaluates on demand and keeps nothing: asking twice for the same Index evaluates the argument
// twice. IF, AND and OR depend on this to leave arguments alone until they are needed.
CObject TParser::ArgumentValue(const CallArguments& Args, int32_t Index) {
  if (Args.List) return EvaluateArgument(Args.List->get_Item(Index));
  return EvaluateParsedArgument(*Args.Call, static_cast<size_t>(Index));
}

// Replaces the item at Index by the range's values, appended at the end of the list so
// that they are visited last by the same steps.
void TParser::AppendRange(IList& List, int32_t Index, const CString& Range, const CString& Variable) {
  // The host fills a list of its own, so List keeps its items and indices until the values are
  // there. With items a, range, b and Index 1, values 7 and 8 leave a, b, 7, 8.
  const Ref<CArrayList> values = MakeRef<CArrayList>();
  DoGetRangeValues(Range, Variable, values);
  List.RemoveAt(Index);
  for (int32_t i = 0; i < values->Count(); ++i) List.Add(values->get_Item(i));
}

// Works in place. A string item is text still to be evaluated, any other item is a finished value
// and is skipped. Results may be strings too, so a list must go through here once only: a second
// pass would evaluate its results as expressions.
void TParser::EvaluateArguments(IList& List) {
  for (int32_t i = 0; i < List.Count();) {
    if (!internal::IsString(List.get_Item(i))) {
      ++i;
      continue;
    }
    const CString text = List.get_Item(i).ToCString();
    int32_t open = 0;
    // RangePrefix gives a null string when the text does not start like a range call, and
    // otherwise sets open to the bracket's position.
    const CString range = internal::RangePrefix(text, open);
    if (!range.IsNull() && IsRangeFunction(range)) {
      // The first closing bracket ends the range's variable. For a text with open = 4 and close =
      // 6, one character from position 5 is taken.
      const int32_t close = text.IndexOf(u')');
      if (close < 0)
        RaiseError(CString::Format(ParserCatalogueText(ParserText::BraceError), CObject::FromCString(text)));
      // The index stays put after this: removing the item has moved the next one into its place.
      // The appended values are reached later because Count is read anew on each round, and those
      // that are strings are evaluated in their turn.
      AppendRange(List, i, range, text.Substring(open + 1, close - open - 1).Trim());
      continue;
    }
    List.set_Item(i, EvaluateArgument(List.get_Item(i)));
    ++i;
  }
}

// The string counterpart of EvaluateArguments, with the same range handling. Items that were not
// strings on entry stay unconverted, so a caller cannot assume that the whole list holds strings
// afterwards.
void TParser::EvaluateStrArguments(IList& List) {
  for (int32_t i = 0; i < List.Count();) {
    if (!internal::IsString(List.get_Item(i))) {
      ++i;
      continue;
    }
    const CString text = List.get_Item(i).ToCString();
    int32_t open = 0;
    const CString range = internal::RangePrefix(text, open);
    if (!range.IsNull() && IsRangeFunction(range)) {
      const int32_t close = text.IndexOf(u')');
      if (close < 0)
        RaiseError(CString::Format(ParserCatalogueText(ParserText::BraceError), CObject::FromCString(text)));
      AppendRange(List, i, range, text.Substring(open + 1, close - open - 1).Trim());
      continue;
    }
    // The result is itself a string, so the index has to move on at once, or the next round would
    // take the result for another expression.
    List.set_Item(i, CObject::FromCString(EvaluateStrArgument(List.get_Item(i))));
    ++i;
  }
}

// ---------------------------------------------------------------------------------------
// Parameter functions, numeric.

CObject TParser::CalcFunction(const CString& Name, IList& List) {
  // Functions that also work on parsed calls are sent on in list form. The ones handled below need
  // the arguments as texts, either to evaluate them as strings or to use them as names. A name
  // that matches nothing gives an empty CObject, not an error.
  const internal::ParamFunction function = internal::ParamFunctionOf(Name.View());
  if (function != internal::ParamFunction::Other) return CalcNumericFunction(function, {&List, nullptr});
  if (Is(Name, u"LEN")) {
    CheckCount(List.Count(), 1);
    return Int32Value(EvaluateStrArgument(List.get_Item(0)).GetLength());
  }
  // Blanks count as empty: a text of two spaces is trimmed to length 0 and gives 1.0.
  if (Is(Name, u"EMPTY")) {
    CheckCount(List.Count(), 1);
    return CObject::FromDouble(EvaluateStrArgument(List.get_Item(0)).Trim().GetLength() == 0 ? 1.0 : 0.0);
  }
  if (Is(Name, u"COMPARE") || Is(Name, u"COMPARESTR") || Is(Name, u"COMPARETEXT")) {
    CheckCount(List.Count(), 2);
    const CString a = EvaluateStrArgument(List.get_Item(0));
    const CString b = EvaluateStrArgument(List.get_Item(1));
    const bool equal = CString::Equals(a, b);
    // The three names share one comparison and differ only in the result's type: COMPARE gives the
    // integer 1 or 0, the other two a boolean.
    return Is(Name, u"COMPARE") ? Int32Value(equal ? 1 : 0) : CObject::FromBoolean(equal);
  }
  if (Is(Name, u"ISVARNA") || Is(Name, u"ISSTRVARNA") || Is(Name, u"ISFORMULANA")) {
    CheckCount(List.Count(), 1);
    // The argument's text is the name, unevaluated.
    const CString name = List.get_Item(0).ToCString();
    const bool na = Is(Name, u"ISVARNA") ? IsVarNA(name) : Is(Name, u"ISSTRVARNA") ? IsStrVarNA(name) : IsFormulaNA(name);
    return Int32Value(na ? 1 : 0);
  }
  return CObject();
}

namespace {

// SUM, MAX, MIN or AVG of count values; nothing to add up is N/A.
template <class Item>
CObject Aggregate(internal::ParamFunction function, int32_t count, const Item& item, bool& resultWasNA) {
  using internal::ParamFunction;
  // This also keeps item(0) and the division for AVG from running on nothing. The flag is only
  // ever set here, never cleared, so clearing it is up to whoever owns it.
  if (count == 0) {
    resultWasNA = true;
    return CObject();
  }
  // Starting from the first item and not from 0 keeps MAX right for negative values: -5 and -3
  // give -3.
  CObject result = item(0);
  for (int32_t i = 1; i < count; ++i) {
    result = function == ParamFunction::Max   ? GenericMath::Max(result, item(i))
             : function == ParamFunction::Min ? GenericMath::Min(result, item(i))
                                              : GenericMath::Add(result, item(i));
  }
  // SUM and AVG share the adding above. The total becomes a double before it is divided, so the
  // integers 1 and 2 average to 1.5.
  if (function == ParamFunction::Avg) return CObject::FromDouble(result.ToDouble() / static_cast<double>(count));
  return result;
}

}  // namespace

// For values that are already evaluated, without a parser at hand. The N/A flag is dropped, so for
// an empty vector the empty CObject is the only sign that there was no result.
CObject internal::AggregateOf(internal::ParamFunction function, const std::vector<CObject>& values) {
  const auto count = static_cast<int32_t>(values.size());
  // COUNT is answered before Aggregate, since counting nothing is a valid 0 and not N/A.
  if (function == internal::ParamFunction::Count) return Int32Value(count);
  bool resultWasNA = false;
  return Aggregate(function, count, [&](int32_t i) -> const CObject& { return values[static_cast<size_t>(i)]; },
                   resultWasNA);
}

namespace {

// The values of a parsed call's arguments: on the stack for the few a formula has.
class ArgumentValues {
 public:
  explicit ArgumentValues(size_t count) {
    // More_ stays empty for up to six values, and operator[] picks the storage by that emptiness.
    // Six values use Inline_; with seven, all of them live in More_ and Inline_ is left unused.
    if (count > Inline_.size()) More_.resize(count);
  }
  // No bounds check: index must be below the count given to the constructor.
  CObject& operator[](size_t index) { return More_.empty() ? Inline_[index] : More_[index]; }

 private:
  std::array<CObject, 6> Inline_;
  std::vector<CObject> More_;
};

}  // namespace

// Serves both argument forms. The arguments arrive unevaluated, and each case decides which of
// them are evaluated and in what order.
CObject TParser::CalcNumericFunction(internal::ParamFunction Function, const CallArguments& Args) {
  using internal::ParamFunction;
  switch (Function) {
    case ParamFunction::If: {
      CheckCount(ArgumentCount(Args), 3);
      const CObject condition = ArgumentValue(Args, 0);
      // A condition holds from 1.0 upwards, not for every value other than 0: 0.5 takes the third
      // argument.
      if (GenericMath::GreaterOrEqual(condition, CObject::FromDouble(1.0))) {
        CObject result = ArgumentValue(Args, 1);
        if (Recording_) {
          // The untaken branch is evaluated only to record what it reads.
          BranchRecording_ = true;
          try {
            ArgumentValue(Args, 2);
          } catch (...) {
            // The flag has to go down on failure as well. Left up, it would make later recorded
            // reads return 1 in place of their real values.
            BranchRecording_ = false;
            throw;
          }
          BranchRecording_ = false;
        }
        return result;
      }
      CObject result = ArgumentValue(Args, 2);
      if (Recording_) ArgumentValue(Args, 1);
      return result;
    }
    case ParamFunction::Evaluate:
      CheckCount(ArgumentCount(Args), 1);
      // The argument is evaluated once, and its value is then held against the rows of the
      // evaluation table.
      return EvaluateTable(ArgumentValue(Args, 0));
    case ParamFunction::And:
    case ParamFunction::Or: {
      CheckCountAtLeast(ArgumentCount(Args), 2);
      // AND stops at the first 0, OR at the first other value.
      const bool stopAtZero = Function == ParamFunction::And;
      for (int32_t i = 0; i < ArgumentCount(Args); ++i) {
        // AND(1, 0, x) stops at the second argument, which equals 0, and returns 0 without
        // evaluating x. OR(0, 5, x) stops at 5, which differs from 0, and returns 1.
        if (internal::ValuesEqual(ArgumentValue(Args, i), Int32Value(0)) == stopAtZero) return Int32Value(stopAtZero ? 0 : 1);
      }
      // No argument ended the loop: for AND none was 0, for OR all were.
      return Int32Value(stopAtZero ? 1 : 0);
    }
    case ParamFunction::Round:
      CheckCount(ArgumentCount(Args), 2);
      ArgumentValue(Args, 0);
      return CObject::FromInt64(CMath::Round(internal::DoubleOf(ArgumentValue(Args, 1))));
    case ParamFunction::Not:
      CheckCount(ArgumentCount(Args), 1);
      return Int32Value(internal::ValuesEqual(ArgumentValue(Args, 0), Int32Value(0)) ? 1 : 0);
    case ParamFunction::Sum:
    case ParamFunction::Max:
    case ParamFunction::Min:
    case ParamFunction::Avg:
    case ParamFunction::Count: {
      // Every argument is evaluated before the first is added.
      if (Args.List) {
        IList& list = *Args.List;
        // Rewrites the caller's list and can change its length, as a range becomes as many items
        // as the host supplies. Count must therefore be read after this call.
        EvaluateArguments(list);
        if (Function == ParamFunction::Count) return Int32Value(list.Count());
        return Aggregate(Function, list.Count(), [&](int32_t i) { return list.get_Item(i); }, ResultWasNA_);
      }
      const size_t count = Args.Call->Arguments.size();
      ArgumentValues values(count);
      // A parsed call gives exactly one value per argument, so the count is known beforehand and
      // the call itself is left unchanged.
      for (size_t i = 0; i < count; ++i) values[i] = EvaluateParsedArgument(*Args.Call, i);
      if (Function == ParamFunction::Count) return Int32Value(static_cast<int32_t>(count));
      return Aggregate(Function, static_cast<int32_t>(count), [&](int32_t i) -> const CObject& { return values[static_cast<size_t>(i)]; },
                       ResultWasNA_);
    }
    case ParamFunction::Other:
      break;
  }
  return CObject();
}

// ---------------------------------------------------------------------------------------
// Parameter functions, string.

CString TParser::CalcStrFunction(const CString& Name, IList& List) {
  // Several names exist both here and among the numeric functions. Here the branches of IF are
  // strings, but its condition is still evaluated as a number and holds from 1.0 upwards.
  if (Is(Name, u"IF")) {
    CheckCount(List.Count(), 3);
    const CObject condition = EvaluateArgument(List.get_Item(0));
    if (GenericMath::GreaterOrEqual(condition, CObject::FromDouble(1.0))) {
      CString result = EvaluateStrArgument(List.get_Item(1));
      if (Recording_) {
        // The flag reaches the numeric reads nested in the untaken branch, such as the count given
        // to LEFT. CalcStrIdent does not look at it, so text variables keep their real values.
        BranchRecording_ = true;
        try {
          EvaluateStrArgument(List.get_Item(2));
        } catch (...) {
          BranchRecording_ = false;
          throw;
        }
        BranchRecording_ = false;
      }
      return result;
    }
    CString result = EvaluateStrArgument(List.get_Item(2));
    if (Recording_) EvaluateStrArgument(List.get_Item(1));
    return result;
  }
  if (Is(Name, u"REPL")) {
    CheckCount(List.Count(), 2);
    const CString text = EvaluateStrArgument(List.get_Item(0));
    const int32_t more = IntegerArgument(List.get_Item(1));
    // n more copies after the first: n + 1 in all.
    const int64_t copies = 1 + (more > 0 ? more : 0);
    // The length is worked out in 64 bits and checked before any memory is reserved for the
    // result.
    CheckStringLength(copies * text.GetLength());
    const int64_t length = copies * text.GetLength();
    std::u16string result;
    result.reserve(static_cast<size_t>(length));
    for (int64_t i = 0; i < copies; ++i) result.append(text.View());
    return CString(result);
  }
  if (Is(Name, u"CONCATENATE") || Is(Name, u"CONCAT")) {
    CheckCountAtLeast(List.Count(), 2);
    std::u16string result;
    for (int32_t i = 0; i < List.Count(); ++i) {
      const CString part = EvaluateStrArgument(List.get_Item(i));
      // Checked before each append, so the result never grows past the limit first and is refused
      // afterwards.
      CheckStringLength(static_cast<int64_t>(result.size()) + part.GetLength());
      result.append(part.View());
    }
    return CString(result);
  }
  if (Is(Name, u"TOSTR")) {
    CheckCount(List.Count(), 1);
    // The one string function here that evaluates its argument as a number and then writes that
    // result as text.
    return EvaluateArgument(List.get_Item(0)).ToString();
  }
  if (Is(Name, u"LEFT")) {
    CheckCount(List.Count(), 2);
    const CString text = EvaluateStrArgument(List.get_Item(0));
    return text.Substring(0, IntegerArgument(List.get_Item(1)));
  }
  if (Is(Name, u"RIGHT")) {
    CheckCount(List.Count(), 2);
    const CString text = EvaluateStrArgument(List.get_Item(0));
    const int32_t count = IntegerArgument(List.get_Item(1));
    // For "abcdef" and 2 the start is 6 - 2 = 4, which gives "ef". The count is not clamped: one
    // above the length passes a negative start to Substring.
    return text.Substring(text.GetLength() - count, count);
  }
  if (Is(Name, u"SUBSTR")) {
    CheckCount(List.Count(), 3);
    const CString text = EvaluateStrArgument(List.get_Item(0));
    const int32_t start = IntegerArgument(List.get_Item(1));
    // The start counts from 0: "abcdef" with 1 and 2 gives "bc".
    return text.Substring(start, IntegerArgument(List.get_Item(2)));
  }
  if (Is(Name, u"SUM")) {
    // For strings, adding means joining. Values from a range were moved to the end of the list, so
    // they follow all the plain arguments in the result, wherever the range stood in the call.
    EvaluateStrArguments(List);
    std::u16string result;
    for (int32_t i = 0; i < List.Count(); ++i) {
      const CString part = List.get_Item(i).ToString();
      CheckStringLength(static_cast<int64_t>(result.size()) + part.GetLength());
      result.append(part.View());
    }
    return CString(result);
  }
  if (Is(Name, u"MAX") || Is(Name, u"MIN")) {
    EvaluateStrArguments(List);
    // Unlike the numeric MAX and MIN, an empty list gives an empty string here and does not set
    // the N/A flag.
    if (List.Count() == 0) return CString::Empty();
    const bool max = Is(Name, u"MAX");
    CString result = List.get_Item(0).ToString();
    for (int32_t i = 1; i < List.Count(); ++i) {
      const CString candidate = List.get_Item(i).ToCString();
      const int32_t order = candidate.CompareTo(result);
      // The comparison is strict, so of several candidates that compare equal the first one stays.
      if (max ? order > 0 : order < 0) result = candidate;
    }
    return result;
  }
  if (Is(Name, u"COUNT")) {
    EvaluateStrArguments(List);
    // Counted after the ranges are expanded, so each range value counts as one, and returned as
    // text.
    return CObject::FromInteger(List.Count()).ToString();
  }
  return CString::Empty();
}

// ---------------------------------------------------------------------------------------
// Evaluation table.

CObject TParser::EvaluateTable(const CObject& Value) {
  // The value is turned into text once, because each row is tested by evaluating an expression
  // built from it.
  const CString valueText = Value.ToString();
  for (int32_t i = 0; i < Evaluations_->Count(); ++i) {
    const Ref<IEvalResult> row = Evaluations_->GetEvalResult(i);
    if (!row) continue;
    // For the value 5 and a row with operator > and 3, the text evaluated is 5>3. The first row
    // whose test gives 1 or more supplies the result, so the order of the rows matters.
    SetExpressionText(CString::Concat(valueText, row->get_LogOp(), internal::DoubleText(row->get_Val())));
    const CObject result = get_ResultValue();
    if (GenericMath::GreaterOrEqual(result, CObject::FromDouble(1.0))) return CObject::FromDouble(row->get_Res());
  }
  // No row applied: the value goes back unchanged, in its own type and not as text.
  return Value;
}

// Operator and comparison value together are a row's key. Adding an existing pair changes only its
// result and keeps its place in the order EvaluateTable follows; a new pair goes to the end. Val
// is compared exactly, without a tolerance.
void TParser::AddEvaluation(const CString& LogOp, double Val, double Res) {
  for (int32_t i = 0; i < Evaluations_->Count(); ++i) {
    const Ref<IEvalResult> row = Evaluations_->GetEvalResult(i);
    if (row && row->get_Val() == Val && row->get_LogOp() == LogOp) {
      if (row->get_Res() != Res) row->set_Res(Res);
      return;
    }
  }
  Evaluations_->Add(CObject(Ref<IEvalResult>(MakeRef<TEvalResult>(LogOp, Val, Res))));
}

void TParser::RemoveEvaluation(const CString& LogOp, double Val) {
  for (int32_t i = 0; i < Evaluations_->Count(); ++i) {
    const Ref<IEvalResult> row = Evaluations_->GetEvalResult(i);
    if (row && row->get_Val() == Val && row->get_LogOp() == LogOp) {
      // Leaves right after the removal, since the later rows have moved down by one. AddEvaluation
      // keeps pairs unique, so one removal is enough. A pair that is not found changes nothing.
      Evaluations_->RemoveAt(i);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Function lists.

bool TParser::IsParamFunction(const CString& Name) { return FunctionLists_->IsParamFunction(Name); }
bool TParser::IsNumericFunction(const CString& Name) { return FunctionLists_->IsNumericFunction(Name); }
bool TParser::IsRangeFunction(const CString& Name) { return FunctionLists_->IsRangeFunction(Name); }

// ---------------------------------------------------------------------------------------
// Built-in names and the resolvers.

bool TParser::BuiltInCalc(CalcTypeFlag ctype, const CString& S, CObject& Value) {
  // Value is output for a constant, and both argument and result for a function. A false return
  // leaves it untouched, and CalcIdent then tries the other sources.
  switch (ctype) {
    case CalcTypeFlag::CalcType_ctGetValue: {
      // The constants' names differ in length: one comparison at most.
      double constant = 0;
      switch (S.View().size()) {
        case 1:
          if (!Is(S, u"E")) return false;
          constant = CMath::E;
          break;
        case 2:
          if (!Is(S, u"PI")) return false;
          constant = CMath::PI;
          break;
        case 4:
          if (!Is(S, u"TRUE")) return false;
          constant = 1.0;
          break;
        case 5:
          if (!Is(S, u"FALSE")) return false;
          constant = 0.0;
          break;
        default:
          return false;
      }
      Value = CObject::FromDouble(constant);
      return true;
    }
    case CalcTypeFlag::CalcType_ctSetValue:
      // Assignments are never handled here; CalcIdent passes them to SetVar.
      return false;
    case CalcTypeFlag::CalcType_ctFunction:
      break;
  }
  // The result is kept apart from Value, so a conversion that throws leaves the caller's argument
  // as it was when CalcIdent moves on to the host.
  CObject result;
  if (Is(S, u"TRUNC")) {
    result = CObject::FromInt64(CMath::Truncate(internal::DoubleOf(Value)));
  } else if (Is(S, u"INT")) {
    result = Int32Value(internal::Int32Of(Value));
  } else if (Is(S, u"FRAC")) {
    // Asks the argument for both kinds, which no value is: always the cast error.
    const double whole = internal::DoubleOf(Value);
    result = CObject::FromDouble(whole - internal::Int32Of(Value));
  } else if (Is(S, u"SIN")) {
    result = GenericMath::Sin(Value);
  } else if (Is(S, u"COS")) {
    result = GenericMath::Cos(Value);
  } else if (Is(S, u"TAN")) {
    result = GenericMath::Tan(Value);
  } else if (Is(S, u"ATAN")) {
    result = GenericMath::ATan(Value);
  } else if (Is(S, u"LN")) {
    result = GenericMath::Log(Value);
  } else if (Is(S, u"EXP")) {
    result = GenericMath::Exp(Value);
  } else if (Is(S, u"SIGN")) {
    result = GenericMath::Sign(Value);
  } else if (Is(S, u"SGN")) {
    result = GenericMath::Sgn(Value);
  } else if (Is(S, u"XSGN")) {
    result = GenericMath::XSgn(Value);
  } else {
    return false;
  }
  Value = result;
  return true;
}

bool TParser::BuiltInStrCalc(CalcTypeFlag ctype, const CString& S, CString& Value) {
  // There are no built-in string constants, only these functions, which replace Value by its
  // trimmed form.
  if (ctype != CalcTypeFlag::CalcType_ctFunction) return false;
  if (Is(S, u"TRIM")) {
    Value = Value.Trim();
  } else if (Is(S, u"LTRIM")) {
    Value = Value.TrimStart();
  } else if (Is(S, u"RTRIM")) {
    Value = Value.TrimEnd();
  } else {
    return false;
  }
  return true;
}

INamedVar* TParser::FindVar(const CString& Name) {
  // The last lookup is reused while the name and the list's version are the same, so this relies
  // on Version changing whenever an entry is added, replaced or removed. A name that was not found
  // is remembered as well.
  const int32_t version = NumVars_->Version();
  // A kept form passes the same storage of the name each time.
  if (Name.IsNull() || LastVarLookup_.Version != version ||
      (LastVarLookup_.Name.Manager() != Name.Manager() && LastVarLookup_.Name.View() != Name.View()))
    LastVarLookup_ = {Name, version, NumVars_->get_Item(Name)};
  // The pointer is borrowed from LastVarLookup_, whose reference keeps the variable alive. The
  // next lookup of another name may release it, so callers should use it at once and not store it.
  return LastVarLookup_.Var.get();
}

bool TParser::CalcIdent(CalcTypeFlag ctype, const CString& S, CObject& Value) {
  try {
    // Built-ins come first, so a variable or formula named PI is not reached by a read.
    if (BuiltInCalc(ctype, S, Value)) return true;
  } catch (const std::exception&) {
    // A built-in that fails (TRUNC of an integer) counts as not handled: the host may
    // still answer the name.
  }
  switch (ctype) {
    case CalcTypeFlag::CalcType_ctGetValue: {
      // The order fixes who wins when names collide: the numeric variable, then the formula, and
      // the host only for names that neither list knows.
      if (INamedVar* var = FindVar(S)) {
        Value = CObject::FromDouble(var->get_Value());
      } else if (const Ref<IFormula> formula = FormulaList_->get_Item(S)) {
        Value = formula->get_Value();
      } else if (!DoNoIdent(CalcTypeFlag::CalcType_ctGetValue, S, Value)) {
        RaiseFunctionError(S);
      }
      if (Recording_) {
        // Replaced only after the real lookup, so an unknown name in an untaken branch still
        // raises its error.
        if (BranchRecording_) Value = Int32Value(1);
        RecordVarDependency(S);
      }
      return true;
    }
    case CalcTypeFlag::CalcType_ctSetValue:
      SetVar(S, Value.ToDouble());
      return true;
    case CalcTypeFlag::CalcType_ctFunction: {
      CObject result;
      // The host gets a fresh, empty result and not the function's argument, which is overwritten
      // only once the host has answered.
      if (!DoNoIdent(CalcTypeFlag::CalcType_ctFunction, S, result)) RaiseFunctionError(S);
      Value = result;
      return true;
    }
  }
  return true;
}

bool TParser::CalcStrIdent(CalcTypeFlag ctype, const CString& S, CString& Value) {
  try {
    if (BuiltInStrCalc(ctype, S, Value)) return true;
  } catch (const std::exception&) {
  }
  switch (ctype) {
    case CalcTypeFlag::CalcType_ctGetValue: {
      // Text variables come before formulas, and the host is asked last. Only a read of a text
      // variable is recorded at this point.
      if (const Ref<INamedStrVar> var = TextVars_->get_Item(S)) {
        Value = var->get_Value();
        if (Recording_) RecordStrVarDependency(S);
        return true;
      }
      if (const Ref<IFormula> formula = FormulaList_->get_Item(S)) {
        Value = formula->get_StrValue();
        return true;
      }
      CString result;
      if (!DoNoStrIdent(CalcTypeFlag::CalcType_ctGetValue, S, result)) RaiseFunctionError(S);
      Value = result;
      return true;
    }
    case CalcTypeFlag::CalcType_ctSetValue:
      SetStrVar(S, Value);
      return true;
    case CalcTypeFlag::CalcType_ctFunction: {
      // Starts as an empty string, so a host that reports the name as handled without setting a
      // value yields empty text.
      CString result = CString::Empty();
      if (!DoNoStrIdent(CalcTypeFlag::CalcType_ctFunction, S, result)) RaiseFunctionError(S);
      Value = result;
      return true;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Host hooks.

bool TParser::DoNoIdent(CalcTypeFlag, const CString& S, CObject& Value) {
  // Without a hook the name counts as unknown, and the resolver that called raises the error.
  if (!OnNoIdent) return false;
  // The hook has to set this itself; a value it fills in without doing so is treated as not
  // handled.
  bool handled = false;
  // Hosts are always asked for a value, whatever the caller wanted.
  OnNoIdent(this, CalcTypeFlag::CalcType_ctGetValue, S, Value, handled);
  return handled;
}

bool TParser::DoNoStrIdent(CalcTypeFlag, const CString& S, CString& Value) {
  if (!OnNoStrIdent) return false;
  bool handled = false;
  OnNoStrIdent(this, CalcTypeFlag::CalcType_ctGetValue, S, Value, handled);
  return handled;
}

void TParser::DoGetRangeValues(const CString& sRange, const CString& sVariable, const Ref<IList>& ParamList) {
  // Without a hook the list stays empty and the range simply vanishes from the arguments. A SUM
  // over that range alone then has nothing to add and is N/A.
  if (OnGetRangeValues) OnGetRangeValues(this, sRange, sVariable, ParamList);
}

double TParser::DoUserFunc(const CString& Func, const Ref<IList>& Parameters) {
  double value = 0;
  bool handled = false;
  if (OnUserFunc) OnUserFunc(this, Func, Parameters, value, handled);
  // A missing hook and a hook that declines end alike, in an error for the function's name.
  if (!handled) RaiseFunctionError(Func);
  return value;
}

void TParser::DoStrUserFunc(const CString& Func, const Ref<IList>& Parameters, CString& Value) {
  bool handled = false;
  if (OnStrUserFunc) OnStrUserFunc(this, Func, Parameters, Value, handled);
  if (!handled) RaiseFunctionError(Func);
}

// ---------------------------------------------------------------------------------------
// Variables, formulas and N/A flags.

void TParser::SetVar(const CString& Name, double X) {
  Ref<INamedVar> var = NumVars_->get_Item(Name);
  if (!var) {
    // The variable carries its name in upper case, whatever the spelling used in the call that
    // created it.
    var = MakeRef<TNamedVar>(Name.ToUpper());
    NumVars_->set_Item(Name, var);
  }
  var->set_Value(X);
  // Formulas known to read this variable are marked as not calculated, so that they do not go on
  // using a result based on the old value. This happens even when X equals that value.
  for (const Ref<IFormula>& formula : NamedItems<IFormula>(*var->get_Dependancies())) formula->set_Calculated(false);
}

void TParser::SetStrVar(const CString& Name, const CString& X) {
  Ref<INamedStrVar> var = TextVars_->get_Item(Name);
  if (!var) {
    var = MakeRef<TNamedStrVar>(Name.ToUpper());
    TextVars_->set_Item(Name, var);
  }
  var->set_Value(X);
  for (const Ref<IFormula>& formula : NamedItems<IFormula>(*var->get_Dependancies())) formula->set_Calculated(false);
}

// Links variable and formulas in both directions: SetVar and GetVarDep follow the variable's
// readers, GetFormulaVarDep the formula's reads. The variable must exist, or an error is raised.
void TParser::RecordVarDependency(const CString& Name) {
  const Ref<INamedVar> var = NumVars_->get_Item(Name);
  if (!var) RaiseFunctionError(Name);
  const Ref<IFormulaList> readers = var->get_Dependancies();
  // RecFormula_ can hold several formulas, and each of them is linked. If F and G are both in it
  // when X is read, X gets two readers, and a later SetVar on X marks both.
  for (const Ref<IFormula>& formula : NamedItems<IFormula>(*RecFormula_)) {
    if (!readers->ContainsKey(formula->get_Name())) readers->set_Item(formula->get_Name(), formula);
    const Ref<INamedVarList> reads = formula->get_VarDependencies();
    Ref<INamedVar> known;
    // The checks on both sides keep repeated reads of the same variable from entering a link
    // again.
    if (!reads->TryGetValue(var->get_Name(), known)) reads->set_Item(var->get_Name(), var);
  }
}

// Does for text variables what RecordVarDependency does for numeric ones, with the formula's side
// kept in a separate list.
void TParser::RecordStrVarDependency(const CString& Name) {
  const Ref<INamedStrVar> var = TextVars_->get_Item(Name);
  if (!var) RaiseFunctionError(Name);
  const Ref<IFormulaList> readers = var->get_Dependancies();
  for (const Ref<IFormula>& formula : NamedItems<IFormula>(*RecFormula_)) {
    if (!readers->ContainsKey(formula->get_Name())) readers->set_Item(formula->get_Name(), formula);
    const Ref<INamedStrVarList> reads = formula->get_StrVarDependencies();
    if (!reads->ContainsKey(var->get_Name())) reads->set_Item(var->get_Name(), var);
  }
}

void TParser::SetVarNA(const CString& Name, bool Val) {
  // An unknown name is ignored here, while SetFormulaNA raises an error for one.
  if (const Ref<INamedVar> var = NumVars_->get_Item(Name)) var->set_IsNA(Val);
}

void TParser::SetStrVarNA(const CString& Name, bool Val) {
  if (const Ref<INamedStrVar> var = TextVars_->get_Item(Name)) var->set_IsNA(Val);
}

Ref<IFormula> TParser::FormulaOrError(const CString& Name) {
  Ref<IFormula> formula = FormulaList_->get_Item(Name);
  // Callers dereference the result without a check, so this relies on RaiseFunctionError not
  // returning.
  if (!formula) RaiseFunctionError(Name);
  return formula;
}

void TParser::SetFormulaNA(const CString& Name, bool Val) { FormulaOrError(Name)->set_IsNA(Val); }

bool TParser::IsVarNA(const CString& Name) {
  // Asking for the flag counts as reading the variable: a formula that uses only ISVARNA on it
  // still becomes one of its readers.
  if (Recording_) RecordVarDependency(Name);
  const Ref<INamedVar> var = NumVars_->get_Item(Name);
  if (!var) RaiseFunctionError(Name);
  return var->get_IsNA();
}

bool TParser::IsStrVarNA(const CString& Name) {
  if (Recording_) RecordStrVarDependency(Name);
  const Ref<INamedStrVar> var = TextVars_->get_Item(Name);
  if (!var) RaiseFunctionError(Name);
  return var->get_IsNA();
}

bool TParser::IsFormulaNA(const CString& Name) {
  if (Recording_) {
    // Evaluates the formula by its name just for what gets recorded on the way; the value is
    // dropped. The flag is read afterwards, so it reflects this evaluation.
    SetExpressionText(Name.ToUpper());
    get_ResultValue();
  }
  return FormulaOrError(Name)->get_IsNA();
}

void TParser::GetVarDep(const CString& Name, const Ref<IList>& Dep) {
  if (const Ref<INamedVar> var = NumVars_->get_Item(Name)) {
    // Names are appended to Dep, which is not cleared first. An unknown variable adds nothing and
    // raises no error.
    for (const Ref<IFormula>& formula : NamedItems<IFormula>(*var->get_Dependancies()))
      Dep->Add(CObject::FromCString(formula->get_Name()));
  }
}

void TParser::GetStrVarDep(const CString& Name, const Ref<IList>& Dep) {
  if (const Ref<INamedStrVar> var = TextVars_->get_Item(Name)) {
    for (const Ref<IFormula>& formula : NamedItems<IFormula>(*var->get_Dependancies()))
      Dep->Add(CObject::FromCString(formula->get_Name()));
  }
}

void TParser::GetFormulaVarDep(const CString& Name, const Ref<IList>& Dep) {
  const Ref<IFormula> formula = FormulaOrError(Name);
  // Dependencies are recorded while a formula is evaluated, so one that is not calculated is
  // evaluated first, or its list could be incomplete.
  if (!formula->get_Calculated()) {
    try {
      formula->get_Value();
    } catch (const std::exception&) {
      // A formula that fails as a number may be a string formula. If this fails too, the error
      // reaches the caller.
      formula->get_StrValue();
    }
  }
  for (const Ref<INamedVar>& var : NamedItems<INamedVar>(*formula->get_VarDependencies()))
    Dep->Add(CObject::FromCString(var->get_Name()));
}

void TParser::GetFormulaStrVarDep(const CString& Name, const Ref<IList>& Dep) {
  const Ref<IFormula> formula = FormulaOrError(Name);
  if (!formula->get_Calculated()) {
    try {
      // The reverse order of GetFormulaVarDep: string first and number as the fallback, as text
      // variables are wanted here.
      formula->get_StrValue();
    } catch (const std::exception&) {
      formula->get_Value();
    }
  }
  for (const Ref<INamedStrVar>& var : NamedItems<INamedStrVar>(*formula->get_StrVarDependencies()))
    Dep->Add(CObject::FromCString(var->get_Name()));
}

void TParser::GetFormulaFormDep(const CString& Name, const Ref<IList>& Dep) {
  const Ref<IFormula> formula = FormulaOrError(Name);
  // Only the numeric evaluation is tried here, so a failure goes straight to the caller.
  if (!formula->get_Calculated()) formula->get_Value();
  for (const Ref<IFormula>& reader : NamedItems<IFormula>(*formula->get_FormulaDependencies()))
    Dep->Add(CObject::FromCString(reader->get_Name()));
}

CObject TParser::GetFormulaValue(const CString& Name) { return FormulaOrError(Name)->get_Value(); }

CString TParser::GetFormulaStrValue(const CString& Name) { return FormulaOrError(Name)->get_StrValue(); }

}  // namespace zelqo
