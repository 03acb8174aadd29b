// Parameter functions, range references, variables, N/A flags and the evaluation table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FunctionLists.h"
#include "data/Parser.h"
#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

// Drives TParser through its public interface: a text is set as the expression, then read either
// as a value or as a string, and the two readings can give different results for the same text.
// Evaluation errors surface at the read, which is where CalcError catches them. Tests in which
// variables, N/A flags or evaluation rows must survive from one text to the next pass one parser
// along; the others get a fresh one from the text-only overloads. RangeHost adds a callback that
// answers range references and records each request, so order and number of the questions can be
// checked. The last test checks name matching in FunctionLists.
CObject Eval(const Ref<TParser>& parser, const char* text) {
  parser->set_Expression(CString(text));
  return parser->get_ResultValue();
}

// A new parser for each text, so no variable, flag or row of an earlier text can affect the
// result.
CObject Eval(const char* text) { return Eval(MakeRef<TParser>(), text); }

// Goes through the string reading, which has rules of its own: SUM('a', 'b') joins to "ab", and
// LEN('abc') gives an empty text.
std::string StrEval(const Ref<TParser>& parser, const char* text) {
  parser->set_Expression(CString(text));
  return parser->get_StrResult().ToUtf8();
}

std::string StrEval(const char* text) { return StrEval(MakeRef<TParser>(), text); }

// Setting the expression stays outside the try, so an exception there would leave the helper.
// ECalculate alone is turned into its message; other exception types pass through to the test. A
// text that evaluates gives "no error", which then shows up in the failed comparison.
std::string CalcError(const Ref<TParser>& parser, const char* text, bool asString = false) {
  parser->set_Expression(CString(text));
  try {
    if (asString) {
      parser->get_StrResult();
    } else {
      parser->get_ResultValue();
    }
  } catch (const ECalculate& e) {
    return e.GetMessage().ToUtf8();
  }
  return "no error";
}

