// TParser: evaluates expressions given as text, numerically (a CObject) or as string
// expressions (a CString).
//
//   Ref<TParser> p = MakeRef<TParser>();
//   p->set_Expression(u"x = 5; x * 2");
//   CObject r = p->get_ResultValue();          // Double 10
//   p->set_Expression(u"REPL('ab', LEN('xx'))");
//   CString s = p->get_StrResult();            // "ababab"
//
// The parser keeps the parsed form of each numeric expression text it reads (see
// data/internal/ParsedExpression.h) and evaluates it again instead of scanning the text,
// with the same results, side effects and errors.
//
// Identifiers are resolved through a callback: by default the parser's own resolver
// (variables, formulas, built-in constants and functions), which asks the host through the
// On* events for anything else. Parameter functions (IF, SUM, ...) receive their arguments
// as raw text and evaluate them on the same parser; range references such as CHILDS(Start)
// are answered by the range hook DoGetRangeValues, which hosts override.
//
// Errors the parser reports itself are ECalculate: the catalogue text, ": '", the
// expression, "'". Errors of the value operations (cast errors, division by zero) pass
// through unchanged. Nesting deeper than MaxNestingDepth is reported as a syntax error, so
// hostile input cannot exhaust the stack.
//
// Evaluations nest: function arguments are evaluated on the same parser, and a host hook
// may read ResultValue again (the data model evaluates another expression column). A nested
// evaluation gives the one it interrupted back its scanner, identifier callbacks,
// Expression and host context (SaveHostContext) when it ends, also when it fails.
//
// Thread rules: one thread at a time per parser.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/EvalResult.h"
#include "data/FunctionLists.h"
#include "data/NamedVar.h"
#include "data/ParserTypes.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

namespace internal {
class ParsedExpressionCache;
struct ParsedNode;
enum class ParamFunction : uint8_t;
}  // namespace internal

class IParser : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{990B9F2F-7638-42EC-B0FB-C7BEF53C554D}");
  virtual CString get_Expression() = 0;
  virtual void set_Expression(const CString& Value) = 0;
  virtual CString get_StrResult() = 0;
  virtual CObject get_ResultValue() = 0;
  virtual bool DoNoIdent(CalcTypeFlag ctype, const CString& S, CObject& Value) = 0;
  virtual bool DoNoStrIdent(CalcTypeFlag ctype, const CString& S, CString& Value) = 0;
  virtual void DoGetRangeValues(const CString& sRange, const CString& sVariable, const Ref<IList>& ParamList) = 0;
  virtual double DoUserFunc(const CString& Func, const Ref<IList>& Parameters) = 0;
  virtual void DoStrUserFunc(const CString& Func, const Ref<IList>& Parameters, CString& Value) = 0;

 protected:
  ~IParser() = default;
};

// The view of the parser that a formula object evaluates itself through.
class IFormulaParser : public virtual IParser {
 public:
  static constexpr GUID IID = Guid("{402D5955-9D2A-4E7F-9B5A-B6E9E023D17B}");
  virtual bool get_Recording() = 0;
  virtual void set_Recording(bool Value) = 0;
  virtual Ref<IFormulaList> get_RecFormula() = 0;
  // The function error when the variable does not exist.
  virtual void RecordVarDependency(const CString& Name) = 0;
  virtual void RecordStrVarDependency(const CString& Name) = 0;
  virtual void SaveContext(TContext& Context) = 0;
  virtual void RestoreContext(const TContext& Context) = 0;

 protected:
  ~IFormulaParser() = default;
};

class TParser : public Implements<TBaseInterfacedObject, IParser, IFormulaParser> {
 public:
  // Nesting of brackets, prefixes and function calls beyond this is a syntax error; far
  // above any expression a person writes, far below what exhausts a thread's stack.
  static constexpr int32_t MaxNestingDepth = 256;

  TParser();
  ~TParser() override;

  // Numeric statement list into R; without Proc, BuiltInCalc resolves names. Always True.
  bool Calculate(const CString& Formula, CObject& R, TCalcCBProc Proc = nullptr);
  bool StrCalculate(const CString& Formula, CString& R, TCalcCBStrProc Proc = nullptr);

  // IParser. Final: a read through the class itself is a direct call (a cell's repaint reads
  // its text again and again).
  CString get_Expression() override { return *ExpressionText_; }
  void set_Expression(const CString& Value) final;
  CObject get_ResultValue() final;
  CString get_StrResult() override;
  bool DoNoIdent(CalcTypeFlag ctype, const CString& S, CObject& Value) override;
  bool DoNoStrIdent(CalcTypeFlag ctype, const CString& S, CString& Value) override;
  void DoGetRangeValues(const CString& sRange, const CString& sVariable, const Ref<IList>& ParamList) override;
  double DoUserFunc(const CString& Func, const Ref<IList>& Parameters) override;
  void DoStrUserFunc(const CString& Func, const Ref<IList>& Parameters, CString& Value) override;

