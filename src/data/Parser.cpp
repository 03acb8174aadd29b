// TParser: construction, the scanner and the two grammars. Function calls, resolvers,
// variables and the evaluation table are in ParserFunctions.cpp.
#include "data/Parser.h"

#include <cmath>
#include <limits>

#include "data/GenericMath.h"
#include "framework/collections/CArrayList.h"
#include "data/internal/ParsedExpression.h"
#include "data/internal/ParserDepthGuard.h"
#include "data/internal/ParserOperations.h"
#include "data/internal/ParserServices.h"
#include "framework/system/CMath.h"
#include "framework/system/Convert.h"

namespace zelqo {

using internal::ParserCatalogueText;
using internal::ParserText;

// Turns expression text into a value, with one grammar for CObject results and one for CString
// results. Both pull tokens from a single scanner kept in the parser's members, and their methods
// call each other from the loosest operator down to single operands. Numeric text may instead be
// answered from a kept parsed form, which leaves the scanner alone. Arguments and hooks evaluate
// on the same parser, so local scope objects hold the scanner, callbacks, Expression and host
// context and give them back in their destructors, also when an error is thrown. A scope must
// therefore exist before StartScan runs or a callback pointer is set.
TParser::TParser()
    : RecFormula_(MakeRef<TFormulaList>()),
      NumVars_(MakeRef<TNamedVarList>()),
      TextVars_(MakeRef<TNamedStrVarList>()),
      FormulaList_(MakeRef<TFormulaList>()),
      Evaluations_(MakeRef<TEvalResultList>()),
      FunctionLists_(FunctionLists::GetInstance()),
      ParsedForms_(std::make_unique<internal::ParsedExpressionCache>()) {
  // Kept as a member because IdentProc_ stores a pointer to it during a read. The call to
  // CalcIdent is virtual, so a descendant's resolver is the one that runs.
  CalcIdentProc_ = [this](CalcTypeFlag ctype, const CString& S, CObject& Value) { return CalcIdent(ctype, S, Value); };
}

TParser::~TParser() { ClearEvaluations(); }

void TParser::set_CaseSensitive(bool Value) {
  if (Value != CaseSensitive_) ParsedForms_->Clear();
  CaseSensitive_ = Value;
}

// Quotes what Expression reads at this moment, which is the argument's text while an argument is
// evaluated. With Expression "1 +" the message "Syntax error." becomes "Syntax error.: '1 +'".
void TParser::RaiseError(const CString& Message) {
  throw ECalculate(CString::Concat({Message, CString(u": '"), *ExpressionText_, CString(u"'")}));
}

// The length is 64-bit so that a caller can add two 32-bit lengths without overflow. A text of
// exactly MaxStringLength_ characters still passes.
void TParser::CheckStringLength(int64_t length) {
  if (length > MaxStringLength_)
    RaiseError(CString::Format(u"Text longer than {0} characters.", CObject::FromInteger(MaxStringLength_)));
}

void TParser::RaiseFunctionError(const CString& Name) {
  RaiseError(CString::Format(ParserCatalogueText(ParserText::FunctionError), CObject::FromCString(Name)));
}

// ---------------------------------------------------------------------------------------
// Starting an evaluation.

// A scan started while another runs keeps the other's scanner and callbacks and gives
// them back when it ends.
class TParser::ScanScope {
 public:
  // Nested_ and the two callbacks are taken in the initialisers, before the body sets Scanning_
  // and before the caller installs its own callback.
  explicit ScanScope(TParser& parser)
      : Parser_(parser), Nested_(parser.Scanning_), IdentProc_(parser.IdentProc_), StrIdentProc_(parser.StrIdentProc_) {
    if (Nested_) {
      Parser_.SaveContext(Context_);
    } else {
      // No form runs now.
      Parser_.SettleExpressionText();
      // Has to follow the settling above: Expression may still read an argument text that belongs
      // to a dropped form.
      Parser_.ParsedForms_->ReleaseDropped();
    }
    Parser_.Scanning_ = true;
  }
  ~ScanScope() {
    if (Nested_) Parser_.RestoreContext(Context_);
    Parser_.Scanning_ = Nested_;
    Parser_.IdentProc_ = IdentProc_;
    Parser_.StrIdentProc_ = StrIdentProc_;
  }
  ScanScope(const ScanScope&) = delete;
  ScanScope& operator=(const ScanScope&) = delete;

 private:
  TParser& Parser_;
  bool Nested_;
  const TCalcCBProc* IdentProc_;
  const TCalcCBStrProc* StrIdentProc_;
  TContext Context_;
};

// One read of ResultValue or StrResult. When it is nested in another, it ends by giving
// the other its Expression and host context back.
//
// The frame points at the text Expression read when it started: the stored text, an outer
// frame's copy or a parsed form's argument text. The stored text is copied only when it
// is about to change (KeepStoredText), so that a read that sets no Expression copies none.
class TParser::EvaluationFrame {
 public:
  // HostContext_ is filled by its member initialiser, so the host's state is already saved when
  // this body runs.
  explicit EvaluationFrame(TParser& parser) : Parser_(parser), Outer_(parser.Frame_) {
    // A read that is not nested reads the stored text, which outlives every form.
    if (!Outer_) Parser_.SettleExpressionText();
    Expression_ = Parser_.ExpressionText_;
    Parser_.Frame_ = this;
  }
  // An outer read gets back what it had at its own start, not what it had just before the nested
  // read. If a hook sets Expression to "b" during a read of "a" and then reads ResultValue,
  // Expression reads "a" again afterwards.
  ~EvaluationFrame() {
    Parser_.Frame_ = Outer_;
    if (Outer_) {
      Parser_.ExpressionText_ = Outer_->Expression_;
      Parser_.RestoreHostContext(Outer_->HostContext_);
    } else {
      // ExpressionText_ may point at this frame's Copy_, which dies with the frame, so the text is
      // moved into the stored Expression first.
      Parser_.SettleExpressionText();
    }
  }
  EvaluationFrame(const EvaluationFrame&) = delete;
  EvaluationFrame& operator=(const EvaluationFrame&) = delete;