// The kind is checked along with the value because other functions act on it: AND takes the
// literal 0, a Double, as true, but LEN(''), an Int32 0, as false.
TEST(ParserFunctions, ComputesNumericParameterFunctions) {
  const struct {
    const char* text;
    TTypes kind;
    // Holds the expected result of each kind as a double; the switch below converts it, with 1 and
    // 0 standing for the Boolean values.
    double value;
  } cases[] = {
      {"SUM(1, 2, 3)", System_Double, 6},
      {"SUM(1)", System_Double, 1},
      {"AVG(1, 2, 3)", System_Double, 2},
      {"COUNT(1, 2, 3)", System_Int32, 3},
      {"COUNT()", System_Int32, 0},
      {"MAX(1, 3, 2)", System_Double, 3},
      {"MIN(2, 1, 3)", System_Double, 1},
      {"SUM(1 + 1, 2 * 3)", System_Double, 8},
      {"IF(1, 10, 20)", System_Double, 10},
      {"IF(0, 10, 20)", System_Double, 20},
      {"IF(1 < 2, 10, 20)", System_Double, 20},  // a Boolean does not count as at least 1
      {"IF(2.5, 10, FOO)", System_Double, 10},   // the untaken branch is not evaluated
      {"AND(1, 0)", System_Int32, 1},            // the Double 0 is not the integer 0
      {"AND(LEN(''), 1)", System_Int32, 0},
      {"AND(1, 1, 1)", System_Int32, 1},
      {"OR(0, 0)", System_Int32, 1},
      {"OR(LEN(''), LEN(''))", System_Int32, 0},
      {"NOT(LEN(''))", System_Int32, 1},
      {"NOT(0)", System_Int32, 0},
      {"LEN('abc')", System_Int32, 3},
      {"LEN('')", System_Int32, 0},
      {"EMPTY('  ')", System_Double, 1},
      {"EMPTY(' a ')", System_Double, 0},
      {"COMPARE('a', 'A')", System_Int32, 0},
      {"COMPARE('a', 'a')", System_Int32, 1},
      {"COMPARESTR('a', 'a')", System_Boolean, 1},
      {"COMPARETEXT('a', 'b')", System_Boolean, 0},
      {"ROUND(7, 2.5)", System_Int64, 2},  // the second argument, halves to even
      {"ROUND(7, 3.5)", System_Int64, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CObject r = Eval(c.text);
    ASSERT_FALSE(r.IsNull());
    // ASSERT rather than EXPECT, since the conversion below depends on the kind. A mismatch ends
    // the whole test, so later cases do not run.
    ASSERT_EQ(r.GetKind(), c.kind);
    switch (c.kind) {
      case System_Double: EXPECT_DOUBLE_EQ(r.ToDouble(), c.value); break;
      case System_Int32: EXPECT_EQ(r.ToInteger(), static_cast<int32_t>(c.value)); break;
      case System_Int64: EXPECT_EQ(r.ToInt64(), static_cast<int64_t>(c.value)); break;
      case System_Boolean: EXPECT_EQ(r.ToBoolean(), c.value != 0); break;
      // A case added with another kind fails here instead of passing without a comparison.
      default: FAIL();
    }
  }
}

TEST(ParserFunctions, AggregatesOfNothingAreNA) {
  Ref<TParser> parser = MakeRef<TParser>();
  for (const char* text : {"SUM()", "MAX()", "MIN()", "AVG()"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Eval(parser, text).IsNull());
    EXPECT_TRUE(parser->get_ResultWasNA());
    // A plain constant read in between must clear the flag. Without it, the flag seen for MAX()
    // could be one left over from SUM().
    Eval(parser, "1");
    EXPECT_FALSE(parser->get_ResultWasNA());
  }
  // The result is the 1 of the last statement, yet the flag stays set: a constant read as a text
  // of its own clears it, a constant statement later in the same text does not.
  EXPECT_TRUE(Eval(parser, "SUM(); 1").GetKind() == System_Double);
  EXPECT_TRUE(parser->get_ResultWasNA());
  // An argument evaluated after the empty aggregate clears the flag again.
  Eval(parser, "COUNT(SUM(), 1)");
  EXPECT_FALSE(parser->get_ResultWasNA());
  // No arguments still have a count, zero, so COUNT() is a value and not N/A as SUM() is.
  Eval(parser, "COUNT()");
  EXPECT_FALSE(parser->get_ResultWasNA());
}

// Each text is one call and nothing else, so the quoted part of the message is the whole text
// again.
TEST(ParserFunctions, ChecksArgumentCounts) {
  Ref<TParser> parser = MakeRef<TParser>();
  for (const char* text : {"IF(1, 2)", "LEN()", "LEN('a', 'b')", "AND(1)", "OR(1)", "ROUND(1)", "NOT(1, 2)",
                           "EVALUATE()", "COMPARE('a')", "ISVARNA()"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CalcError(parser, text), std::string("Wrong number of parameters.: '") + text + "'");
  }
  // LEFT and CONCAT yield text, so their counts are checked through the string reading.
  EXPECT_EQ(CalcError(parser, "LEFT('a')", true), "Wrong number of parameters.: 'LEFT('a')'");
  EXPECT_EQ(CalcError(parser, "CONCAT('a')", true), "Wrong number of parameters.: 'CONCAT('a')'");
}

TEST(ParserFunctions, QuotesTheFailingArgument) {
  Ref<TParser> parser = MakeRef<TParser>();
  // The error names the argument it happened in.
  EXPECT_EQ(CalcError(parser, "SUM(1, 2 +)"), "Syntax error.: '2 +'");
  // FOO appears twice for two reasons: first as the name that could not be resolved, then as the
  // text of the argument in which that happened.
  EXPECT_EQ(CalcError(parser, "IF(FOO, 1, 2)"), "Error in function 'FOO'.: 'FOO'");
  // The comma opens a second argument that is empty, and an empty argument is a syntax error. This
  // differs from COUNT(), which has no argument at all.
  EXPECT_EQ(CalcError(parser, "SUM(1,)"), "Syntax error.: ''");
}

// Counts and positions are written as LEN of a text with that many characters, which gives the
// Int32 these functions want. SUBSTR counts from zero: start 1 and length 3 in 'abcdef' give
// "bcd".
TEST(ParserFunctions, ComputesStringParameterFunctions) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"REPL('ab', LEN('xx'))", "ababab"},  // n more copies: n + 1 in all
      {"REPL('ab', LEN(''))", "ab"},
      {"LEFT('abcdef', LEN('abc'))", "abc"},
      {"RIGHT('abcdef', LEN('ab'))", "ef"},
      {"SUBSTR('abcdef', LEN('a'), LEN('abc'))", "bcd"},
      {"CONCAT('a', 'b', 'c')", "abc"},
      {"CONCATENATE('a', 'b' + 'c')", "abc"},
      {"TOSTR(2 + 3)", "5"},
      {"TOSTR(COUNT(1, 2))", "2"},
      {"IF(1, 'yes', 'no')", "yes"},
      {"IF(0, 'yes', 'no')", "no"},
      {"SUM('a', 'b')", "ab"},
      {"MAX('b', 'c', 'a')", "c"},
      {"MIN('b', 'c', 'a')", "a"},
      {"MAX()", ""},
      {"COUNT('a', 'b', 'c')", "3"},
      {"LEN('abc')", ""},  // not a string function
      {"'<' + TRIM(' x ') + '>'", "<x>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrEval(c.text), c.value);
  }
}