  // IFormulaParser
  bool get_Recording() override { return Recording_; }
  void set_Recording(bool Value) override { Recording_ = Value; }
  Ref<IFormulaList> get_RecFormula() override { return RecFormula_; }
  void RecordVarDependency(const CString& Name) override;
  void RecordStrVarDependency(const CString& Name) override;
  void SaveContext(TContext& Context) override;
  void RestoreContext(const TContext& Context) override;

  // Variables, formulas and N/A flags.
  void SetVar(const CString& Name, double X);
  void SetStrVar(const CString& Name, const CString& X);
  void SetVarNA(const CString& Name, bool Val);
  void SetStrVarNA(const CString& Name, bool Val);
  void SetFormulaNA(const CString& Name, bool Val);
  bool IsVarNA(const CString& Name);
  bool IsStrVarNA(const CString& Name);
  bool IsFormulaNA(const CString& Name);
  void DeleteVar(const CString& Name) { NumVars_->Remove(Name); }
  void DeleteStrVar(const CString& Name) { TextVars_->Remove(Name); }
  void DeleteFormula(const CString& Name) { FormulaList_->Remove(Name); }
  void GetVarDep(const CString& Name, const Ref<IList>& Dep);
  void GetStrVarDep(const CString& Name, const Ref<IList>& Dep);
  void GetFormulaVarDep(const CString& Name, const Ref<IList>& Dep);
  void GetFormulaStrVarDep(const CString& Name, const Ref<IList>& Dep);
  void GetFormulaFormDep(const CString& Name, const Ref<IList>& Dep);
  CObject GetFormulaValue(const CString& Name);
  CString GetFormulaStrValue(const CString& Name);
  int32_t get_VarCount() { return NumVars_->Count(); }
  int32_t get_StrVarCount() { return TextVars_->Count(); }
  int32_t get_FormulaeCount() { return FormulaList_->Count(); }

  // The evaluation table.
  void AddEvaluation(const CString& LogOp, double Val, double Res);
  void RemoveEvaluation(const CString& LogOp, double Val);
  void ClearEvaluations() { Evaluations_->Clear(); }
  Ref<IEvalResultList> get_Evaluations() { return Evaluations_; }

  bool IsParamFunction(const CString& Name);
  bool IsNumericFunction(const CString& Name);
  bool IsRangeFunction(const CString& Name);

  // Settings and results.
  bool get_CaseSensitive() const { return CaseSensitive_; }
  // A change drops the parsed forms: names read under the other setting differ.
  void set_CaseSensitive(bool Value);
  bool get_CacheResults() const { return CacheResults_; }
  void set_CacheResults(bool Value) { CacheResults_ = Value; }
  bool get_DefaultVar() const { return DefaultVar_; }
  void set_DefaultVar(bool Value) { DefaultVar_ = Value; }
  bool get_DefaultStrVar() const { return DefaultStrVar_; }
  void set_DefaultStrVar(bool Value) { DefaultStrVar_ = Value; }
  double get_DefaultVarAs() const { return DefaultVarAs_; }
  void set_DefaultVarAs(double Value) { DefaultVarAs_ = Value; }
  CString get_DefaultStrVarAs() const { return DefaultStrVarAs_; }
  void set_DefaultStrVarAs(const CString& Value) { DefaultStrVarAs_ = Value; }
  bool get_ResultWasNA() const { return ResultWasNA_; }
  // The longest text one evaluation may make, in characters (16 M by default): a longer one
  // fails with ECalculate before it is allocated.
  int32_t get_MaxStringLength() const { return MaxStringLength_; }
  void set_MaxStringLength(int32_t Value) { MaxStringLength_ = Value; }
  bool get_ResultWasString() const { return ResultWasString_; }
  void set_ResultWasString(bool Value) { ResultWasString_ = Value; }

  // Host hooks.
  TCalcNoIdentEvent OnNoIdent;
  TCalcNoStrIdentEvent OnNoStrIdent;
  TCalcGetRangeValuesEvent OnGetRangeValues;
  TCalcOnStrUserFunc OnStrUserFunc;
  TCalcOnUserFunc OnUserFunc;

 protected:
  // Built-in constants and one-argument numeric functions.
  virtual bool BuiltInCalc(CalcTypeFlag ctype, const CString& S, CObject& Value);
  // TRIM, LTRIM, RTRIM.
  virtual bool BuiltInStrCalc(CalcTypeFlag ctype, const CString& S, CString& Value);
  // The parser's own resolvers: built-ins, then variables and formulas, then the host.
  virtual bool CalcIdent(CalcTypeFlag ctype, const CString& S, CObject& Value);
  virtual bool CalcStrIdent(CalcTypeFlag ctype, const CString& S, CString& Value);

