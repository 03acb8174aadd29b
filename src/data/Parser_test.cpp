// The scanner, the two grammars, errors and nesting of TParser.
#include "data/Parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/testing/DecimalSeparator.h"
#include "framework/FrameworkInit.h"
#include "framework/reflection/PropertyInfo.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

constexpr double Pi = 3.141592653589793;

CObject Eval(const Ref<TParser>& parser, const char* text) {
  parser->set_Expression(CString(text));
  return parser->get_ResultValue();
}

CObject Eval(const char* text) { return Eval(MakeRef<TParser>(), text); }

std::string StrEval(const char* text) {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->set_Expression(CString(text));
  return parser->get_StrResult().ToUtf8();
}

// The message of the ECalculate that evaluating text raises, or "no error".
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

std::string CalcError(const char* text, bool asString = false) { return CalcError(MakeRef<TParser>(), text, asString); }

TEST(ParserGrammar, ComputesNumericExpressions) {
  const struct {
    const char* text;
    TTypes kind;
    double value;
  } cases[] = {
      {"2 + 3 * 4", System_Double, 14},
      {"(2 + 3) * 4", System_Double, 20},
      {"10 - 4 - 3", System_Double, 3},  // left-associative
      {"-2 ** 2", System_Double, -4},    // prefixes sit below the power
      {"- 2 ** 2", System_Double, -4},
      {"2 ** 10", System_Double, 1024},
      {"--3", System_Double, 3},
      {"+5", System_Double, 5},
      {"10 %% 4", System_Double, 250},
      {"7 / 2", System_Double, 3.5},
      {"x = 5; x * 2", System_Double, 10},
      {"x = 3; x + 1", System_Double, 4},
      {"1; 2; 3", System_Double, 3},
      {"!0", System_Double, 1},
      {"!2.5", System_Double, 0},
      {"~5", System_Int64, -6},
      {"~2.9", System_Int64, -3},  // truncated first
      {"COUNT(1) | COUNT(1, 2)", System_Int32, 3},
      {"COUNT(1, 2, 3) ^ COUNT(1)", System_Int32, 2},
      {"COUNT(1, 2, 3) & COUNT(1, 2)", System_Int32, 2},
      {"1 < 2", System_Boolean, 1},
      {"2 <= 2", System_Boolean, 1},
      {"1 > 2", System_Boolean, 0},
      {"2 >= 3", System_Boolean, 0},
      {"1 == 1", System_Boolean, 1},
      {"1 <> 1", System_Boolean, 0},
      {"1 != 2", System_Boolean, 1},
      {"1 >< 2", System_Boolean, 1},
      {"(1 < 2) >= 1", System_Boolean, 0},  // a Boolean compares False every way
      {"1 == COUNT(1)", System_Boolean, 0},   // Double and Int32 never equal
      {"PI", System_Double, Pi},
      {"E", System_Double, 2.718281828459045},
      {"TRUE + FALSE", System_Double, 1},
      {"TRUNC(2.7)", System_Int64, 2},
      {"TRUNC(-2.7)", System_Int64, -2},
      {"SIN(0)", System_Double, 0},
      {"COS(0)", System_Double, 1},
      {"EXP(0)", System_Double, 1},
      {"LN(1)", System_Double, 0},
      {"ATAN(0)", System_Double, 0},
      {"SGN(2)", System_Boolean, 1},
      {"SIGN(-2)", System_Boolean, 0},
      {"XSGN(-2)", System_Double, 0},
      {"\r\n 1 +\t2 ", System_Double, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CObject r = Eval(c.text);
    ASSERT_FALSE(r.IsNull());
    ASSERT_EQ(r.GetKind(), c.kind);
    switch (c.kind) {
      case System_Double: EXPECT_DOUBLE_EQ(r.ToDouble(), c.value); break;
      case System_Int32: EXPECT_EQ(r.ToInteger(), static_cast<int32_t>(c.value)); break;
      case System_Int64: EXPECT_EQ(r.ToInt64(), static_cast<int64_t>(c.value)); break;
      case System_Boolean: EXPECT_EQ(r.ToBoolean(), c.value != 0); break;
      default: FAIL();
    }
  }
}

TEST(ParserScanner, ReadsNumberLiterals) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0x1F", 31},
      {"0X1f", 31},
      {"$1F", 31},
      {"1Fh", 31},
      {"10H", 16},
      {"0b101", 5},
      {"0B11", 3},
      {"101b", 5},
      {"0", 0},
      {"007", 7},
      {"1.5", 1.5},
      {"1.", 1},
      {"1.5e3", 1500},
      {"1.5E+2", 150},
      {"1.5e-3", 0.0015},
      {"2.0e0", 2},
      {"1.0e400", INFINITY},  // ten times per unit, so the value overflows to infinity
      {"1.0e-400", 0},
      {"$", 0},  // an empty digit string converts to 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CObject r = Eval(c.text);
    ASSERT_EQ(r.GetKind(), System_Double);
    EXPECT_DOUBLE_EQ(r.ToDouble(), c.value);
  }
}