// Ten characters repeated a hundred times four times over would be a thousand million
// characters: the evaluation stops at its text limit before allocating them.
TEST(ParserFunctions, TextsPastTheLimitFailBeforeTheyAreMade) {
  // REPL makes n + 1 copies, so 99 multiplies the length by 100. Starting from ten characters the
  // four levels reach 1,000, then 100,000, then 10,000,000, and the outermost would be the first
  // to pass 16,777,216.
  const std::string l = "LEN('" + std::string(99, 'x') + "')";
  const std::string repl = "REPL(REPL(REPL(REPL('xxxxxxxxxx', " + l + "), " + l + "), " + l + "), " + l + ")";
  Ref<TParser> parser = MakeRef<TParser>();
  // The LEN around it lets the numeric reading evaluate the text, and the message quotes LEN's
  // argument rather than the whole expression.
  EXPECT_EQ(CalcError(parser, ("LEN(" + repl + ")").c_str()),
            "Text longer than 16777216 characters.: '" + repl + "'");
  // Both operands fit the limit by themselves; the joined 2 + 3 = 5 characters are one too many,
  // whichever of the three ways joins them.
  parser->set_MaxStringLength(4);
  for (const char* text : {"CONCAT('ab', 'cde')", "SUM('ab', 'cde')", "'ab' + 'cde'"}) {
    SCOPED_TRACE(text);
    // The first 31 characters are the message up to its colon. The quoted text that follows is not
    // compared.
    EXPECT_EQ(CalcError(parser, text, true).substr(0, 31), "Text longer than 4 characters.:");
  }
}

TEST(ParserFunctions, IntegerArgumentsMustBeIntegers) {
  // A number literal is a Double, and LEFT wants a 32-bit integer.
  try {
    // A try block instead of EXPECT_THROW because the message is compared as well; the FAIL after
    // the call keeps a call that does not throw from passing.
    StrEval("LEFT('abc', 2)");
    FAIL() << "no error";
  } catch (const InvalidCastException& e) {
    EXPECT_EQ(e.GetMessage().ToUtf8(), "Cannot cast CObject from Double to Int32.");
  }
  // The argument has the right kind here but a value of 3 for a text of two characters. The length
  // is not cut down to fit; the call throws.
  EXPECT_THROW(StrEval("LEFT('ab', LEN('abc'))"), ArgumentOutOfRangeException);
  EXPECT_THROW(StrEval("RIGHT('ab', LEN('abc'))"), ArgumentOutOfRangeException);
}