  // What a descendant adds to the state a nested evaluation gives back to the one it
  // interrupted (the data model's parser: its current row). Taken when a read of
  // ResultValue or StrResult starts, handed back when a read nested in it ends.
  virtual CObject SaveHostContext() { return CObject(); }
  virtual void RestoreHostContext(const CObject& Context) { (void)Context; }

  // Raises ECalculate: message + ": '" + Expression + "'".
  [[noreturn]] void RaiseError(const CString& Message);
  // RaiseError when a text of length characters would pass MaxStringLength.
  void CheckStringLength(int64_t length);
  [[noreturn]] void RaiseFunctionError(const CString& Name);

 private:
  class ScanScope;
  class EvaluationFrame;
  class DepthGuard;

  // The variable of that name, or null; borrowed from LastVarLookup_ until the next look-up.
  INamedVar* FindVar(const CString& Name);

  // Scanner.
  void NextChar() {
    ++CurPos_;
    CurChar_ = CurPos_ < ScanLength_ ? ScanChars_[CurPos_] : u'\0';
  }
  void NextToken();
  void ReadToken();
  void ReadNumber();
  void ReadString();

  // Expression := Value. Frames of running reads that read the stored text keep a copy
  // first; the same storage is not stored again.
  void SetExpressionText(const CString& Value);
  // Stores the text Expression reads when it is not the stored one (a parsed form's
  // argument text), so that it outlives the forms.
  void SettleExpressionText();

  void StartScan(const CString& Formula);
  // Calculate with a resolver that lives at least as long as the evaluation.
  void CalculateWith(const CString& Formula, CObject& R, const TCalcCBProc& Proc);
  // Its evaluation, once the text's parsed form (or null) is known.
  void CalculateForm(const CString& Formula, const internal::ParsedNode* Form, CObject& R, const TCalcCBProc& Proc);
  // Calculate runs outside any read of ResultValue or StrResult: a read of an argument is
  // then the outermost read and stores its text as Expression.
  bool CalculatingOutsideARead() const;
  // The parsed form of the text, made on its second sight; null when only the scan can
  // evaluate it. Valid until the next evaluation that is not nested in another starts.
  const internal::ParsedNode* ParsedFormOf(const CString& Formula);
  CObject EvaluateParsed(const internal::ParsedNode& Node);
  // ResultValue past its head, which answers a constant form of the stored text at once.
  CObject ReadResultValue();
  // A closed form whose read gives its kept value.
  static bool IsConstantResult(const internal::ParsedNode& Form);
  // ResultValue of a closed form (see ParsedNode::Closed) in a read nested in none: no
  // frame, no scan scope.
  CObject ReadClosedForm(const internal::ParsedNode& Form);
  // The node's own step, once its guards are held.
  CObject EvaluateGuarded(const internal::ParsedNode& Node);
  // The value of a Get node's name.
  CObject ReadName(const internal::ParsedNode& Node);
  // Argument Index of a parameter function's parsed call, evaluated as EvaluateArgument
  // evaluates its text.
  CObject EvaluateParsedArgument(const internal::ParsedNode& Call, size_t Index);
  // The same for a closed form (see ParsedNode::Closed), without the frame of a read.
  CObject EvaluateClosedArgument(const CString& Text, const internal::ParsedNode& Form);
  // What the end of a closed read leaves: Expression and the host context of the read it
  // is nested in, or, outside every read, Outer (when given) as Expression.
  void EndClosedRead(const CString* Outer);
  // The forms of the argument texts of a numeric parameter function's call, and the
  // function; nothing for a call that passes its raw texts.
  void ParseArgumentForms(int32_t Guards, const CString& Name, internal::ParsedNode& Call);
  // Parsing a form: the numeric grammar's steps, with the count of nesting guards passed
  // so far; null when the text has an error or nests too deep.
  using ParsedNodePtr = std::unique_ptr<internal::ParsedNode>;
  using ParseStep = ParsedNodePtr (TParser::*)(int32_t);
  ParsedNodePtr ParseStatements();
  ParsedNodePtr ParseChain(int32_t Guards, ParseStep Step, bool (*IsOperator)(TokenFlag));
  ParsedNodePtr ParseLogical(int32_t Guards);
  ParsedNodePtr ParseComparison(int32_t Guards);
  ParsedNodePtr ParseSimple(int32_t Guards);
  ParsedNodePtr ParseTerm(int32_t Guards);
  ParsedNodePtr ParseSigned(int32_t Guards);
  ParsedNodePtr ParsePower(int32_t Guards);
  ParsedNodePtr ParseFactor(int32_t Guards);
  ParsedNodePtr ParseCall(int32_t Guards, const CString& Name);