TEST(ParserScanner, ReadsFractionsWithTheCulturesSeparator) {
  {
    testing::DecimalSeparator comma(u",");
    EXPECT_DOUBLE_EQ(Eval("1,5 * 2").ToDouble(), 3);
    EXPECT_DOUBLE_EQ(Eval("2,5e2").ToDouble(), 250);
    EXPECT_EQ(CalcError("1.5"), "Syntax error.: '1.5'");
    // Arguments are split at commas before they are read.
    EXPECT_DOUBLE_EQ(Eval("SUM(1,5)").ToDouble(), 6);
  }
  EXPECT_DOUBLE_EQ(Eval("1.25").ToDouble(), 1.25);
  EXPECT_EQ(CalcError("1,5"), "Syntax error.: '1,5'");
}

TEST(ParserScanner, ReadsAnglesAsRadians) {
  // Degrees, then minutes, then seconds after a second grave accent; reduced by 2 pi.
  EXPECT_DOUBLE_EQ(Eval("90`").ToDouble(), Pi / 2);
  EXPECT_DOUBLE_EQ(Eval("450`").ToDouble(), Pi / 2);
  EXPECT_DOUBLE_EQ(Eval("90`30").ToDouble(), 90.5 * Pi / 180);
  EXPECT_DOUBLE_EQ(Eval("0`0`36").ToDouble(), 0.01 * Pi / 180);
}

TEST(ParserScanner, RejectsMalformedTokens) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1e3", "Syntax error.: '1e3'"},  // an exponent needs a fraction first
      {"12abc", "Syntax error.: '12abc'"},
      {"2b", "Syntax error.: '2b'"},
      {"$1G", "Syntax error.: '$1G'"},
      {"1.5e", "Syntax error.: '1.5e'"},
      {"1.5e+", "Syntax error.: '1.5e+'"},
      {"#", "Syntax error.: '#'"},
      {"1 # 2", "Syntax error.: '1 # 2'"},
      {"'abc", "Syntax error.: ''abc'"},
      {"", "Syntax error.: ''"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CalcError(c.text), c.message);
  }
}

TEST(ParserGrammar, ReportsSyntaxAndFunctionErrors) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"2 ** 3 ** 2", "Syntax error.: '2 ** 3 ** 2'"},  // one power per level
      {"1 = 2", "Syntax error.: '1 = 2'"},
      {"x = 5;", "Syntax error.: 'x = 5;'"},
      {"(1 + 2", "Syntax error.: '(1 + 2'"},
      {"1 + 2)", "Syntax error.: '1 + 2)'"},
      {"1 2", "Syntax error.: '1 2'"},
      {"2 ** -1", "Syntax error.: '2 ** -1'"},
      {"FOO", "Error in function 'FOO'.: 'FOO'"},
      {"FOO(1)", "Error in function 'FOO'.: 'FOO(1)'"},
      {"SIN(1", "Error in function 'SIN'.: 'SIN(1'"},
      {"SUM(1, (2", "Error in function 'SUM'.: 'SUM(1, (2'"},
      {"x = 1; X", "Error in function 'X'.: 'x = 1; X'"},  // names are case-sensitive
      {"INT(2.7)", "Error in function 'INT'.: 'INT(2.7)'"},
      {"FRAC(2.7)", "Error in function 'FRAC'.: 'FRAC(2.7)'"},
      {"TRUNC(COUNT(1))", "Error in function 'TRUNC'.: 'TRUNC(COUNT(1))'"},
      {"sin(0)", "Error in function 'sin'.: 'sin(0)'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CalcError(c.text), c.message);
  }
}