  EvaluationFrame* Outer() const { return Outer_; }
  // What Expression read when the frame started, and the host context then.
  const CString* Text() const { return Expression_; }
  const CObject& HostContext() const { return HostContext_; }
  // At most one copy is made per frame: after the first call Expression_ points at Copy_ and the
  // test returns at once. Frames that read some other text have nothing to keep.
  void KeepStoredText() {
    if (Expression_ != &Parser_.Expression_) return;
    Copy_ = Parser_.Expression_;
    Expression_ = &Copy_;
  }

 private:
  TParser& Parser_;
  EvaluationFrame* Outer_;
  const CString* Expression_ = nullptr;
  CString Copy_;
  // Uses Parser_, so it must stay declared after it. If the hook throws here, the frame has not
  // yet been linked into Frame_ and nothing needs undoing.
  CObject HostContext_ = Parser_.SaveHostContext();
};

void TParser::set_Expression(const CString& Value) {
  // The same stored text again, outside every read: nothing to keep or store.
  if (!Frame_ && ExpressionText_ == &Expression_ && Expression_.Manager() == Value.Manager()) return;
  SetExpressionText(Value);
}

void TParser::SetExpressionText(const CString& Value) {
  // Must run before the assignment below, because the frames hold pointers to Expression_ and
  // would otherwise see the new text. The whole chain is walked, since several nested reads can
  // point at the stored text at once.
  for (EvaluationFrame* frame = Frame_; frame; frame = frame->Outer()) frame->KeepStoredText();
  // Compares storage, not characters: equal text held in another string is stored again, which
  // does no harm.
  if (Expression_.Manager() != Value.Manager()) Expression_ = Value;
  ExpressionText_ = &Expression_;
}

// Takes no copies for running frames, unlike SetExpressionText, so it may be used only where no
// frame reads the stored text or where Expression already is the stored text.
void TParser::SettleExpressionText() {
  if (ExpressionText_ == &Expression_) return;
  Expression_ = *ExpressionText_;
  ExpressionText_ = &Expression_;
}

void TParser::StartScan(const CString& Formula) {
  ScanText_ = Formula;
  ScanChars_ = Formula.Data();
  ScanLength_ = Formula.IsNull() ? 0 : Formula.GetLength();
  // Reset before the first token is read, because that token may be a number that asks for the
  // separator.
  SeparatorAsked_ = false;
  // NextChar steps forward before it reads, so starting at -1 loads character 0. For an empty text
  // it loads the end mark instead.
  CurPos_ = -1;
  NextChar();
  // Set before NextToken, which counts the line ends it skips ahead of the first token.
  LineNumber_ = 1;
  NextToken();
}

bool TParser::Calculate(const CString& Formula, CObject& R, TCalcCBProc Proc) {
  if (!Proc) {
    Proc = [this](CalcTypeFlag ctype, const CString& S, CObject& Value) { return BuiltInCalc(ctype, S, Value); };
  }
  CalculateWith(Formula, R, Proc);
  return true;
}

void TParser::CalculateWith(const CString& Formula, CObject& R, const TCalcCBProc& Proc) {
  // The scope comes before ParsedFormOf for two reasons: making a form uses the scanner, which an
  // interrupted scan needs back, and an outermost scope releases dropped forms, which must not
  // happen once a form pointer is held.
  ScanScope scope(*this);
  CalculateForm(Formula, ParsedFormOf(Formula), R, Proc);
}

void TParser::CalculateForm(const CString& Formula, const internal::ParsedNode* Form, CObject& R,
                            const TCalcCBProc& Proc) {
  // Not undone here. The caller must hold a scope that puts the previous callback back, and Proc
  // must outlive the evaluation.
  IdentProc_ = &Proc;
  if (Form) {
    R = EvaluateParsed(*Form);
    return;
  }
  StartScan(Formula);
  R = StatementList();
}

bool TParser::StrCalculate(const CString& Formula, CString& R, TCalcCBStrProc Proc) {
  // As a local, the scope ends before the parameter Proc is destroyed, so StrIdentProc_ is
  // restored while its target still exists. String expressions have no parsed forms and are
  // scanned at each call.
  ScanScope scope(*this);
  if (!Proc) {
    Proc = [this](CalcTypeFlag ctype, const CString& S, CString& Value) { return BuiltInStrCalc(ctype, S, Value); };
  }
  StrIdentProc_ = &Proc;
  StartScan(Formula);
  R = StrStatementList();
  return true;
}

CObject TParser::get_ResultValue() {
  // The stored text read again, outside every read, with a constant for its form: its value,
  // without the frame of the full read (a repainted cell or summary row reads the same text
  // again and again).
  if (!Frame_ && !Scanning_ && ExpressionText_ == &Expression_) {
    const internal::ParsedNode* form = ParsedForms_->SameTextForm(Expression_);
    if (form && IsConstantResult(*form)) {
      // Done as the full read does it. The form just found is current rather than dropped, so its
      // value can still be returned below.
      ParsedForms_->ReleaseDropped();
      ResultWasNA_ = false;
      ResultWasString_ = false;
      return form->Value;
    }
  }
  return ReadResultValue();
}

// A read takes one guard of its own on top of the form's. A form with 255 guards makes 256 and is
// answered directly, while one with 256 goes through the full evaluation, where the guard refuses
// it.
bool TParser::IsConstantResult(const internal::ParsedNode& Form) {
  // Within the read's own guard and the folded ones; a folded call leaves the flags its
  // arguments' reads leave, which the read sets alike.
  return (Form.Kind == internal::ParsedKind::Constant || Form.Kind == internal::ParsedKind::FoldedCall) &&
         Form.Guards < MaxNestingDepth;
}

CObject TParser::ReadResultValue() {
  ResultWasNA_ = false;
  // Something is already running, so this read needs the full protection: a frame for Expression
  // and host context, and the scan scope inside CalculateWith for the scanner.
  if (Frame_ || Scanning_) {
    DepthGuard depth(*this);
    EvaluationFrame frame(*this);
    CObject result;
    CalculateWith(*ExpressionText_, result, CalcIdentProc_);
    // Set after the evaluation, not before, because a StrResult read nested in it sets the flag to
    // true.
    ResultWasString_ = false;
    return result;
  }
  // A read nested in none: what the frame and the scan scope do first, then the form.
  SettleExpressionText();
  ParsedForms_->ReleaseDropped();
  const internal::ParsedNode* form = ParsedForms_->SameTextForm(*ExpressionText_);
  if (!form) form = ParsedFormOf(*ExpressionText_);
  if (form && form->Closed) return ReadClosedForm(*form);
  // This path holds no DepthGuard, so the nesting it stands for is checked in advance. It reads
  // the variables straight from NumVars_. When Evaluate returns false, control falls through to
  // the ordinary evaluation below.
  if (form && form->Doubles && !Recording_ && Depth_ + form->Doubles->Depth() <= MaxNestingDepth) {
    CObject result;
    if (form->Doubles->Evaluate(*NumVars_, result)) {
      ResultWasString_ = false;
      return result;
    }
  }
  DepthGuard depth(*this);
  CObject result;
  {
    EvaluationFrame frame(*this);
    if (form) {
      // What a scan scope that is nested in none does around a form: the scanner is not
      // used, so it is not saved.
      struct FormScope {
        TParser& Parser;
        const TCalcCBProc* IdentProc;
        const TCalcCBStrProc* StrIdentProc;
        // Resets Scanning_ to a plain false, not a saved value, since this branch is reached only
        // when nothing was scanning.
        ~FormScope() {
          Parser.Scanning_ = false;
          Parser.IdentProc_ = IdentProc;
          Parser.StrIdentProc_ = StrIdentProc;
        }
      } scope{*this, IdentProc_, StrIdentProc_};
      // Tells hooks called from the form that an evaluation runs. Without it, a Calculate made by
      // a hook would count as outermost and release dropped forms, possibly the one being
      // evaluated here.
      Scanning_ = true;
      CalculateForm(*ExpressionText_, form, result, CalcIdentProc_);
    } else {
      // No form is held in this branch, so the release of dropped forms that this scope performs
      // cannot pull one away.
      ScanScope scope(*this);
      CalculateForm(*ExpressionText_, form, result, CalcIdentProc_);
    }
  }
  ResultWasString_ = false;
  return result;
}

CObject TParser::ReadClosedForm(const internal::ParsedNode& Form) {
  if (IsConstantResult(Form)) {
    ResultWasString_ = false;
    return Form.Value;
  }
  // Taken before Settle is set up; a constant result was answered above without a guard.
  DepthGuard depth(*this);
  // Nothing runs that a frame would guard against; the text an argument's failed guard
  // leaves in Expression is kept, as the frame's end keeps it.
  struct Settle {
    TParser& Parser;
    ~Settle() { Parser.SettleExpressionText(); }
  } settle{*this};
  CObject result = EvaluateParsed(Form);
  ResultWasString_ = false;
  return result;
}

bool TParser::CalculatingOutsideARead() const { return Scanning_ && !Frame_; }

CObject TParser::EvaluateParsedArgument(const internal::ParsedNode& Call, size_t Index) {
  const CString& text = Call.Arguments[Index];
  const internal::ParsedNode* form = Call.ArgumentForms[Index].get();
  // No form exists for this argument, so its text is stored as Expression and read like any other,
  // scanning it if need be.
  if (!form) {
    SetExpressionText(text);
    return get_ResultValue();
  }
  // When Calculate runs outside a read, the argument has to be stored as Expression. The frame
  // made below does that and the closed path does not, hence the second condition.
  if (form->Closed && !CalculatingOutsideARead()) return EvaluateClosedArgument(text, *form);
  // What EvaluateArgument, get_ResultValue and CalculateWith do around the form of the
  // nested text; the scanner is left as it is, as the nested read would hand it back.
  // Expression reads the form's text: the stored one does not change.
  ExpressionText_ = &text;
  ResultWasNA_ = false;
  DepthGuard depth(*this);
  EvaluationFrame frame(*this);
  struct Resolver {
    TParser& Parser;
    const TCalcCBProc* Outer;
    ~Resolver() { Parser.IdentProc_ = Outer; }
  } resolver{*this, IdentProc_};
  // An argument counts as a read of ResultValue, so its names go through CalcIdent even when the
  // surrounding Calculate was given its own callback. Resolver has saved that callback just
  // before.
  IdentProc_ = &CalcIdentProc_;
  CObject result = EvaluateParsed(*form);
  ResultWasString_ = false;
  return result;
}

CObject TParser::EvaluateClosedArgument(const CString& Text, const internal::ParsedNode& Form) {
  // Outside every frame only a closed form of a read nested in none runs: Expression is
  // the stored text, which nothing changes meanwhile.
  const CString* outer = ExpressionText_;
  ExpressionText_ = &Text;
  ResultWasNA_ = false;
  // If the guard refuses, the End object does not exist yet and Expression goes on reading Text.
  // The surrounding read settles or replaces it when it ends.
  DepthGuard depth(*this);
  struct End {
    TParser& Parser;
    const CString* Outer;
    ~End() { Parser.EndClosedRead(Outer); }
  } end{*this, outer};
  CObject result = EvaluateParsed(Form);
  ResultWasString_ = false;
  return result;
}

// Does by hand what the destructor of a nested EvaluationFrame does, so the two have to be changed
// together.
void TParser::EndClosedRead(const CString* Outer) {
  if (const EvaluationFrame* frame = Frame_) {
    ExpressionText_ = frame->Text();
    RestoreHostContext(frame->HostContext());
  } else if (Outer) {
    ExpressionText_ = Outer;
  }
}

CString TParser::get_StrResult() {
  ResultWasNA_ = false;
  DepthGuard depth(*this);
  EvaluationFrame frame(*this);
  CString result;
  StrCalculate(*ExpressionText_, result, [this](CalcTypeFlag ctype, const CString& S, CString& Value) {
    return CalcStrIdent(ctype, S, Value);
  });
  // Set last, because numeric reads made for arguments along the way set the flag to false.
  ResultWasString_ = true;
  return result;
}

// TokenNumber_ is left out on purpose of the grammar: Factor copies it before it moves on, and
// names and calls are resolved at points where no number token is still waiting to be used.
void TParser::SaveContext(TContext& Context) {
  Context.OldLN = LineNumber_;
  Context.OldExp = ScanText_;
  Context.OldSValue = TokenText_;
  Context.OldToken = CurToken_;
  Context.OldChar = CurChar_;
  Context.OldIndex = CurPos_;
  Context.OldLength = ScanLength_;
}

void TParser::RestoreContext(const TContext& Context) {
  LineNumber_ = static_cast<int16_t>(Context.OldLN);
  ScanText_ = Context.OldExp;
  // The character pointer is not part of the context. It is derived again from the restored text,
  // so this must follow the assignment of ScanText_.
  ScanChars_ = ScanText_.Data();
  TokenText_ = Context.OldSValue;
  CurToken_ = Context.OldToken;
  CurChar_ = Context.OldChar;
  CurPos_ = Context.OldIndex;
  ScanLength_ = Context.OldLength;
}

// ---------------------------------------------------------------------------------------
// Scanner.

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
// Letters A to F (a number's hexadecimal digits) and A to H (after "$" and "0x").
bool IsHexLetterF(char16_t c) { return (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }
// Taking G and H as well keeps a faulty literal in one piece: "$1G" is collected whole, fails to
// convert and becomes an error token, instead of reading as 1 followed by a name G.
bool IsHexLetterH(char16_t c) { return (c >= u'A' && c <= u'H') || (c >= u'a' && c <= u'h'); }

// Convert::ToInt64 of the characters from start to end in the base. Plain digits are
// summed here (with the same 64-bit wrap-around) to spare a string per literal; anything
// else goes to Convert, which raises for it.
int64_t DigitsValue(const char16_t* chars, int32_t start, int32_t end, int32_t base) {
  // Unsigned, because overflow then wraps by definition, while signed overflow would be undefined.
  uint64_t value = 0;
  for (int32_t i = start; i < end; ++i) {
    const char16_t c = chars[i];
    // Marks a character that is no digit. It exceeds the bases in use (2, 10 and 16), so the test
    // below hands the whole range to Convert.
    int32_t digit = 99;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else if (c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    }
    if (digit >= base) return Convert::ToInt64(CString::Create(chars, start, end - start), base);
    // "1F" in base 16 gives 1 and then 1 * 16 + 15 = 31. An empty range skips the loop and gives
    // 0.
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  return static_cast<int64_t>(value);
}

// Blanks, the end of the text and operator characters end a number in every culture; the
// culture is asked only about other characters.
bool CouldBeDecimalSeparator(char16_t c) {
  // Answering here without asking the culture also leaves SeparatorAsked_ false, so a text such as
  // "1+2" is not marked as depending on the separator.
  if (c <= 32) return false;
  switch (c) {
    case u'(': case u')': case u'+': case u'-': case u'*': case u'/': case u'%': case u'<': case u'>':
    case u'=': case u'!': case u';': case u'|': case u'^': case u'&': case u'~':
      return false;
    default:
      return true;
  }
}

// x - y * Trunc(x / y).
double FMod(double x, double y) { return x - y * static_cast<double>(CMath::Truncate(x / y)); }

constexpr double Pi = CMath::PI;

}  // namespace

// Lexical errors do not escape from here as conversion errors. They surface as the grammar's own
// error, which quotes the expression.
void TParser::NextToken() {
  try {
    ReadToken();
  } catch (const std::exception&) {
    // A failed conversion or an unterminated string: the grammar reports the error
    // token where it stands.
    CurToken_ = TokenFlag::Token_tkERROR;
  }
}

void TParser::ReadToken() {
  while (CurChar_ >= 1 && CurChar_ <= 32) {
    // Counts carriage returns, so a CR LF pair adds one line.
    if (CurChar_ == 13) ++LineNumber_;
    NextChar();
  }
  // NextChar gives 0 past the end, and a zero character inside the text ends the scan in the same
  // way.
  if (CurChar_ == 0) {
    CurToken_ = TokenFlag::Token_tkEOF;
    return;
  }
  // Set in advance for ReadNumber, which sets TokenNumber_ but not the token kind.
  CurToken_ = TokenFlag::Token_tkNUMBER;
  const char16_t c = CurChar_;
  if (c == u'$' || IsDigit(c)) {
    ReadNumber();
    return;
  }
  if (c == u'\'') {
    ReadString();
    return;
  }
  if (IsLetter(c) || c == u'_') {
    const int32_t start = CurPos_;
    do NextChar();
    while (IsLetter(CurChar_) || IsDigit(CurChar_) || CurChar_ == u'_');
    TokenText_ = CString::Create(ScanChars_, start, CurPos_ - start);
    CurToken_ = TokenFlag::Token_tkIDENT;
    return;
  }
  NextChar();
  // One character of look-ahead decides between the one- and two-character operators: "a=5"
  // assigns, "a==5" compares. twoChar consumes the second character as well.
  const char16_t next = CurChar_;
  auto twoChar = [this](TokenFlag token) {
    NextChar();
    CurToken_ = token;
  };
  switch (c) {
    case u'=':
      if (next == u'=') return twoChar(TokenFlag::Token_tkEQ);
      CurToken_ = TokenFlag::Token_tkASSIGN;
      return;
    case u'(': CurToken_ = TokenFlag::Token_tkLBRACE; return;
    case u')': CurToken_ = TokenFlag::Token_tkRBRACE; return;
    case u';': CurToken_ = TokenFlag::Token_tkSEMICOLON; return;
    case u'*':
      if (next == u'*') return twoChar(TokenFlag::Token_tkPOW);
      CurToken_ = TokenFlag::Token_tkMUL;
      return;
    case u'~': CurToken_ = TokenFlag::Token_tkINV; return;
    case u'!':
      if (next == u'=') return twoChar(TokenFlag::Token_tkNE);
      CurToken_ = TokenFlag::Token_tkNOT;
      return;
    case u'/': CurToken_ = TokenFlag::Token_tkDIV; return;
    case u'%':
      if (next == u'%') return twoChar(TokenFlag::Token_tkPER);
      CurToken_ = TokenFlag::Token_tkMOD;
      return;
    case u'+': CurToken_ = TokenFlag::Token_tkADD; return;
    case u'-': CurToken_ = TokenFlag::Token_tkSUB; return;
    case u'<':
      if (next == u'=') return twoChar(TokenFlag::Token_tkLE);
      if (next == u'>') return twoChar(TokenFlag::Token_tkNE);
      CurToken_ = TokenFlag::Token_tkLT;
      return;
    case u'>':
      if (next == u'=') return twoChar(TokenFlag::Token_tkGE);
      if (next == u'<') return twoChar(TokenFlag::Token_tkNE);
      CurToken_ = TokenFlag::Token_tkGT;
      return;
    case u'|': CurToken_ = TokenFlag::Token_tkOR; return;
    case u'^': CurToken_ = TokenFlag::Token_tkXOR; return;
    case u'&': CurToken_ = TokenFlag::Token_tkAND; return;
    default:
      // Put the scan back on the character that starts no token.
      --CurPos_;
      CurChar_ = c;
      // A comma outside a number ends up here too. It separates arguments only in ScanArguments,
      // which works on the raw characters and not on tokens.
      CurToken_ = TokenFlag::Token_tkERROR;
      return;
  }
}

void TParser::ReadNumber() {
  auto convert = [this](int32_t start, int32_t end, int32_t base) {
    TokenNumber_ = static_cast<double>(DigitsValue(ScanChars_, start, end, base));
  };
  auto scanHex = [this]() {
    const int32_t start = CurPos_;
    while (IsDigit(CurChar_) || IsHexLetterH(CurChar_)) NextChar();
    return start;
  };
  if (CurChar_ == u'$') {
    NextChar();
    const int32_t start = scanHex();
    convert(start, CurPos_, 16);
    return;
  }
  const int32_t start = CurPos_;
  // The bound is checked before the peek at the second character, so a lone "0" at the end of the
  // text goes on to the decimal case.
  if (CurChar_ == u'0' && CurPos_ + 1 < ScanLength_) {
    const char16_t second = ScanChars_[CurPos_ + 1];
    if (second == u'x' || second == u'X') {
      NextChar();
      NextChar();
      const int32_t digits = scanHex();
      convert(digits, CurPos_, 16);
      return;
    }
    // Tested before the general case, where B would be collected as a hexadecimal digit. "0b101"
    // gives 5.
    if (second == u'b' || second == u'B') {
      NextChar();
      NextChar();
      const int32_t digits = CurPos_;
      while (CurChar_ == u'0' || CurChar_ == u'1') NextChar();
      convert(digits, CurPos_, 2);
      return;
    }
  }
  while (IsDigit(CurChar_) || IsHexLetterF(CurChar_)) NextChar();
  // The loop above took the letters A to F because the base is known only at the suffix: "1Fh"
  // gives 31.
  if (CurChar_ == u'h' || CurChar_ == u'H') {
    convert(start, CurPos_, 16);
    NextChar();
    return;
  }
  // ReadNumber is entered on a digit, so at least one character has been taken and this index lies
  // within the literal. "101b" gives 5; "12b" fails to convert and becomes an error token.
  const char16_t last = ScanChars_[CurPos_ - 1];
  if (last == u'b' || last == u'B') {
    convert(start, CurPos_ - 1, 2);
    return;
  }
  // A letter collected above makes this conversion fail. So "1E5" is an error token, and an
  // exponent is read only after a decimal separator, as in "1.0E5" where the separator is a point.
  convert(start, CurPos_, 10);

  if (CurChar_ == u'`') {
    // Degrees, then minutes, then after a second accent seconds, in radians.
    double value = TokenNumber_ * Pi / 180;
    NextChar();
    int32_t from = CurPos_;
    while (IsDigit(CurChar_)) NextChar();
    // Minutes may be missing, as in "90``30". For "90`30" the sum is 1.570796 + 0.008727 =
    // 1.579523, which is 90.5 degrees.
    if (CurPos_ > from) value += Pi * static_cast<double>(DigitsValue(ScanChars_, from, CurPos_, 10)) / 180 / 60;
    if (CurChar_ == u'`') {
      NextChar();
      from = CurPos_;
      while (IsDigit(CurChar_)) NextChar();
      if (CurPos_ > from)
        value += Pi * static_cast<double>(DigitsValue(ScanChars_, from, CurPos_, 10)) /
                 180 / 60 / 60;
    }
    // Brings the angle below a full turn: "450`" is 7.853982, less 6.283185, giving 1.570796 or 90
    // degrees.
    TokenNumber_ = FMod(value, 2 * Pi);
    return;
  }
  if (CouldBeDecimalSeparator(CurChar_) && CurChar_ == ScanDecimalSeparator()) {
    NextChar();
    double factor = 1.0;
    // With a point as separator, "3.25" adds 2 * 0.1 and then 5 * 0.01 to 3. No digit is required,
    // so "3." is 3.
    while (IsDigit(CurChar_)) {
      factor /= 10;
      TokenNumber_ += (CurChar_ - u'0') * factor;
      NextChar();
    }
    if (CurChar_ == u'E' || CurChar_ == u'e') {
      NextChar();
      bool negative = false;
      if (CurChar_ == u'+' || CurChar_ == u'-') {
        negative = CurChar_ == u'-';
        NextChar();
      }
      // NextToken catches this and turns it into the error token.
      if (!IsDigit(CurChar_)) throw EConvertError(CString(u"Exponent without digits"));
      // One step of ten per unit; once the value is 0 or infinite more steps change
      // nothing, so huge exponents cost nothing.
      int64_t exponent = 0;
      while (IsDigit(CurChar_)) {
        // Further digits are consumed but no longer added once the exponent has reached 100000, so
        // it stays at or below 999999 and cannot overflow.
        if (exponent < 100000) exponent = exponent * 10 + (CurChar_ - u'0');
        NextChar();
      }
      for (int64_t i = 0; i < exponent && TokenNumber_ != 0 && std::isfinite(TokenNumber_); ++i) {
        if (negative) {
          TokenNumber_ /= 10;
        } else {
          TokenNumber_ *= 10;
        }
      }
    }
  }
}

char16_t TParser::ScanDecimalSeparator() {
  AskedSeparator_ = internal::ParserDecimalSeparator();
  SeparatorAsked_ = true;
  return AskedSeparator_;
}

void TParser::ReadString() {
  // The token text keeps its opening quote; StrFactor drops it with Substring(1).
  std::u16string text(1, u'\'');
  NextChar();
  for (;;) {
    // A literal must close on its own line: a line end or the end of the text gives the error
    // token.
    if (CurChar_ == 0 || CurChar_ == 10 || CurChar_ == 13) {
      CurToken_ = TokenFlag::Token_tkERROR;
      return;
    }
    if (CurChar_ == u'\'') {
      NextChar();
      // A second quote directly after the first falls through and is added as one character, so
      // 'it''s' gives it's.
      if (CurChar_ != u'\'') break;
    }
    text.push_back(CurChar_);
    NextChar();
  }
  TokenText_ = CString(text);
  CurToken_ = TokenFlag::Token_tkString;
}

// ---------------------------------------------------------------------------------------
// Numeric grammar.

CObject TParser::StatementList() {
  CObject result = LogicalExpression();
  // Each statement is evaluated for its effects and the last one gives the result: "x = 5; x * 2"
  // gives 10. An expression must follow each semicolon, so a trailing one is a syntax error.
  while (CurToken_ == TokenFlag::Token_tkSEMICOLON) {
    NextToken();
    result = LogicalExpression();
  }
  // Catches what no level of the grammar consumed, such as the second number in "1 2".
  if (CurToken_ != TokenFlag::Token_tkEOF) RaiseError(ParserCatalogueText(ParserText::SyntaxError));
  return result;
}

// OR, XOR and AND share one level and group from the left, so 1 | 0 & 0 is (1 | 0) & 0. Both sides
// are evaluated whatever the left one gives. Brackets and assignments recurse through here, which
// is why it holds a guard.
CObject TParser::LogicalExpression() {
  DepthGuard depth(*this);
  CObject result = Comparison();
  for (;;) {
    const TokenFlag op = CurToken_;
    if (op != TokenFlag::Token_tkOR && op != TokenFlag::Token_tkXOR && op != TokenFlag::Token_tkAND) return result;
    NextToken();
    CObject right = Comparison();
    result = internal::ApplyBinary(op, result, right);
  }
}

// Binds tighter than the logical operators, so a < b & c < d needs no brackets. Chains group from
// the left: 3 > 2 > 1 compares the result of 3 > 2 with 1.
CObject TParser::Comparison() {
  CObject result = SimpleExpression();
  for (;;) {
    const TokenFlag op = CurToken_;
    switch (op) {
      case TokenFlag::Token_tkLT:
      case TokenFlag::Token_tkLE:
      case TokenFlag::Token_tkEQ:
      case TokenFlag::Token_tkNE:
      case TokenFlag::Token_tkGE:
      case TokenFlag::Token_tkGT:
        break;
      default:
        return result;
    }
    NextToken();
    CObject right = SimpleExpression();
    result = internal::ApplyBinary(op, result, right);
  }
}

CObject TParser::SimpleExpression() {
  CObject result = Term();
  for (;;) {
    const TokenFlag op = CurToken_;
    if (op != TokenFlag::Token_tkADD && op != TokenFlag::Token_tkSUB) return result;
    NextToken();
    // Reading just a Term and looping, not recursing, groups from the left: 10 - 4 - 3 is 6 - 3 =
    // 3.
    CObject right = Term();
    result = internal::ApplyBinary(op, result, right);
  }
}

CObject TParser::Term() {
  CObject result = SignedFactor();
  for (;;) {
    const TokenFlag op = CurToken_;
    if (op != TokenFlag::Token_tkMUL && op != TokenFlag::Token_tkDIV && op != TokenFlag::Token_tkMOD &&
        op != TokenFlag::Token_tkPER)
      return result;
    NextToken();
    CObject right = SignedFactor();
    result = internal::ApplyBinary(op, result, right);
  }
}

// A prefix applies to the whole power, so -2**2 is -(2**2) = -4. Prefixes may follow one another
// and each takes a guard, since each recurses.
CObject TParser::SignedFactor() {
  const TokenFlag op = CurToken_;
  if (op != TokenFlag::Token_tkSUB && op != TokenFlag::Token_tkADD && op != TokenFlag::Token_tkINV &&
      op != TokenFlag::Token_tkNOT)
    return PowerFactor();
  DepthGuard depth(*this);
  NextToken();
  return internal::ApplyPrefix(op, SignedFactor());
}

CObject TParser::PowerFactor() {
  CObject result = Factor();
  // Takes one power and no sign in the exponent: 2**(-1) needs its brackets, and the second
  // operator of 2**3**2 is left over and ends in a syntax error.
  if (CurToken_ == TokenFlag::Token_tkPOW) {
    NextToken();
    CObject exponent = Factor();
    result = internal::ApplyBinary(TokenFlag::Token_tkPOW, result, exponent);
  }
  return result;
}

CString TParser::IdentifierName() { return CaseSensitive_ ? TokenText_ : TokenText_.ToUpper(); }

CObject TParser::Factor() {
  switch (CurToken_) {
    case TokenFlag::Token_tkNUMBER: {
      CObject result = CObject::FromDouble(TokenNumber_);
      NextToken();
      return result;
    }
    case TokenFlag::Token_tkLBRACE: {
      NextToken();
      CObject result = LogicalExpression();
      if (CurToken_ != TokenFlag::Token_tkRBRACE) RaiseError(ParserCatalogueText(ParserText::SyntaxError));
      NextToken();
      return result;
    }
    case TokenFlag::Token_tkIDENT:
      break;
    default:
      RaiseError(CString(u"Syntax error."));
  }

  // The name is copied before NextToken, which may overwrite TokenText_ with the next name.
  const CString name = IdentifierName();
  NextToken();
  CObject value;
  // At this point the scanner stands on the first character after the bracket, which is the
  // position ReadArguments starts from.
  if (CurToken_ == TokenFlag::Token_tkLBRACE) {
    DepthGuard depth(*this);
    // These functions get their arguments as raw texts, so the function itself decides what is
    // evaluated. The other numeric functions have their single argument parsed in place.
    if (IsParamFunction(name)) {
      const Ref<CArrayList> list = MakeRef<CArrayList>();
      ReadArguments(name, *list);
      value = CalcFunction(name, *list);
      NextToken();
    } else if (IsNumericFunction(name)) {
      NextToken();
      value = LogicalExpression();
      if (CurToken_ != TokenFlag::Token_tkRBRACE) RaiseFunctionError(name);
      NextToken();
      // value goes in as the argument and comes back as the function's result.
      if (!(*IdentProc_)(CalcTypeFlag::CalcType_ctFunction, name, value)) RaiseFunctionError(name);
    } else {
      // An unknown name is passed to the user function hook, with its arguments as texts that have
      // not been evaluated.
      const Ref<CArrayList> list = MakeRef<CArrayList>();
      ReadArguments(name, *list);
      value = CObject::FromDouble(DoUserFunc(name, list));
      NextToken();
    }
    return value;
  }
  if (CurToken_ == TokenFlag::Token_tkASSIGN) {
    NextToken();
    // An assignment is an operand whose right side takes everything up to the end of the logical
    // expression. So a = b = 3 sets both names, and 2 * x = 3 + 1 stores 4 in x and gives 8.
    value = LogicalExpression();
    if (!(*IdentProc_)(CalcTypeFlag::CalcType_ctSetValue, name, value)) RaiseFunctionError(name);
    return value;
  }
  // A false answer from the callback means the name is unknown, and the read fails instead of
  // going on with an empty value.
  if (!(*IdentProc_)(CalcTypeFlag::CalcType_ctGetValue, name, value)) RaiseFunctionError(name);
  return value;
}

// ---------------------------------------------------------------------------------------
// String grammar.

CString TParser::StrStatementList() {
  CString result = StrExpression();
  while (CurToken_ == TokenFlag::Token_tkSEMICOLON) {
    NextToken();
    result = StrExpression();
  }
  if (CurToken_ != TokenFlag::Token_tkEOF) RaiseError(ParserCatalogueText(ParserText::SyntaxError));
  return result;
}

CString TParser::StrExpression() {
  DepthGuard depth(*this);
  CString result = StrFactor();
  while (CurToken_ == TokenFlag::Token_tkADD) {
    NextToken();
    const CString next = StrFactor();
    // Checked before the texts are joined, so an overlong result is refused without being built.
    CheckStringLength(int64_t{result.GetLength()} + next.GetLength());
    result = CString::Concat(result, next);
  }
  return result;
}

CString TParser::StrFactor() {
  switch (CurToken_) {
    case TokenFlag::Token_tkString: {
      CString result = TokenText_.Substring(1);
      NextToken();
      return result;
    }
    case TokenFlag::Token_tkLBRACE: {
      NextToken();
      CString result = StrExpression();
      if (CurToken_ != TokenFlag::Token_tkRBRACE) RaiseError(ParserCatalogueText(ParserText::SyntaxError));
      NextToken();
      return result;
    }
    case TokenFlag::Token_tkIDENT:
      break;
    default:
      RaiseError(ParserCatalogueText(ParserText::SyntaxError));
  }

  const CString name = IdentifierName();
  NextToken();
  CString value;
  if (CurToken_ == TokenFlag::Token_tkLBRACE) {
    DepthGuard depth(*this);
    const Ref<CArrayList> list = MakeRef<CArrayList>();
    ReadArguments(name, *list);
    if (IsParamFunction(name)) {
      value = CalcStrFunction(name, *list);
    } else {
      bool handled = false;
      // A single argument is evaluated first and offered to the built-in functions. If they
      // decline, the user function hook gets the raw text in the list and the evaluated argument
      // in value, so the argument's side effects have already happened.
      if (list->Count() == 1) {
        value = EvaluateStrArgument(list->get_Item(0));
        handled = BuiltInStrCalc(CalcTypeFlag::CalcType_ctFunction, name, value);
      }
      if (!handled) DoStrUserFunc(name, list, value);
    }
    NextToken();
    return value;
  }
  if (CurToken_ == TokenFlag::Token_tkASSIGN) {
    NextToken();
    value = StrExpression();
    if (!(*StrIdentProc_)(CalcTypeFlag::CalcType_ctSetValue, name, value)) RaiseFunctionError(name);
    return value;
  }
  if (!(*StrIdentProc_)(CalcTypeFlag::CalcType_ctGetValue, name, value)) RaiseFunctionError(name);
  return value;
}

// ---------------------------------------------------------------------------------------
// Raw argument texts of a call; the scanner has just consumed the "(".

void TParser::ReadArguments(const CString& Name, IList& List) {
  std::vector<CString> arguments;
  if (!ScanArguments(arguments)) RaiseFunctionError(Name);
  for (const CString& argument : arguments) List.Add(CObject::FromCString(argument));
}

// Leaves CurToken_ on the opening bracket; the caller has to call NextToken once it has dealt with
// the arguments.
bool TParser::ScanArguments(std::vector<CString>& Arguments) {
  int32_t depth = 0;
  int32_t argStart = CurPos_;
  int32_t pos = CurPos_;
  for (; pos < ScanLength_; ++pos) {
    const char16_t c = ScanChars_[pos];
    if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      if (depth == 0) break;
      --depth;
    } else if (c == u',' && depth == 0) {
      // Commas inside inner brackets do not split: "a, MAX(b, c), d" gives the three texts "a",
      // "MAX(b, c)" and "d".
      Arguments.push_back(CString::Create(ScanChars_, argStart, pos - argStart).Trim());
      argStart = pos + 1;
    }
  }
  // Returns before CurPos_ is touched, which is what leaves the scan where it was.
  if (depth > 0) return false;
  // Empty brackets give no argument at all, whereas a blank between them gives one empty text.
  if (pos > CurPos_) {
    Arguments.push_back(CString::Create(ScanChars_, argStart, pos - argStart).Trim());
    CurPos_ = pos;
  }
  // Steps over the closing bracket. With empty brackets CurPos_ already stood on it.
  NextChar();
  return true;
}

}  // namespace zelqo