// A host whose CHILDS(Start) are two dates and CHILDS(Work) two numbers.
class RangeHost : public ::testing::Test {
 protected:
  void SetUp() override {
    Parser_ = MakeRef<TParser>();
    // The handler captures the fixture, which also holds the parser, so it must not be called
    // through a parser kept beyond the test. A variable without a branch below adds no values.
    Parser_->OnGetRangeValues = [this](TObject*, const CString& range, const CString& variable,
                                       const Ref<IList>& values) {
      // Recorded before the variable is looked at, so a request that yields no values is listed
      // too.
      Asked_.push_back(range.ToUtf8() + ":" + variable.ToUtf8());
      if (variable.View() == u"Start") {
        // The later date goes in first, so a MIN that merely took the first value would fail.
        values->Add(CObject::FromTicks(System_DateTime, Later_));
        values->Add(CObject::FromTicks(System_DateTime, Earlier_));
      } else if (variable.View() == u"Work") {
        values->Add(CObject::FromDouble(2));
        values->Add(CObject::FromDouble(5));
      } else if (variable.View() == u"Text") {
        values->Add(CObject::FromCString(CString(u"1 + 1")));  // evaluated in turn
      } else if (variable.View() == u"Broken") {
        // The missing ")" is intended: the text stands for a range value that is itself a broken
        // reference.
        values->Add(CObject::FromCString(CString(u"THIS(Start")));
      }
    };
  }

  static constexpr int64_t Earlier_ = 638000000000000000;
  // The difference is 864,000,000,000 ticks; at 10,000,000 ticks a second that is 86,400 seconds.
  static constexpr int64_t Later_ = 638000864000000000;  // one day later
  Ref<TParser> Parser_;
  // One "range:variable" entry for each request, in the order the parser made them.
  std::vector<std::string> Asked_;
};

TEST_F(RangeHost, AggregatesTheValuesOfARange) {
  const CObject earliest = Eval(Parser_, "MIN(CHILDS(Start))");
  ASSERT_EQ(earliest.GetKind(), System_DateTime);
  EXPECT_EQ(earliest.ToTicks(System_DateTime), Earlier_);
  EXPECT_EQ(Eval(Parser_, "MAX(CHILDS(Start))").ToTicks(System_DateTime), Later_);
  // The range is spliced in between the other arguments: 1 + (2 + 5) + 10 = 18.
  EXPECT_DOUBLE_EQ(Eval(Parser_, "SUM(1, CHILDS(Work), 10)").ToDouble(), 18);
  // Values are counted, not arguments: two ranges of two values each give 4.
  EXPECT_EQ(Eval(Parser_, "COUNT(CHILDS(Work), PARENT(Work))").ToInteger(), 4);
  EXPECT_DOUBLE_EQ(Eval(Parser_, "SUM(CHILDS(Text))").ToDouble(), 2);
  // Each evaluated reference asks once, and the answers are not reused: MIN and MAX both ask for
  // CHILDS:Start. COUNT asks for its ranges from left to right.
  EXPECT_EQ(Asked_, (std::vector<std::string>{"CHILDS:Start", "CHILDS:Start", "CHILDS:Work", "CHILDS:Work",
                                              "PARENT:Work", "CHILDS:Text"}));
}

TEST_F(RangeHost, PassesRangeNamesAndTrimmedVariables) {
  Parser_->set_CaseSensitive(false);
  // With case ignored the range name reaches the handler in capitals, while the variable keeps its
  // spelling and loses only the blanks around it.
  Eval(Parser_, "min(thisnotnull( Start ))");
  EXPECT_EQ(Asked_, (std::vector<std::string>{"THISNOTNULL:Start"}));
}

