// TParser: parsing a numeric text into its parsed form and evaluating that form. The
// steps mirror StatementList ... Factor in Parser.cpp one for one.
#include <typeinfo>
#include <utility>

#include "data/Parser.h"
#include "data/internal/ParsedExpression.h"
#include "data/internal/ParserOperations.h"
#include "data/internal/ParserServices.h"
#include "data/internal/ParserSupport.h"
#include "framework/collections/CArrayList.h"

namespace zelqo {

using internal::ParsedKind;
using internal::ParsedNode;

namespace {

using NodePtr = std::unique_ptr<ParsedNode>;

// Parses a numeric text into a tree of nodes, folding constants on the way, and evaluates that
// tree in place of the text. ParsedFormOf is the way in: it consults the cache, parses with the
// parser's own scan state and stores the outcome. The parse methods descend from statements to
// factors, one for each level of precedence, and a null from a level they depend on means that the
// text has no parsed form. Each node carries in Guards the nesting levels that a scan of the text
// would have held, so EvaluateParsed can apply the same depth limit before EvaluateGuarded
// computes the value.
NodePtr NewNode(ParsedKind kind) {
  NodePtr node = std::make_unique<ParsedNode>();
  node->Kind = kind;
  return node;
}

// A constant is closed: it reads no name and calls nothing. Its guards remain because folding
// removes nodes but must not make a deeply nested text pass the depth limit.
NodePtr Constant(CObject value, int32_t guards) {
  NodePtr node = NewNode(ParsedKind::Constant);
  node->Value = std::move(value);
  node->Guards = guards;
  node->Closed = true;
  return node;
}

bool IsConstant(const NodePtr& node) { return node->Kind == ParsedKind::Constant; }

// An argument that could not be parsed is null in the list and counts as not closed. An empty list
// is closed.
bool AllClosed(const std::vector<NodePtr>& nodes) {
  for (const NodePtr& node : nodes) {
    if (!node || !node->Closed) return false;
  }
  return true;
}

// A call of an aggregate function whose arguments are all constants, as its value; the
// call itself when an argument is not constant, there is none (N/A) or the operation fails.
NodePtr FoldCall(NodePtr call) {
  // Relies on the order of ParamFunction: whatever comes before Sum is not an aggregate. A call
  // without arguments is left alone because its N/A is a state of the parser and not just a value.
  if (call->Function < internal::ParamFunction::Sum || call->ArgumentForms.empty()) return call;
  std::vector<CObject> values;
  int32_t guards = 0;
  for (const NodePtr& argument : call->ArgumentForms) {
    if (!argument || !IsConstant(argument)) return call;
    values.push_back(argument->Value);
    // Arguments are evaluated one after another, so the deepest one counts and not their sum.
    guards = std::max(guards, argument->Guards);
  }
  NodePtr folded = NewNode(ParsedKind::FoldedCall);
  try {
    folded->Value = internal::AggregateOf(call->Function, values);
  } catch (const std::exception&) {
    // The call stays as it is, so the error is raised when the text is evaluated and not while it
    // is parsed.
    return call;
  }
  // The call's guard and the guard of each argument's read come before the argument's own.
  folded->Guards = guards + 2;
  folded->Closed = true;
  // The original call is kept underneath because EvaluateParsed goes back to it when the depth
  // limit or the kind of read rules out the stored value.
  folded->Children.push_back(std::move(call));
  return folded;
}

bool IsLogicalOperator(TokenFlag op) {
  return op == TokenFlag::Token_tkOR || op == TokenFlag::Token_tkXOR || op == TokenFlag::Token_tkAND;
}

// Depends on the comparison tokens lying together in TokenFlag, from LT to GT. A token inserted
// between them would count as a comparison.
bool IsComparisonOperator(TokenFlag op) {
  return op >= TokenFlag::Token_tkLT && op <= TokenFlag::Token_tkGT;
}

bool IsAddOperator(TokenFlag op) { return op == TokenFlag::Token_tkADD || op == TokenFlag::Token_tkSUB; }

bool IsMulOperator(TokenFlag op) {
  return op == TokenFlag::Token_tkMUL || op == TokenFlag::Token_tkDIV || op == TokenFlag::Token_tkMOD ||
         op == TokenFlag::Token_tkPER;
}

// Plus and minus are in this set and in IsAddOperator. Position tells them apart: here an operand
// is still expected, there one has just been read.
bool IsPrefixOperator(TokenFlag op) {
  return op == TokenFlag::Token_tkSUB || op == TokenFlag::Token_tkADD || op == TokenFlag::Token_tkINV ||
         op == TokenFlag::Token_tkNOT;
}

// Folds the leading constants of a chain into one, as long as the operations succeed; a
// chain left with one operand is that operand.
NodePtr FoldChain(NodePtr chain) {
  auto& children = chain->Children;
  auto& ops = chain->Ops;
  size_t folded = 0;
  // Operators of a level apply from left to right, so only a run of constants at the start may be
  // folded: 1 + 2 + x becomes 3 + x, while x + 1 + 2 is left alone.
  while (folded < ops.size() && IsConstant(children[0]) && IsConstant(children[folded + 1])) {
    const NodePtr& right = children[folded + 1];
    try {
      children[0]->Value = internal::ApplyBinary(ops[folded], children[0]->Value, right->Value);
    } catch (const std::exception&) {
      // The failing operator and everything after it stay in the chain. The first operand still
      // holds the last good value, so evaluation meets the error at the same step.
      break;
    }
    children[0]->Guards = std::max(children[0]->Guards, right->Guards);
    ++folded;
  }
  // For 1 + 2 + x one step was folded: the 2 and the first operator go, leaving the operands 3 and
  // x with one operator.
  children.erase(children.begin() + 1, children.begin() + 1 + static_cast<std::ptrdiff_t>(folded));
  ops.erase(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(folded));
  if (ops.empty()) return std::move(children[0]);
  chain->Closed = AllClosed(children);
  return chain;
}

}  // namespace

// Returns null when there is no parsed form to use. A node that is returned still belongs to the
// cache, so the caller must not delete it.
const ParsedNode* TParser::ParsedFormOf(const CString& Formula) {
  using Cache = internal::ParsedExpressionCache;
  const std::u16string_view text = Formula.View();
  if (text.size() > Cache::MaxTextLength) return nullptr;
  if (const Cache::Entry* entry = ParsedForms_->Find(Formula)) {
    // The same characters can scan differently under another decimal separator. A form whose scan
    // asked for it is used only while the separator is unchanged; other forms do not depend on it.
    if (!entry->AskedSeparator || entry->Separator == internal::ParserDecimalSeparator()) return entry->Form.get();
  }
  if (ParsedForms_->FirstSight(text)) return nullptr;
  StartScan(Formula);
  Cache::Entry entry;
  ParsedNodePtr form = ParseStatements();
  // A closed form is read without frames already; the typed form assumes the resolvers
  // of this class, which a descendant may override.
  if (form && !form->Closed && typeid(*this) == typeid(TParser)) {
    form->Doubles = internal::DoubleForm::Of(*form, [this](const CString& name, CObject& value) {
      try {
        // The qualified name calls this class's resolver directly, without virtual dispatch, which
        // fits the exact type test above.
        return TParser::BuiltInCalc(CalcTypeFlag::CalcType_ctGetValue, name, value);
      } catch (const std::exception&) {
        // As the resolver counts it: not a built-in name.
        return false;
      }
    });
  }
  // A null form is stored as well, so a text that cannot be parsed is not tried again while its
  // entry is found.
  entry.Form = std::move(form);
  entry.AskedSeparator = SeparatorAsked_;
  entry.Separator = AskedSeparator_;
  return ParsedForms_->Store(text, std::move(entry));
}

// ---------------------------------------------------------------------------------------
// Parsing.

TParser::ParsedNodePtr TParser::ParseStatements() {
  NodePtr list = NewNode(ParsedKind::Statements);
  for (;;) {
    NodePtr statement = ParseLogical(0);
    // A statement must have content: in "1;" nothing follows the semicolon, so the text has no
    // parsed form.
    if (!statement) return nullptr;
    list->Children.push_back(std::move(statement));
    if (CurToken_ != TokenFlag::Token_tkSEMICOLON) break;
    NextToken();
  }
  // Leftover tokens, such as a ")" too many, also mean that there is no form.
  if (CurToken_ != TokenFlag::Token_tkEOF) return nullptr;
  if (list->Children.size() == 1) return std::move(list->Children[0]);
  int32_t guards = 0;
  for (const NodePtr& statement : list->Children) {
    // A folded call is not a Constant, so it keeps the list: evaluating it also resets the result
    // flags, which merging it into a value would lose.
    if (!IsConstant(statement)) {
      list->Closed = AllClosed(list->Children);
      return list;
    }
    guards = std::max(guards, statement->Guards);
  }
  // For "1; 2" the value is 2. The greatest guard count of all statements is kept because the
  // earlier ones would be evaluated too and could reach the limit first.
  return Constant(list->Children.back()->Value, guards);
}

// Handles one level of precedence: Step reads the operands, which bind tighter, and IsOperator
// says which tokens belong to this level. A lone operand is returned without a chain around it.
TParser::ParsedNodePtr TParser::ParseChain(int32_t Guards, ParseStep Step, bool (*IsOperator)(TokenFlag)) {
  NodePtr first = (this->*Step)(Guards);
  if (!first || !IsOperator(CurToken_)) return first;
  NodePtr chain = NewNode(ParsedKind::Chain);
  chain->Children.push_back(std::move(first));
  while (IsOperator(CurToken_)) {
    chain->Ops.push_back(CurToken_);
    NextToken();
    NodePtr next = (this->*Step)(Guards);
    if (!next) return nullptr;
    chain->Children.push_back(std::move(next));
  }
  return FoldChain(std::move(chain));
}

TParser::ParsedNodePtr TParser::ParseLogical(int32_t Guards) {
  // Guards counts the levels open in this text, and ArgumentNesting_ adds those of the calls
  // around it. Past the limit there is no form.
  if (++Guards + ArgumentNesting_ > MaxNestingDepth) return nullptr;
  NodePtr inner = ParseChain(Guards, &TParser::ParseComparison, IsLogicalOperator);
  if (!inner) return nullptr;
  // Added after folding, so each pair of braces leaves its trace: "((1))" passes here three times
  // and becomes the constant 1 with 3 guards.
  ++inner->Guards;
  // The call a folded call evaluates instead holds the guard too.
  if (inner->Kind == ParsedKind::FoldedCall) ++inner->Children[0]->Guards;
  return inner;
}

TParser::ParsedNodePtr TParser::ParseComparison(int32_t Guards) {
  return ParseChain(Guards, &TParser::ParseSimple, IsComparisonOperator);
}

TParser::ParsedNodePtr TParser::ParseSimple(int32_t Guards) {
  return ParseChain(Guards, &TParser::ParseTerm, IsAddOperator);
}

TParser::ParsedNodePtr TParser::ParseTerm(int32_t Guards) {
  return ParseChain(Guards, &TParser::ParseSigned, IsMulOperator);
}

TParser::ParsedNodePtr TParser::ParseSigned(int32_t Guards) {
  const TokenFlag op = CurToken_;
  // A sign applies to the finished power: minus before 2 to the power 2 gives -4, because the
  // operand 4 is complete before the prefix is applied.
  if (!IsPrefixOperator(op)) return ParsePower(Guards);
  if (++Guards + ArgumentNesting_ > MaxNestingDepth) return nullptr;
  NextToken();
  NodePtr operand = ParseSigned(Guards);
  if (!operand) return nullptr;
  if (IsConstant(operand)) {
    try {
      // The new constant stands for both the prefix and its operand, so it takes the operand's
      // guards and one more. The Prefix node below holds 1, as its child keeps its own.
      return Constant(internal::ApplyPrefix(op, operand->Value), operand->Guards + 1);
    } catch (const std::exception&) {
      // Left to the evaluation, which raises it in its place.
    }
  }
  NodePtr node = NewNode(ParsedKind::Prefix);
  node->Op = op;
  node->Guards = 1;
  node->Closed = operand->Closed;
  node->Children.push_back(std::move(operand));
  return node;
}

TParser::ParsedNodePtr TParser::ParsePower(int32_t Guards) {
  NodePtr base = ParseFactor(Guards);
  if (!base || CurToken_ != TokenFlag::Token_tkPOW) return base;
  NextToken();
  // The exponent is a plain factor, and one power operator is taken. A signed exponent or a second
  // power operator leaves the text without a form unless braces enclose it.
  NodePtr exponent = ParseFactor(Guards);
  if (!exponent) return nullptr;
  NodePtr chain = NewNode(ParsedKind::Chain);
  chain->Children.push_back(std::move(base));
  chain->Children.push_back(std::move(exponent));
  chain->Ops.push_back(TokenFlag::Token_tkPOW);
  return FoldChain(std::move(chain));
}

TParser::ParsedNodePtr TParser::ParseFactor(int32_t Guards) {
  switch (CurToken_) {
    case TokenFlag::Token_tkNUMBER: {
      // The number must be taken before NextToken moves on to another token.
      NodePtr number = Constant(CObject::FromDouble(TokenNumber_), 0);
      NextToken();
      return number;
    }
    case TokenFlag::Token_tkLBRACE: {
      NextToken();
      // Braces get no node of their own: the shape of the tree already fixes the order, and
      // ParseLogical counts the level.
      NodePtr inner = ParseLogical(Guards);
      if (!inner || CurToken_ != TokenFlag::Token_tkRBRACE) return nullptr;
      NextToken();
      return inner;
    }
    case TokenFlag::Token_tkIDENT:
      break;
    default:
      return nullptr;
  }
  const CString name = IdentifierName();
  NextToken();
  if (CurToken_ == TokenFlag::Token_tkLBRACE) return ParseCall(Guards, name);
  if (CurToken_ == TokenFlag::Token_tkASSIGN) {
    NextToken();
    // The right side is a full expression that may itself assign, so x = y = 2 sets y first and
    // then x.
    NodePtr value = ParseLogical(Guards);
    if (!value) return nullptr;
    NodePtr node = NewNode(ParsedKind::Assign);
    node->Name = name;
    node->Children.push_back(std::move(value));
    return node;
  }
  NodePtr node = NewNode(ParsedKind::Get);
  node->Name = name;
  return node;
}

TParser::ParsedNodePtr TParser::ParseCall(int32_t Guards, const CString& Name) {
  if (++Guards + ArgumentNesting_ > MaxNestingDepth) return nullptr;
  NodePtr node;
  // A function that is numeric and not a parameter function has one argument, parsed here as part
  // of the same scan. Other calls first collect their arguments as raw texts.
  if (IsNumericFunction(Name) && !IsParamFunction(Name)) {
    NextToken();
    NodePtr argument = ParseLogical(Guards);
    if (!argument || CurToken_ != TokenFlag::Token_tkRBRACE) return nullptr;
    node = NewNode(ParsedKind::NumericCall);
    node->Children.push_back(std::move(argument));
  } else {
    const bool param = IsParamFunction(Name);
    node = NewNode(param ? ParsedKind::ParamCall : ParsedKind::UserCall);
    if (!ScanArguments(node->Arguments)) return nullptr;
    if (param) ParseArgumentForms(Guards, Name, *node);
  }
  node->Name = Name;
  node->Guards = 1;
  NextToken();
  // EVALUATE reads the evaluation table's texts.
  const internal::ParamFunction function = node->Function;
  // A call that kept its raw texts has no function set and is therefore not closed, since its
  // arguments are not known to be free of names.
  node->Closed = function != internal::ParamFunction::Other && function != internal::ParamFunction::Evaluate &&
                 AllClosed(node->ArgumentForms);
  return FoldCall(std::move(node));
}

void TParser::ParseArgumentForms(int32_t Guards, const CString& Name, ParsedNode& Call) {
  const internal::ParamFunction function = internal::ParamFunctionOf(Name.View());
  if (function == internal::ParamFunction::Other) return;
  // Range references are answered by the host while the arguments are evaluated; such a
  // call keeps to its raw texts.
  if (function >= internal::ParamFunction::Sum) {
    for (const CString& argument : Call.Arguments) {
      int32_t open = 0;
      const CString range = internal::RangePrefix(argument, open);
      // One range reference is enough to keep the whole call on raw texts, including its other
      // arguments.
      if (!range.IsNull() && IsRangeFunction(range)) return;
    }
  }
  // The scan of this text goes on after the call's ")"; each argument is a text of its
  // own, read one evaluation deeper.
  class ArgumentScan {
   public:
    ArgumentScan(TParser& parser, int32_t nesting)
        : Parser_(parser), Nesting_(parser.ArgumentNesting_), SeparatorAsked_(parser.SeparatorAsked_) {
      Parser_.SaveContext(Context_);
      Parser_.ArgumentNesting_ = nesting;
    }
    // Runs on each way out, also when an exception passes, so the outer scan continues where it
    // stopped.
    ~ArgumentScan() {
      Parser_.RestoreContext(Context_);
      Parser_.ArgumentNesting_ = Nesting_;
      // Joined with the outer flag, since the form of the whole text depends on the separator if
      // either the text or one of its arguments asked for it.
      Parser_.SeparatorAsked_ = Parser_.SeparatorAsked_ || SeparatorAsked_;
    }
    ArgumentScan(const ArgumentScan&) = delete;
    ArgumentScan& operator=(const ArgumentScan&) = delete;

   private:
    TParser& Parser_;
    int32_t Nesting_;
    bool SeparatorAsked_;
    TContext Context_;
  };
  // Guards already includes the call, and the 1 is for reading the argument. In SUM(1) that makes
  // 2 + 1 = 3, and the argument's own level brings it to 4, which is also what the folded call
  // ends up with.
  ArgumentScan scan(*this, ArgumentNesting_ + Guards + 1);
  bool asked = false;
  Call.ArgumentForms.reserve(Call.Arguments.size());
  for (const CString& argument : Call.Arguments) {
    StartScan(argument);
    // An argument without a form is stored as null, so forms and texts stay at the same index and
    // the call can keep the forms of the others.
    Call.ArgumentForms.push_back(ParseStatements());
    asked = asked || SeparatorAsked_;
  }
  // Must be set before scan goes out of scope, because its destructor merges this value with the
  // outer flag.
  SeparatorAsked_ = asked;
  // Set only once the forms are in place: evaluation takes a function other than Other as the sign
  // to work from the node.
  Call.Function = function;
}

// ---------------------------------------------------------------------------------------
// Evaluation.

CObject TParser::EvaluateParsed(const ParsedNode& Node) {
  switch (Node.Kind) {
    case ParsedKind::Constant:
      // The guards folded in still count, as the scan would pass them.
      if (Depth_ + Node.Guards > MaxNestingDepth)
        RaiseError(internal::ParserCatalogueText(internal::ParserText::SyntaxError));
      return Node.Value;
    case ParsedKind::FoldedCall:
      // In either case the original call is evaluated instead, so an error for excessive depth is
      // raised from inside it and not for the folded value.
      if (Depth_ + Node.Guards > MaxNestingDepth || CalculatingOutsideARead()) return EvaluateParsed(*Node.Children[0]);
      // What the reads of the arguments leave behind.
      ResultWasNA_ = false;
      ResultWasString_ = false;
      EndClosedRead(nullptr);
      return Node.Value;
    default:
      break;
  }
  if (Node.Guards == 0) return EvaluateGuarded(Node);
  // The guards raise before anything runs, as the first of them that passes the limit.
  if (Depth_ + Node.Guards > MaxNestingDepth)
    RaiseError(internal::ParserCatalogueText(internal::ParserText::SyntaxError));
  struct Held {
    int32_t& Depth;
    int32_t Guards;
    // Gives the levels back when an exception leaves the evaluation too. Otherwise the depth would
    // stay too high for later reads.
    ~Held() { Depth -= Guards; }
  } held{Depth_, Node.Guards};
  Depth_ += Node.Guards;
  return EvaluateGuarded(Node);
}

CObject TParser::ReadName(const ParsedNode& Node) {
  CObject value;
  // The resolver of ResultValue is CalcIdent: called without the function object.
  const bool handled = IdentProc_ == &CalcIdentProc_ ? CalcIdent(CalcTypeFlag::CalcType_ctGetValue, Node.Name, value)
                                                     : (*IdentProc_)(CalcTypeFlag::CalcType_ctGetValue, Node.Name, value);
  if (!handled) RaiseFunctionError(Node.Name);
  return value;
}

CObject TParser::EvaluateGuarded(const ParsedNode& Node) {
  switch (Node.Kind) {
    // EvaluateParsed answers these two kinds before it gets here.
    case ParsedKind::Constant:
    case ParsedKind::FoldedCall:
      break;
    case ParsedKind::Statements: {
      CObject result;
      // Every statement runs, since an earlier one may assign a variable that a later one reads.
      // The last value is the result.
      for (const NodePtr& statement : Node.Children) result = EvaluateParsed(*statement);
      return result;
    }
    case ParsedKind::Chain: {
      // A name without guards of its own is read in place.
      const auto operand = [this](const ParsedNode& node) {
        return node.Kind == ParsedKind::Get && node.Guards == 0 ? ReadName(node) : EvaluateParsed(node);
      };
      // The left operand is evaluated before the right one, so an assignment in the left is
      // visible to the right.
      CObject result = operand(*Node.Children[0]);
      for (size_t i = 0; i < Node.Ops.size(); ++i) {
        const ParsedNode& next = *Node.Children[i + 1];
        // A constant operand within the limit is its value.
        if (next.Kind == ParsedKind::Constant && Depth_ + next.Guards <= MaxNestingDepth) {
          result = internal::ApplyBinary(Node.Ops[i], result, next.Value);
        } else {
          CObject right = operand(next);
          result = internal::ApplyBinary(Node.Ops[i], result, right);
        }
      }
      return result;
    }
    case ParsedKind::Prefix:
      return internal::ApplyPrefix(Node.Op, EvaluateParsed(*Node.Children[0]));
    case ParsedKind::Get:
      return ReadName(Node);
    case ParsedKind::Assign: {
      CObject value = EvaluateParsed(*Node.Children[0]);
      if (!(*IdentProc_)(CalcTypeFlag::CalcType_ctSetValue, Node.Name, value)) RaiseFunctionError(Node.Name);
      // The assigned value is also the result, which is what a chained assignment passes on.
      return value;
    }
    case ParsedKind::NumericCall: {
      CObject value = EvaluateParsed(*Node.Children[0]);
      // The same object carries the argument in and the result out.
      if (!(*IdentProc_)(CalcTypeFlag::CalcType_ctFunction, Node.Name, value)) RaiseFunctionError(Node.Name);
      return value;
    }
    case ParsedKind::ParamCall:
    case ParsedKind::UserCall: {
      // With the function known, the node goes along so that the parsed arguments can be used.
      // Other calls are made by name with the raw texts.
      if (Node.Function != internal::ParamFunction::Other) return CalcNumericFunction(Node.Function, {nullptr, &Node});
      const Ref<CArrayList> list = MakeRef<CArrayList>();
      for (const CString& argument : Node.Arguments) list->Add(CObject::FromCString(argument));
      if (Node.Kind == ParsedKind::ParamCall) return CalcFunction(Node.Name, *list);
      return CObject::FromDouble(DoUserFunc(Node.Name, list));
    }
  }
  return CObject();
}

}  // namespace zelqo