  // Numeric grammar.
  CObject StatementList();
  CObject LogicalExpression();
  CObject Comparison();
  CObject SimpleExpression();
  CObject Term();
  CObject SignedFactor();
  CObject PowerFactor();
  CObject Factor();
  CString IdentifierName();

  // String grammar.
  CString StrStatementList();
  CString StrExpression();
  CString StrFactor();

  // Calls.
  void ReadArguments(const CString& Name, IList& List);
  // The raw argument texts up to the call's ")", which it passes; false, with the scan
  // left where it was, when brackets stay open.
  bool ScanArguments(std::vector<CString>& Arguments);
  // The decimal separator, noting that the scan depended on it.
  char16_t ScanDecimalSeparator();
  // The arguments of a parameter function: raw texts in a list, or the call's parsed form.
  struct CallArguments {
    IList* List = nullptr;
    const internal::ParsedNode* Call = nullptr;
  };
  int32_t ArgumentCount(const CallArguments& Args);
  CObject ArgumentValue(const CallArguments& Args, int32_t Index);
  CObject CalcFunction(const CString& Name, IList& List);
  // IF, EVALUATE, AND, OR, ROUND, NOT, SUM, MAX, MIN, AVG, COUNT.
  CObject CalcNumericFunction(internal::ParamFunction Function, const CallArguments& Args);
  CString CalcStrFunction(const CString& Name, IList& List);
  void AppendRange(IList& List, int32_t Index, const CString& Range, const CString& Variable);
  void EvaluateArguments(IList& List);
  void EvaluateStrArguments(IList& List);
  CObject EvaluateArgument(const CObject& Text);
  CString EvaluateStrArgument(const CObject& Text);
  CObject EvaluateTable(const CObject& Value);
  int32_t IntegerArgument(const CObject& Text);
  void CheckCount(int32_t Given, int32_t Count);
  void CheckCountAtLeast(int32_t Given, int32_t Count);
  Ref<IFormula> FormulaOrError(const CString& Name);

  // Scanner state.
  char16_t CurChar_ = 0;
  int32_t CurPos_ = 0;
  int32_t ScanLength_ = 0;
  CString ScanText_;
  const char16_t* ScanChars_ = nullptr;
  int16_t LineNumber_ = 1;
  double TokenNumber_ = 0;
  CString TokenText_;
  TokenFlag CurToken_ = TokenFlag::Token_tkEOF;
  // The callbacks of the running scan; each lives in the frame of the Calculate or
  // StrCalculate that installed it, so a nested scan cannot destroy one while it runs.
  const TCalcCBProc* IdentProc_ = nullptr;
  // The resolver of ResultValue: CalcIdent.
  TCalcCBProc CalcIdentProc_;
  const TCalcCBStrProc* StrIdentProc_ = nullptr;
  bool Scanning_ = false;
  // The innermost running read of ResultValue or StrResult.
  EvaluationFrame* Frame_ = nullptr;
  int32_t Depth_ = 0;
  // While a form is parsed: the nesting its argument texts add to it (each argument is
  // read as a nested evaluation), so that argument texts nested without end make no forms.
  int32_t ArgumentNesting_ = 0;
  // Whether the scan since StartScan asked for the decimal separator, and what it was.
  bool SeparatorAsked_ = false;
  char16_t AskedSeparator_ = 0;

  Ref<IFormulaList> RecFormula_;
  bool Recording_ = false;
  // Expression as stored; what it reads while an argument of a parsed form is evaluated is
  // the form's argument text, so that evaluating an argument copies no text.
  CString Expression_;
  const CString* ExpressionText_ = &Expression_;
  Ref<TNamedVarList> NumVars_;
  // What the last look-up of a variable's name found (null included), valid while the
  // table is at the same version: a kept form reads the same names at every evaluation.
  struct VarLookup {
    CString Name;
    int32_t Version = -1;
    Ref<INamedVar> Var;
  };
  VarLookup LastVarLookup_;
  Ref<INamedStrVarList> TextVars_;
  Ref<IFormulaList> FormulaList_;
  Ref<IEvalResultList> Evaluations_;
  Ref<IFunctionLists> FunctionLists_;
  std::unique_ptr<internal::ParsedExpressionCache> ParsedForms_;
  bool DefaultStrVar_ = false;
  bool DefaultVar_ = false;
  bool BranchRecording_ = false;
  CString DefaultStrVarAs_ = CString::Empty();
  double DefaultVarAs_ = 1.0;
  bool ResultWasString_ = false;
  bool ResultWasNA_ = false;
  bool CaseSensitive_ = true;
  bool CacheResults_ = true;
  int32_t MaxStringLength_ = 16 * 1024 * 1024;
};

// Publishes TParser's properties in the class registry. Call once at start-up, after the
// framework has started, and unregister before it shuts down.
void RegisterParserClasses();
void UnregisterParserClasses();

}  // namespace zelqo