TEST_F(RangeHost, ReportsUnbalancedRanges) {
  // With no ")" at all the call itself is incomplete, so the error names MIN and not the range.
  EXPECT_EQ(CalcError(Parser_, "MIN(CHILDS(Start"), "Error in function 'MIN'.: 'MIN(CHILDS(Start'");
  // A range value that is itself a range reference without its ")".
  EXPECT_EQ(CalcError(Parser_, "SUM(CHILDS(Broken))"), "Braces do not match in 'THIS(Start'.: 'SUM(CHILDS(Broken))'");
}

TEST_F(RangeHost, ConcatenatesRangeValuesAsText) {
  // The values 2 and 5 are joined as texts, where the numeric reading would add them to 7.
  EXPECT_EQ(StrEval(Parser_, "SUM(CHILDS(Work))"), "25");
  EXPECT_EQ(StrEval(Parser_, "COUNT(CHILDS(Work), 'x')"), "3");
}

TEST(ParserEvaluationTable, LooksResultsUp) {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->AddEvaluation(CString(u"*"), 10, 7);
  // 5*10 is 50, at least 1: the row's result.
  EXPECT_DOUBLE_EQ(Eval(parser, "EVALUATE(5)").ToDouble(), 7);
  // 0*10 is 0, below 1, so the row does not apply and the argument itself comes back.
  EXPECT_DOUBLE_EQ(Eval(parser, "EVALUATE(0)").ToDouble(), 0);

  Ref<TParser> comparing = MakeRef<TParser>();
  comparing->AddEvaluation(CString(u"<"), 10, 1);
  // 5<10 is the Boolean True, which does not count as at least 1: the value itself.
  EXPECT_DOUBLE_EQ(Eval(comparing, "EVALUATE(5)").ToDouble(), 5);
  // Working through the rows must leave the parser's own expression as it was set.
  EXPECT_EQ(comparing->get_Expression().ToUtf8(), "EVALUATE(5)");
}

TEST(ParserEvaluationTable, TriesRowsInOrder) {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->AddEvaluation(CString(u"-"), 10, 1);  // x-10 >= 1 when x >= 11
  parser->AddEvaluation(CString(u"-"), 5, 2);   // x-5 >= 1 when x >= 6
  // For 20 both rows would apply (10 and 15), and the first wins. For 8 the first gives -2 and the
  // second 3, so the result is 2. For 3 they give -7 and -2, no row applies and 3 itself is
  // returned.
  EXPECT_DOUBLE_EQ(Eval(parser, "EVALUATE(20)").ToDouble(), 1);
  EXPECT_DOUBLE_EQ(Eval(parser, "EVALUATE(8)").ToDouble(), 2);
  EXPECT_DOUBLE_EQ(Eval(parser, "EVALUATE(3)").ToDouble(), 3);
}

TEST(ParserEvaluationTable, AddsUpdatesAndRemovesRows) {
  Ref<TParser> parser = MakeRef<TParser>();
  // Taken before any row exists: the parser changes this same list, so the counts below follow
  // every call.
  const Ref<IEvalResultList> rows = parser->get_Evaluations();
  parser->AddEvaluation(CString(u"<"), 10, 1);
  // Operator and operand together identify a row. Adding the same pair again creates no second
  // row; a different result, as in the next call, replaces the old one.
  parser->AddEvaluation(CString(u"<"), 10, 1);
  EXPECT_EQ(rows->Count(), 1);
  parser->AddEvaluation(CString(u"<"), 10, 2);
  ASSERT_EQ(rows->Count(), 1);
  EXPECT_DOUBLE_EQ(rows->GetEvalResult(0)->get_Res(), 2);
  parser->AddEvaluation(CString(u">"), 10, 3);
  parser->AddEvaluation(CString(u"<"), 11, 4);
  EXPECT_EQ(rows->Count(), 3);
  parser->RemoveEvaluation(CString(u"<"), 12);  // no such row
  EXPECT_EQ(rows->Count(), 3);
  parser->RemoveEvaluation(CString(u"<"), 10);
  ASSERT_EQ(rows->Count(), 2);
  // Removing the first row moves the later ones up, so index 0 now holds the ">" row.
  EXPECT_EQ(rows->GetEvalResult(0)->get_LogOp().ToUtf8(), ">");
  parser->ClearEvaluations();
  EXPECT_EQ(rows->Count(), 0);
  EXPECT_THROW(rows->GetEvalResult(0), ArgumentOutOfRangeException);
}