TEST(ParserGrammar, LetsValueErrorsPassThrough) {
  // 7 % 3: both literals are Doubles, and the remainder needs 32-bit integers.
  try {
    Eval("7 % 3");
    FAIL() << "no error";
  } catch (const InvalidCastException& e) {
    EXPECT_EQ(e.GetMessage().ToUtf8(), "Cannot cast CObject from Double to Int32.");
  }
  EXPECT_THROW(Eval("2 * COUNT(1)"), InvalidCastException);
  EXPECT_THROW(Eval("-COUNT(1)"), InvalidCastException);
  EXPECT_THROW(Eval("1 & 2"), InvalidCastException);
  EXPECT_THROW(Eval("SUM() + 1"), NullReferenceException);
}

TEST(ParserGrammar, RaisesDivisionByZero) {
  EXPECT_THROW(Eval("1 / 0"), EFloatZeroDivide);
  EXPECT_THROW(Eval("5 %% 0"), EFloatZeroDivide);
  EXPECT_THROW(Eval("0 / 0"), EInvalidOp);
  EXPECT_THROW(Eval("COUNT(1) % COUNT()"), EZeroDivide);
}

TEST(ParserGrammar, KeepsWorkingAfterAnError) {
  Ref<TParser> parser = MakeRef<TParser>();
  EXPECT_THROW(Eval(parser, "1 / 0"), EFloatZeroDivide);
  EXPECT_EQ(CalcError(parser, "SUM(1, FOO)"), "Error in function 'FOO'.: 'FOO'");
  EXPECT_EQ(parser->get_Expression().ToUtf8(), "SUM(1, FOO)");
  EXPECT_DOUBLE_EQ(Eval(parser, "SUM(1, 2) * 2").ToDouble(), 6);
}

TEST(ParserGrammar, AssignsAndReadsVariables) {
  Ref<TParser> parser = MakeRef<TParser>();
  EXPECT_DOUBLE_EQ(Eval(parser, "x = 2 + 1").ToDouble(), 3);
  EXPECT_DOUBLE_EQ(Eval(parser, "x * x").ToDouble(), 9);
  EXPECT_EQ(parser->get_VarCount(), 1);
  // The built-in constants win over a variable of the same name.
  EXPECT_DOUBLE_EQ(Eval(parser, "PI = 3").ToDouble(), 3);
  EXPECT_DOUBLE_EQ(Eval(parser, "PI").ToDouble(), Pi);
  // Only Doubles can be stored.
  EXPECT_THROW(Eval(parser, "y = COUNT(1)"), InvalidCastException);
}

TEST(ParserGrammar, UpperCasesNamesWhenNotCaseSensitive) {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->set_CaseSensitive(false);
  EXPECT_DOUBLE_EQ(Eval(parser, "x = 2; X + x").ToDouble(), 4);
  EXPECT_DOUBLE_EQ(Eval(parser, "sum(1, 2)").ToDouble(), 3);
  EXPECT_DOUBLE_EQ(Eval(parser, "sin(0)").ToDouble(), 0);
}