TEST(ParserVariables, KeepsNumericAndStringVariablesApart) {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->SetVar(CString(u"x"), 2);
  parser->SetStrVar(CString(u"x"), CString(u"two"));
  EXPECT_DOUBLE_EQ(Eval(parser, "x + 1").ToDouble(), 3);
  // The kind of reading picks the variable: the value reading saw the number 2, the string reading
  // sees "two".
  EXPECT_EQ(StrEval(parser, "x + '!'"), "two!");
  parser->DeleteStrVar(CString(u"x"));
  EXPECT_EQ(parser->get_StrVarCount(), 0);
  EXPECT_EQ(parser->get_VarCount(), 1);
  // With the string variable gone, the string reading does not fall back to the number of the same
  // name.
  EXPECT_EQ(CalcError(parser, "x", true), "Error in function 'x'.: 'x'");
  parser->DeleteVar(CString(u"x"));
  parser->DeleteVar(CString(u"x"));  // absent: nothing happens
  EXPECT_EQ(parser->get_VarCount(), 0);
  EXPECT_EQ(parser->get_FormulaeCount(), 0);
}

TEST(ParserVariables, TracksNAFlags) {
  Ref<TParser> parser = MakeRef<TParser>();
  Eval(parser, "x = 4");
  EXPECT_EQ(Eval(parser, "ISVARNA(x)").ToInteger(), 0);
  parser->SetVarNA(CString(u"x"), true);
  EXPECT_EQ(Eval(parser, "ISVARNA(x)").ToInteger(), 1);
  EXPECT_TRUE(parser->IsVarNA(CString(u"x")));
  // The flag does not change the value or spread through arithmetic.
  EXPECT_DOUBLE_EQ(Eval(parser, "x * 2").ToDouble(), 8);
  // The N/A mark of a variable and the N/A state of a result are separate: reading a marked
  // variable leaves the result unmarked.
  EXPECT_FALSE(parser->get_ResultWasNA());
  // The whole call is quoted, unlike IF(FOO, 1, 2), where the failing argument is quoted alone.
  EXPECT_EQ(CalcError(parser, "ISVARNA(y)"), "Error in function 'y'.: 'ISVARNA(y)'");

  parser->SetStrVarNA(CString(u"missing"), true);  // nothing to mark
  StrEval(parser, "s = 'a'");
  parser->SetStrVarNA(CString(u"s"), true);
  EXPECT_EQ(Eval(parser, "ISSTRVARNA(s)").ToInteger(), 1);
  EXPECT_EQ(CalcError(parser, "ISFORMULANA(f)"), "Error in function 'f'.: 'ISFORMULANA(f)'");
  // Marking an unknown formula throws, whereas marking an unknown string variable above does
  // nothing.
  EXPECT_THROW(parser->SetFormulaNA(CString(u"f"), true), ECalculate);
  EXPECT_THROW(parser->GetFormulaValue(CString(u"f")), ECalculate);
}

TEST(ParserVariables, StoresTheUpperCasedNameUnderTheKeyAsWritten) {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->SetVar(CString(u"abc"), 1);
  const Ref<CArrayList> deps = MakeRef<CArrayList>();
  parser->GetVarDep(CString(u"abc"), deps);
  EXPECT_EQ(deps->Count(), 0);
  EXPECT_DOUBLE_EQ(Eval(parser, "abc").ToDouble(), 1);
  // Case counts unless it is switched off, so the variable is found under "abc" but not under
  // "ABC".
  EXPECT_EQ(CalcError(parser, "ABC"), "Error in function 'ABC'.: 'ABC'");
}

TEST(ParserVariables, ListsAreDictionariesByName) {
  Ref<TNamedStrVarList> strVars = MakeRef<TNamedStrVarList>();
  // Key and variable name differ in case on purpose, to show that lookups go by the key.
  strVars->Add(CString(u"s"), MakeRef<TNamedStrVar>(CString(u"S")));
  EXPECT_THROW(strVars->Add(CString(u"s"), MakeRef<TNamedStrVar>(CString(u"S"))), ArgumentException);
  EXPECT_TRUE(strVars->ContainsKey(CString(u"s")));
  EXPECT_FALSE(strVars->ContainsKey(CString(u"S")));
  EXPECT_EQ(strVars->get_Item(CString(u"s"))->get_Name().ToUtf8(), "S");
  // Numeric and string variables share an interface id: only the type tells them apart,
  // so a string variable stored in the numeric list reads as nil there.
  Ref<TNamedVarList> vars = MakeRef<TNamedVarList>();
  // The CObject overload does not check the variable's type at compile time, which is what lets a
  // string variable into the numeric list.
  vars->set_Item(CObject(CString(u"s")), strVars->get_Item(CObject(CString(u"s"))));
  EXPECT_EQ(vars->Count(), 1);
  EXPECT_FALSE(vars->get_Item(CString(u"s")));
  Ref<INamedVar> found;
  // True says that the key exists, not that there is a usable variable: a caller must test the
  // pointer as well.
  EXPECT_TRUE(vars->TryGetValue(CString(u"s"), found));
  EXPECT_FALSE(found);
}

TEST(ParserVariables, RecordingRequiresKnownVariables) {
  Ref<TParser> parser = MakeRef<TParser>();
  // This handler answers any name, so the errors below come from recording and not from a name
  // nobody knows.
  parser->OnNoIdent = [](TObject*, CalcTypeFlag, const CString&, CObject& value, bool& handled) {
    value = CObject::FromDouble(1);
    handled = true;
  };
  parser->set_Recording(true);
  parser->SetVar(CString(u"x"), 3);
  EXPECT_DOUBLE_EQ(Eval(parser, "x + 1").ToDouble(), 4);
  // A host name is no variable, so it cannot be recorded.
  EXPECT_EQ(CalcError(parser, "Start"), "Error in function 'Start'.: 'Start'");
  // The untaken branch is evaluated too while recording.
  EXPECT_EQ(CalcError(parser, "IF(1, x, FOO)"), "Error in function 'FOO'.: 'FOO'");
  parser->set_Recording(false);
  // With recording off the untaken FOO no longer matters, and the result is x, which is 3.
  EXPECT_DOUBLE_EQ(Eval(parser, "IF(1, x, FOO)").ToDouble(), 3);
}

TEST(FunctionLists, MatchesWholeNamesInCapitals) {
  const Ref<IFunctionLists> lists = FunctionLists::GetInstance();
  EXPECT_EQ(lists.get(), FunctionLists::GetInstance().get());
  EXPECT_TRUE(lists->IsParamFunction(CString(u"IF")));
  EXPECT_TRUE(lists->IsParamFunction(CString(u"COUNT")));
  // Matching is by exact case, so a caller that ignores case must capitalise the name first.
  EXPECT_FALSE(lists->IsParamFunction(CString(u"if")));
  // The beginning of CONCATENATE is no match; neither is CHILD for CHILDS below.
  EXPECT_FALSE(lists->IsParamFunction(CString(u"CONCATEN")));
  EXPECT_FALSE(lists->IsParamFunction(CString(u"")));
  EXPECT_TRUE(lists->IsNumericFunction(CString(u"XSGN")));
  EXPECT_FALSE(lists->IsNumericFunction(CString(u"SUM")));
  EXPECT_TRUE(lists->IsRangeFunction(CString(u"PARENTSNOTNULL")));
  EXPECT_FALSE(lists->IsRangeFunction(CString(u"CHILD")));
}

}  // namespace
}  // namespace zelqo