TEST(ParserGrammar, CallsHostFunctionsForUnknownCalls) {
  Ref<TParser> parser = MakeRef<TParser>();
  std::vector<std::string> seen;
  parser->OnUserFunc = [&](TObject* sender, const CString& func, const Ref<IList>& params, double& value,
                           bool& handled) {
    EXPECT_EQ(sender, static_cast<TObject*>(parser.get()));
    seen.push_back(func.ToUtf8());
    for (int32_t i = 0; i < params->Count(); ++i) seen.push_back(params->get_Item(i).ToCString().ToUtf8());
    value = 42;
    handled = true;
  };
  // With case-sensitive names, lower-case sum is not the built-in.
  EXPECT_DOUBLE_EQ(Eval(parser, "sum(1, 2 + 3) + 1").ToDouble(), 43);
  EXPECT_EQ(seen, (std::vector<std::string>{"sum", "1", "2 + 3"}));
}

TEST(ParserGrammar, AsksTheHostForUnknownNames) {
  Ref<TParser> parser = MakeRef<TParser>();
  std::vector<CalcTypeFlag> asked;
  parser->OnNoIdent = [&](TObject*, CalcTypeFlag ctype, const CString& name, CObject& value, bool& handled) {
    asked.push_back(ctype);
    if (name.View() == u"Start" || name.View() == u"INT") {
      value = CObject::FromDouble(7);
      handled = true;
    }
  };
  EXPECT_DOUBLE_EQ(Eval(parser, "Start + 1").ToDouble(), 8);
  // A failing built-in goes to the host too, which is always asked for a value.
  EXPECT_DOUBLE_EQ(Eval(parser, "INT(2.7)").ToDouble(), 7);
  EXPECT_EQ(asked, (std::vector<CalcTypeFlag>{CalcTypeFlag::CalcType_ctGetValue, CalcTypeFlag::CalcType_ctGetValue}));
  EXPECT_EQ(CalcError(parser, "Stop"), "Error in function 'Stop'.: 'Stop'");
}

TEST(ParserGrammar, CalculateUsesTheGivenResolver) {
  Ref<TParser> parser = MakeRef<TParser>();
  CObject r;
  int calls = 0;
  auto proc = [&](CalcTypeFlag ctype, const CString& name, CObject& value) {
    ++calls;
    if (ctype != CalcTypeFlag::CalcType_ctGetValue || name.View() != u"y") return false;
    value = CObject::FromDouble(10);
    return true;
  };
  EXPECT_TRUE(parser->Calculate(CString(u"y * 2"), r, proc));
  EXPECT_DOUBLE_EQ(r.ToDouble(), 20);
  // Without a resolver only the built-ins are known.
  EXPECT_TRUE(parser->Calculate(CString(u"PI"), r));
  EXPECT_DOUBLE_EQ(r.ToDouble(), Pi);
  EXPECT_THROW(parser->Calculate(CString(u"y"), r), ECalculate);
}

TEST(ParserNesting, RestoresResolverAndExpressionAfterArguments) {
  Ref<TParser> parser = MakeRef<TParser>();
  CObject r;
  auto proc = [](CalcTypeFlag ctype, const CString& name, CObject& value) {
    if (ctype != CalcTypeFlag::CalcType_ctGetValue || name.View() != u"y") return false;
    value = CObject::FromDouble(10);
    return true;
  };
  // The arguments of SUM are evaluated with the parser's own resolver; y after the call
  // must still reach the caller's.
  parser->Calculate(CString(u"SUM(1, 2) + y"), r, proc);
  EXPECT_DOUBLE_EQ(r.ToDouble(), 13);

  // Expression survives the nested reads of the arguments.
  parser->set_Expression(CString(u"SUM(1, 2)"));
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 3);
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 3);
  EXPECT_EQ(parser->get_Expression().ToUtf8(), "SUM(1, 2)");
}

// A parser whose host evaluates other expressions on it while an evaluation runs, as the
// data model does for expression columns, with a current row it sets before each read.
class RowParser : public TParser {
 public:
  int Row = 0;

 protected:
  CObject SaveHostContext() override { return CObject::FromInteger(Row); }
  void RestoreHostContext(const CObject& Context) override { Row = Context.ToInteger(); }
};

TEST(ParserNesting, HostEvaluationsGiveTheOuterOneItsStateBack) {
  Ref<RowParser> parser = MakeRef<RowParser>();
  std::vector<int> rowsSeen;
  parser->OnNoStrIdent = [&](TObject*, CalcTypeFlag, const CString& name, CString& value, bool& handled) {
    rowsSeen.push_back(parser->Row);
    if (name.View() == u"Name") {
      value = CString(u"Task " + std::u16string(1, static_cast<char16_t>(u'0' + parser->Row)));
    } else if (name.View() == u"Title") {
      // Another column's expression, for the next row.
      parser->set_Expression(CString(u"Name + '!'"));
      parser->Row = parser->Row + 1;
      value = parser->get_StrResult();
    } else {
      return;
    }
    handled = true;
  };
  parser->Row = 1;
  parser->set_Expression(CString(u"Title + ' / ' + Name"));
  EXPECT_EQ(parser->get_StrResult().ToUtf8(), "Task 2! / Task 1");
  EXPECT_EQ(parser->get_Expression().ToUtf8(), "Title + ' / ' + Name");
  EXPECT_EQ(parser->Row, 1);
  EXPECT_EQ(rowsSeen, (std::vector<int>{1, 2, 1}));
}

TEST(ParserNesting, HostEvaluationsInsideResolverCallbacks) {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->OnNoIdent = [&](TObject*, CalcTypeFlag, const CString& name, CObject& value, bool& handled) {
    if (name.View() != u"Cost") return;
    parser->set_Expression(CString(u"SUM(2, 3) * 10"));
    value = parser->get_ResultValue();
    handled = true;
  };
  parser->set_Expression(CString(u"Cost + Cost / 2"));
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 75);
  EXPECT_EQ(parser->get_Expression().ToUtf8(), "Cost + Cost / 2");
}

TEST(ParserNesting, ResumesTheOuterScanAfterACall) {
  EXPECT_DOUBLE_EQ(Eval("SUM(1, SUM(2, 3), (4)) * 2 + MAX(1, 2)").ToDouble(), 22);
  EXPECT_DOUBLE_EQ(Eval("SUM(1,2").ToDouble(), 3);  // the end of the text closes the call
}

TEST(ParserNesting, DeepInputIsAnErrorNotACrash) {
  // 10,000 levels of each kind of nesting.
  const int depth = 10000;
  const std::string brackets = std::string(depth, '(') + "1" + std::string(depth, ')');
  const std::string prefixes = std::string(depth, '-') + "1";
  std::string calls;
  for (int i = 0; i < depth; ++i) calls += "SUM(";
  calls += "1" + std::string(depth, ')');
  std::string strCalls;
  for (int i = 0; i < depth; ++i) strCalls += "TRIM(";
  strCalls += "'a'" + std::string(depth, ')');

  for (const std::string& text : {brackets, prefixes, calls}) {
    Ref<TParser> parser = MakeRef<TParser>();
    EXPECT_THROW(Eval(parser, text.c_str()), ECalculate);
    EXPECT_DOUBLE_EQ(Eval(parser, "1 + 1").ToDouble(), 2);  // still usable
  }
  EXPECT_THROW(StrEval(strCalls.c_str()), ECalculate);
  // Unbalanced: all open, never closed.
  EXPECT_THROW(Eval(std::string(depth, '(').c_str()), ECalculate);
  EXPECT_THROW(Eval((std::string(depth, ')')).c_str()), ECalculate);
  // Moderate nesting still works.
  EXPECT_DOUBLE_EQ(Eval((std::string(50, '(') + "2" + std::string(50, ')')).c_str()).ToDouble(), 2);
}

TEST(ParserInterfaces, AnswersItsInterfacesAndSavesTheScanner) {
  Ref<TParser> parser = MakeRef<TParser>();
  const Ref<IFormulaParser> formulaParser = Query<IFormulaParser>(parser);
  ASSERT_TRUE(formulaParser);
  EXPECT_TRUE(Query<IParser>(parser));
  EXPECT_FALSE(formulaParser->get_Recording());
  EXPECT_EQ(formulaParser->get_RecFormula()->Count(), 0);
  TContext saved;
  formulaParser->SaveContext(saved);
  EXPECT_EQ(saved.OldLength, 0);
  parser->set_Expression(CString(u"1 + 2"));
  parser->get_ResultValue();
  TContext after;
  formulaParser->SaveContext(after);
  EXPECT_EQ(after.OldExp.ToUtf8(), "1 + 2");
  EXPECT_EQ(after.OldToken, TokenFlag::Token_tkEOF);
  formulaParser->RestoreContext(saved);
  formulaParser->SaveContext(after);
  EXPECT_TRUE(after.OldExp.IsNull());
}

TEST(ParserInterfaces, PublishesItsSettings) {
  FrameworkScope framework;
  RegisterParserClasses();
  Ref<TParser> parser = MakeRef<TParser>();
  const CObject self = CObject::FromObject(parser.get());
  const Type type = Type::FromObject(parser.get());
  // 16 slots, the five events empty.
  EXPECT_EQ(type.GetProperties().size(), 16u);
  EXPECT_FALSE(type.GetProperty(CString(u"OnNoIdent")));
  type.GetProperty(CString(u"CaseSensitive"))->SetValue(self, CObject::FromBoolean(false));
  EXPECT_FALSE(parser->get_CaseSensitive());
  type.GetProperty(CString(u"Expression"))->SetValue(self, CObject::FromCString(CString(u"sum(1, 2)")));
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 3);
  EXPECT_DOUBLE_EQ(type.GetProperty(CString(u"DefaultVarAs"))->GetValue(self).ToDouble(), 1.0);
  EXPECT_FALSE(type.GetProperty(CString(u"ResultWasNA"))->CanWrite());
  EXPECT_FALSE(type.GetProperty(CString(u"RecFormula"))->GetValue(self).IsNull());
  UnregisterParserClasses();
}

TEST(ParserStrings, ComputesStringExpressions) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"'abc'", "abc"},
      {"'it''s'", "it's"},
      {"''", ""},
      {"'a' + 'b' + 'c'", "abc"},
      {"('a' + 'b')", "ab"},
      {"s = 'x'; s + 'y'", "xy"},
      {"TRIM('  a  ')", "a"},
      {"LTRIM('  a  ')", "a  "},
      {"RTRIM('  a  ')", "  a"},
      {"TRIM('  a' + ' ')", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrEval(c.text), c.value);
  }
}

TEST(ParserStrings, ReportsErrors) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"'abc", "Syntax error.: ''abc'"},
      {"'a\nb'", "Syntax error.: ''a\nb''"},
      {"1", "Syntax error.: '1'"},  // numbers are not string factors
      {"'a' 'b'", "Syntax error.: ''a' 'b''"},
      {"('a'", "Syntax error.: '('a''"},
      {"s", "Error in function 's'.: 's'"},
      {"FOO('a')", "Error in function 'FOO'.: 'FOO('a')'"},
      {"TRIM('a', 'b')", "Error in function 'TRIM'.: 'TRIM('a', 'b')'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CalcError(c.text, true), c.message);
  }
}

TEST(ParserStrings, AsksTheHostForUnknownNamesAndFunctions) {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->OnNoStrIdent = [](TObject*, CalcTypeFlag ctype, const CString& name, CString& value, bool& handled) {
    EXPECT_EQ(ctype, CalcTypeFlag::CalcType_ctGetValue);
    if (name.View() == u"Name") {
      value = CString(u"Task");
      handled = true;
    }
  };
  parser->OnStrUserFunc = [](TObject*, const CString& func, const Ref<IList>& params, CString& value,
                             bool& handled) {
    value = CString(func.ToUtf8() + std::to_string(params->Count()));
    handled = true;
  };
  parser->set_Expression(CString(u"Name + ' ' + UP('a', 'b')"));
  EXPECT_EQ(parser->get_StrResult().ToUtf8(), "Task UP2");
  EXPECT_TRUE(parser->get_ResultWasString());
  parser->set_Expression(CString(u"1"));
  parser->get_ResultValue();
  EXPECT_FALSE(parser->get_ResultWasString());
}

}  // namespace
}  // namespace zelqo
