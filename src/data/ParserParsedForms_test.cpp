// Parsed forms: a text read again evaluates from its kept form with the same values,
// errors and side effects as a scan of the text, and never under a meaning that changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Parser.h"
#include "data/internal/ParsedExpression.h"
#include "data/testing/DecimalSeparator.h"

namespace zelqo {
namespace {

// What one evaluation showed: the value (kind and text) or the error, the N/A flag and
// the Expression it left.
struct Outcome {
  std::string value;
  bool na = false;
  std::string expression;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << o.value << (o.na ? " (N/A)" : "") << " [" << o.expression << "]";
}

// The text as written where it shows the padded text.
std::string Unpadded(std::string shown, const std::string& text, const std::string& shownAs) {
  if (const size_t at = shown.find(text); at != std::string::npos && text != shownAs)
    shown.replace(at, text.size(), shownAs);
  return shown;
}

// A parser with the variables every case may read.
Ref<TParser> NewParser() {
  Ref<TParser> parser = MakeRef<TParser>();
  parser->SetVar(CString(u"x"), 1);
  parser->SetVar(CString(u"na"), 3);
  parser->SetVarNA(CString(u"na"), true);
  return parser;
}

// Evaluates text and reports the result; the error message names the text as written,
// so padding added to the text is taken out of it again.
Outcome Evaluate(const Ref<TParser>& parser, const std::string& text, const std::string& shownAs) {
  parser->set_Expression(CString(text.c_str()));
  Outcome outcome;
  try {
    const CObject r = parser->get_ResultValue();
    outcome.value = std::to_string(static_cast<int>(r.GetKind())) + ":" + (r.IsNull() ? "null" : r.ToString().ToUtf8());
  } catch (const Exception& e) {
    outcome.value = Unpadded("error: " + e.GetMessage().ToUtf8(), text, shownAs);
  }
  outcome.na = parser->get_ResultWasNA();
  outcome.expression = Unpadded(parser->get_Expression().ToUtf8(), text, shownAs);
  return outcome;
}

// Trailing blanks past the length the cache keeps make the parser scan the same text anew
// at every evaluation.
std::string Scanned(const std::string& text) {
  return text + std::string(internal::ParsedExpressionCache::MaxTextLength + 1, ' ');
}

// Sets the text and reads it twice, so that the readings after come from its kept form.
void ReadTwice(const Ref<TParser>& parser, const char16_t* text) {
  parser->set_Expression(CString(text));
  for (int i = 0; i < 2; ++i) {
    try {
      parser->get_ResultValue();
    } catch (const ECalculate&) {
    }
  }
}

TEST(ParserParsedForms, RepeatedEvaluationMatchesAFreshScan) {
  const std::string deep = std::string(200, '(') + "1" + std::string(200, ')');
  // Twenty calls around it pass the limit only with the guards of the outer evaluations.
  std::string deepInCalls = deep;
  for (int i = 0; i < 40; ++i) deepInCalls = "SUM(" + deepInCalls + ")";
  std::vector<std::string> texts = {
      "2 + 3 * 4", "x * 2 + 1", "IF(x >= 1, 10, 20)", "IF(x < 1, 10, 20)", "SUM(1,2,3)", "y = 5; y * 2",
      "-(2) ** 2", "~5", "!x", "1 < 2 < 3", "x == 1", "COUNT(1) | COUNT(1, 2)", "SIN(0) + TRUNC(2.5)",
      "0x1F + $10 + 101b", "90`", "1.5 * 2", "SUM(1,2", "MAX(x, 4) %% 50", "10 % 4", "ISVARNA(na)",
      "PI * 2", "AVG(1, x, 5)",
      // Errors: syntax, unknown names and functions, division by zero, value kinds.
      "1 +", "2 ** 3 ** 4", "2 ** -1", "(1", "SUM((1,2)", "unknown + 1", "x + nofunc(1)", "1 / 0",
      "x / (1 - 1)", "'a' + 1", "IF(1, 2)", "TRUNC(x) + INT(2.5)", "1; 2 )", "z = 4; 1 +", "",
      // N/A: a sum of nothing.
      "SUM()", "SUM() + 1",
      // Arguments of IF, SUM and the other numeric parameter functions are kept as forms
      // of their own: errors in the branch not taken are never raised, errors in the one
      // taken name the argument's text, N/A and assignments are seen where a nested read
      // of the text sees them.
      "IF(x, 10, 1 +)", "IF(x - 1, 1 / 0, 20)", "IF(x, 5, unknown)", "IF(x, 1 +, 2)", "IF(x >= 1, 1 +, 2)",
      "IF(x, nofunc(2), 2)", "IF(x, 2, 3, 4)", "IF(x, (1, 2)", "SUM(1, 1 / 0)", "SUM(1, 'a')", "SUM(1, )",
      "IF(x, SUM(), 2)", "SUM(SUM(), 1)", "IF(SUM(), 1, 2)", "COUNT(SUM())", "MAX(SUM(), 1)",
      "IF(x, IF(x - 1, 1, SUM(1, x)), 3)", "AND(x, 1, 0)", "AND(x, 1)", "AND(1)", "OR(0, x)", "OR(0, 0)",
      "NOT(x)", "NOT(0)", "ROUND(1, 2.6)", "ROUND(q = 2, 2.4) + q", "MAX(1, x, 3)", "MIN(x, 0)", "COUNT()",
      "COUNT(1, 2, 3)", "AVG(1, 2)", "AVG()", "EVALUATE(x)", "IF(x, y = 3, z = 4); y", "IF(x, y = 3, z = 4); z",
      "SUM(1.5, 2)", "SUM(1, 2, 3, 4, 5, 6, 7, 8, 9)", "sum(1, 2)", "IF(1 + 1, ISVARNA(na), 0)",
      "SUM(THIS(x))", "IF(x, " + deep + ", 0)",
      // Calls of aggregates on constants are folded; their arguments' reads still clear
      // the N/A flag, and nesting still counts.
      "SUM(1,2,3)", "SUM() + SUM(1, 2)", "SUM(1, 2) + SUM()", "-SUM(1, 2)", "(MAX(1, 2))", "COUNT(4, 5) * MIN(3, 2)",
      "AVG(1, 2, 3) > 1", "SUM(1 < 2, 3)", "SUM(1, 1 / 0)", "MAX(1, 'a')", "SUM(1, 2) / 0", "IF(SUM(1), 2, 3)",
      // Arguments that read no name run without a frame; their errors name their text.
      "IF(1 + 1, 1 / 0, 2)", "IF(0, 2, 2 % 0)", "IF(1, IF(1, 2), 3)", "AND(1, 1 / 0)", "IF(2 > 1, 5, 6)",
      "ROUND(1, 2) + SUM(1 / 0, 2)", "IF(1, 2 ** 'x', 3)", "NOT(1 < 2) + OR(0, 3 >= 3)",
      // Operators on two Doubles.
      "1 < 2", "2 <= 2", "3 >= 4", "x > 0.5", "x - 3 * 2", "(1 < 2) < 3", "1 == 1.0", "2 <> 3",
      // Nesting folded into constants still counts towards the depth limit.
      deep, "SUM(" + deep + ")", deepInCalls, std::string(300, '(') + "1" + std::string(300, ')'),
      std::string(300, '-') + "1",
      // Typed forms: every comparison and operator on names, Booleans and Doubles out of
      // IF, the built-in constants, N/A variables; and what they leave to the parsed form
      // (unknown names, division by zero, strings, Booleans as operands, deep stacks).
      "x < 2", "x <= 0", "x == 1", "x <> 1", "x != 1", "x >= 2", "x > 0", "x + 1 - 2 * 3 / 4", "1 / x",
      "x / 4", "x / 0", "x / (x - 1)", "0 / (x - 1)", "-x", "+x", "--x", "-(x > 0)", "+(x > 0)", "(x)",
      "((x)) * 2", "x; x + 1", "x; x > 0", "x = 2; x", "IF(x, x > 0, 5)", "IF(x > 1, x > 0, 5)",
      "IF(x < 1, 5, x == 1)", "IF(x - 1, 5, x)", "IF(x == 1, 1, 2)", "IF(IF(x, 1, 0), x, -x)",
      "IF(x >= 1, IF(x < 1, 1, 2), 3)", "IF(x, IF(x > 0, x, 2), 3) * 2", "PI * x", "E + x", "TRUE + x",
      "FALSE + x", "IF(x, TRUE, FALSE)", "IF(x < 1, unknown, 1)", "IF(x >= 1, unknown, 1)", "IF(x, 'a', 2)",
      "IF(x, 2, 'a')", "IF(x, 2 + , 3)", "na * 2", "IF(na > 1, na, 0)", "x > 0 == 1", "x == x", "x == SUM(1)",
      "IF(x, SUM(1, 2), 0)", "IF(x, SUM(), 0)", "IF(x, 1, 2, 3)", "IF(x, 1)", "x * 1.0e308 * 10",
      "(x * 1.0e308 * 10 - x * 1.0e308 * 10) == 1", "(x * 1.0e308 * 10 - x * 1.0e308 * 10) <> 1",
      "-(x * 1.0e308 * 10 - x * 1.0e308 * 10) < 1", "x * 0 * -1", "IF(x * 0 * -1, 1, 2)",
      "1 + (2 + (3 + (4 + (5 + (6 + (7 + (8 + (9 + (10 + (11 + (12 + (13 + (14 + (15 + (16 + (17 + x))))))))))))))))",
      "1 + (2 + (3 + (4 + (5 + (6 + (7 + (8 + (9 + (10 + (11 + (12 + (13 + (14 + (15 + x)))))))))))))"};
  // Folded calls, closed calls and typed forms just within and past the limit.
  for (int depth = 250; depth <= 256; ++depth) {
    for (const char* call : {"SUM(1, 2)", "IF(1, 2, 3)", "IF(x >= 1, 2, 3)", "IF(x, x, 3)", "x * 2"}) {
      texts.push_back(std::string(static_cast<size_t>(depth), '(') + call + std::string(static_cast<size_t>(depth), ')'));
      texts.push_back(std::string(static_cast<size_t>(depth), '-') + call);
    }
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60) + " (" + std::to_string(text.size()) + " characters)");
    const Outcome scanned = Evaluate(NewParser(), Scanned(text), text);
    const Ref<TParser> parser = NewParser();
    EXPECT_EQ(Evaluate(parser, text, text), scanned);  // scanned
    EXPECT_EQ(Evaluate(parser, text, text), scanned);  // parsed ahead
    EXPECT_EQ(Evaluate(parser, text, text), scanned);  // from the kept form
  }
  // Argument texts are kept too, so the comparison above reads them from forms on both
  // sides: the depth they reach is pinned here.
  const Ref<TParser> parser = NewParser();
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(Evaluate(parser, deepInCalls, deepInCalls).value.rfind("error: Syntax error.: '((", 0), 0U);
}

// A cell or summary row sets the same stored text and reads it again and again: every read
// answers as a scan does, clears the flags an earlier read left, and follows what changes
// the text's meaning between reads.
TEST(ParserParsedForms, TheSameStoredTextReadAgainMatchesAFreshScan) {
  const std::string deep = std::string(255, '(') + "1" + std::string(255, ')');
  const std::vector<std::string> texts = {
      "2 + 3 * 4", "SUM(1,2,3)", "-SUM(1, 2)", "x * 2 + 1", "IF(x >= 1, 10, 20)", "SUM()", "1 / 0", "1 +",
      "1.5 * 2", "1,5 * 2", deep, "(" + deep + ")", std::string(255, '-') + "SUM(1, 2)",
      std::string(256, '-') + "SUM(1, 2)"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60) + " (" + std::to_string(text.size()) + " characters)");
    const Outcome scanned = Evaluate(NewParser(), Scanned(text), text);
    const Ref<TParser> parser = NewParser();
    const CString stored(text.c_str());
    for (int read = 0; read < 4; ++read) {
      parser->set_Expression(stored);
      parser->set_ResultWasString(true);
      Outcome outcome;
      try {
        const CObject r = parser->get_ResultValue();
        outcome.value = std::to_string(static_cast<int>(r.GetKind())) + ":" + (r.IsNull() ? "null" : r.ToString().ToUtf8());
      } catch (const Exception& e) {
        outcome.value = "error: " + e.GetMessage().ToUtf8();
      }
      outcome.na = parser->get_ResultWasNA();
      outcome.expression = parser->get_Expression().ToUtf8();
      EXPECT_EQ(outcome, scanned) << "read " << read;
      if (outcome.value.rfind("error", 0) != 0) {
        EXPECT_FALSE(parser->get_ResultWasString()) << "read " << read;
      }
    }
  }
  // Between reads of one stored text: another text, a dropped cache, another separator.
  const Ref<TParser> parser = NewParser();
  const CString folded(u"SUM(1, 2)");
  const CString decimal(u"1.5 * 2");
  const auto read = [&](const CString& text) {
    parser->set_Expression(text);
    return parser->get_ResultValue();
  };
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(read(folded).ToDouble(), 3);
  read(CString(u"SUM()"));
  EXPECT_TRUE(parser->get_ResultWasNA());
  EXPECT_DOUBLE_EQ(read(folded).ToDouble(), 3);
  EXPECT_FALSE(parser->get_ResultWasNA());
  parser->set_CaseSensitive(false);
  EXPECT_DOUBLE_EQ(read(folded).ToDouble(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(read(decimal).ToDouble(), 3);
  {
    testing::DecimalSeparator comma(u",");
    EXPECT_THROW(read(decimal), ECalculate);
  }
  EXPECT_DOUBLE_EQ(read(decimal).ToDouble(), 3);
}

// The same texts read from kept forms and by scans, after each change of what they read:
// values, N/A flags, removed and new variables, a host function and host names installed,
// another decimal separator and case setting. The host sees the same flags and texts too.
TEST(ParserParsedForms, KeptFormsFollowChangesBetweenEvaluations) {
  const std::vector<std::string> texts = {
      "x * 2 + 1", "IF(x >= 1, 10, 20)", "IF(x, x + 1, SUM(x, 2))", "SUM(x, 1, 2)", "ISVARNA(x)",
      "IF(x, TWICE(x), 0)", "probe + SUM(1, 2) + probe", "probe + SUM() + probe", "probe + IF(1, 2, 3) + probe", "IF(x, SUM(), probe)",
      "1.5 + IF(x, 1,5, 2)", "IF(x, 1.5, 2,5)", "SUM(1,5, 2)", "X + 1", "IF(1, 1 / x, 2)",
      "IF(x > 2, x, -x) + PI", "x / (x + 1)", "IF(x < 1, FOO, 10)", "IF(x > 1, FOO, 10)"};
  struct Side {
    Ref<TParser> parser = NewParser();
    std::vector<std::string> seen;
    bool padded = false;
  };
  Side kept;
  Side scanned;
  scanned.padded = true;
  // A read leaves ResultWasString as the last read in it set it, also when it fails: each
  // evaluation starts from the same flag.
  const auto evaluateAll = [&](const std::string& step) {
    SCOPED_TRACE(step);
    for (const std::string& text : texts) {
      SCOPED_TRACE(text);
      scanned.seen.clear();
      scanned.parser->set_ResultWasString(false);
      const Outcome expected = Evaluate(scanned.parser, Scanned(text), text);
      std::vector<std::string> expectedSeen = scanned.seen;
      for (std::string& line : expectedSeen) line = Unpadded(line, Scanned(text), text);
      for (int round = 0; round < 3; ++round) {
        kept.seen.clear();
        kept.parser->set_ResultWasString(false);
        EXPECT_EQ(Evaluate(kept.parser, text, text), expected);
        EXPECT_EQ(kept.seen, expectedSeen);
      }
    }
  };
  const auto onBoth = [&](const auto& change) {
    change(kept);
    change(scanned);
  };
  evaluateAll("first");
  onBoth([](Side& side) { side.parser->SetVar(CString(u"x"), 5); });
  evaluateAll("x changed");
  onBoth([](Side& side) { side.parser->SetVarNA(CString(u"x"), true); });
  evaluateAll("x N/A");
  onBoth([](Side& side) { side.parser->DeleteVar(CString(u"x")); });
  evaluateAll("x removed");
  onBoth([](Side& side) { side.parser->SetVar(CString(u"x"), -1); });
  evaluateAll("x made again");
  onBoth([](Side& side) {
    side.parser->OnUserFunc = [](TObject*, const CString&, const Ref<IList>& params, double& value, bool& handled) {
      value = params->Count() * 10.0;
      handled = true;
    };
  });
  evaluateAll("host function");
  onBoth([](Side& side) {
    // Records what the read looks like from the host, then reads a text of its own.
    side.parser->OnNoIdent = [&side](TObject*, CalcTypeFlag, const CString& name, CObject& value, bool& handled) {
      TParser& parser = *side.parser;
      side.seen.push_back(name.ToUtf8() + " string " + std::to_string(parser.get_ResultWasString()) + " na " +
                          std::to_string(parser.get_ResultWasNA()) + " in " + parser.get_Expression().ToUtf8());
      parser.set_Expression(CString(u"'s'"));
      parser.get_StrResult();
      value = CObject::FromDouble(2);
      handled = true;
    };
  });
  evaluateAll("host names");
  onBoth([](Side& side) {
    // Sets another text and reads nothing: the reads of arguments after it give the text
    // of the read they are nested in back.
    side.parser->OnNoIdent = [&side](TObject*, CalcTypeFlag, const CString& name, CObject& value, bool& handled) {
      side.seen.push_back(name.ToUtf8() + " in " + side.parser->get_Expression().ToUtf8());
      side.parser->set_Expression(CString(u"other"));
      value = CObject::FromDouble(1);
      handled = true;
    };
  });
  evaluateAll("host sets Expression");
  {
    testing::DecimalSeparator comma(u",");
    evaluateAll("decimal comma");
  }
  evaluateAll("decimal point again");
  // Every name read is recorded, in the branch not taken too.
  onBoth([](Side& side) { side.parser->set_Recording(true); });
  evaluateAll("recording");
  onBoth([](Side& side) { side.parser->set_Recording(false); });
  evaluateAll("recording ended");
  onBoth([](Side& side) { side.parser->set_CaseSensitive(false); });
  evaluateAll("case-insensitive");
}

// A descendant with resolvers and a host context of its own: what it answers and the
// calls it sees are the same for kept forms as for scans.
class OwnResolversParser : public TParser {
 public:
  std::vector<std::string> Calls;
  int Row = 1;

 protected:
  bool BuiltInCalc(CalcTypeFlag ctype, const CString& S, CObject& Value) override {
    Calls.push_back("built-in " + S.ToUtf8());
    if (ctype == CalcTypeFlag::CalcType_ctGetValue && S.View() == u"PI") {
      Value = CObject::FromDouble(3);
      return true;
    }
    return TParser::BuiltInCalc(ctype, S, Value);
  }
  bool CalcIdent(CalcTypeFlag ctype, const CString& S, CObject& Value) override {
    Calls.push_back("ident " + S.ToUtf8());
    if (ctype == CalcTypeFlag::CalcType_ctGetValue && S.View() == u"y") {
      Value = CObject::FromDouble(7);
      return true;
    }
    return TParser::CalcIdent(ctype, S, Value);
  }
  CObject SaveHostContext() override { return CObject::FromInteger(Row); }
  void RestoreHostContext(const CObject& Context) override {
    Calls.push_back("restore " + Context.ToString().ToUtf8());
    Row = Context.ToInteger();
  }
};

TEST(ParserParsedForms, DescendantsResolversAndHostContextSeeKeptFormsAsScans) {
  const auto newParser = [] {
    Ref<OwnResolversParser> parser = MakeRef<OwnResolversParser>();
    parser->SetVar(CString(u"x"), 1);
    parser->SetVar(CString(u"y"), 2);
    return parser;
  };
  for (const std::string text : {"IF(x >= 1, 10, 20)", "IF(x, y, 20)", "x * 2 + PI", "IF(y > 5, PI, -y)", "y / 7",
                                 "IF(x, IF(y, x, 0), 3) == 1", "E + x", "IF(x - 1, 1, unknown)"}) {
    SCOPED_TRACE(text);
    const Ref<OwnResolversParser> scanning = newParser();
    const Outcome expected = Evaluate(scanning, Scanned(text), text);
    const Ref<OwnResolversParser> parser = newParser();
    for (int round = 0; round < 3; ++round) {
      parser->Calls.clear();
      EXPECT_EQ(Evaluate(parser, text, text), expected);
      EXPECT_EQ(parser->Calls, scanning->Calls);
    }
  }
}

// Calculate outside a read: each argument's read is the outermost one and leaves its text
// as Expression, whether the call is scanned or kept.
TEST(ParserParsedForms, CalculateOutsideAReadKeepsWhatTheArgumentsLeave) {
  for (const std::string text : {"IF(1, 2, 3)", "SUM(1, 2)", "IF(x, 2 + 1, 3)", "SUM(1, 2) + 1"}) {
    SCOPED_TRACE(text);
    const Ref<TParser> scanning = NewParser();
    CObject expected;
    scanning->Calculate(CString(Scanned(text).c_str()), expected);
    const Ref<TParser> parser = NewParser();
    for (int round = 0; round < 3; ++round) {
      CObject r;
      parser->Calculate(CString(text.c_str()), r);
      EXPECT_EQ(r.ToString(), expected.ToString());
      EXPECT_EQ(parser->get_Expression().ToUtf8(), scanning->get_Expression().ToUtf8());
    }
  }
}

TEST(ParserParsedForms, SideEffectsRepeatWithEachEvaluation) {
  const Ref<TParser> parser = NewParser();
  for (int i = 2; i <= 5; ++i) {
    parser->set_Expression(CString(u"x = x + 1"));
    EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), i);
  }
  // An assignment before an error is made, as in a scan.
  parser->set_Expression(CString(u"w = 7; 1 / 0"));
  for (int i = 0; i < 3; ++i) EXPECT_ANY_THROW(parser->get_ResultValue());
  parser->set_Expression(CString(u"w"));
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 7);
}

TEST(ParserParsedForms, SeesNewValuesOfVariables) {
  const Ref<TParser> parser = NewParser();
  ReadTwice(parser, u"x * 2");
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 2);
  parser->SetVar(CString(u"x"), 5);
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 10);
  parser->SetVarNA(CString(u"x"), true);
  ReadTwice(parser, u"ISVARNA(x)");
  EXPECT_EQ(parser->get_ResultValue().ToInteger(), 1);
  parser->SetVarNA(CString(u"x"), false);
  EXPECT_EQ(parser->get_ResultValue().ToInteger(), 0);
  // A name the host answered becomes a variable after the first evaluation.
  parser->OnNoIdent = [](TObject*, CalcTypeFlag, const CString&, CObject& value, bool& handled) {
    value = CObject::FromDouble(1);
    handled = true;
  };
  ReadTwice(parser, u"later + 1");
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 2);
  parser->SetVar(CString(u"later"), 10);
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 11);
  parser->DeleteVar(CString(u"later"));
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 2);
}

// A repeated read finds its variables again after the variable table changed.
TEST(ParserParsedForms, FindsVariablesMadeAgainUnderTheSameName) {
  const Ref<TParser> parser = NewParser();
  ReadTwice(parser, u"IF(y, y, -1) + x");
  EXPECT_THROW(parser->get_ResultValue(), ECalculate);
  parser->SetVar(CString(u"y"), 4);
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 5);
  parser->DeleteVar(CString(u"y"));
  EXPECT_THROW(parser->get_ResultValue(), ECalculate);
  parser->SetVar(CString(u"y"), 6);
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 7);
  parser->DeleteVar(CString(u"x"));
  parser->SetVar(CString(u"x"), 10);
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 16);
}

TEST(ParserParsedForms, ArgumentsReadTheirOwnTextAsExpression) {
  const Ref<TParser> parser = NewParser();
  std::vector<std::string> seen;
  parser->OnNoIdent = [&](TObject*, CalcTypeFlag, const CString&, CObject& value, bool& handled) {
    seen.push_back(parser->get_Expression().ToUtf8());
    value = CObject::FromDouble(2);
    handled = true;
  };
  const CString text(u"IF(x, probe + SUM(probe, 1), 0)");
  for (int i = 0; i < 3; ++i) {
    seen.clear();
    parser->set_Expression(text);
    EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"probe + SUM(probe, 1)", "probe"}));
    EXPECT_EQ(parser->get_Expression(), text);
  }
  // A host that sets another text while an argument runs sees it replaced by the text of
  // the read it interrupted once the argument ends.
  parser->OnNoIdent = [&](TObject*, CalcTypeFlag, const CString&, CObject& value, bool& handled) {
    parser->set_Expression(CString(u"other"));
    value = CObject::FromDouble(1);
    handled = true;
  };
  for (int i = 0; i < 3; ++i) {
    parser->set_Expression(text);
    EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 3);
    EXPECT_EQ(parser->get_Expression(), text);
  }
  // A failing argument hands the text back too.
  const CString failing(u"IF(x, 1 / 0, 0)");
  parser->set_Expression(failing);
  for (int i = 0; i < 3; ++i) {
    EXPECT_THROW(parser->get_ResultValue(), Exception);
    EXPECT_EQ(parser->get_Expression(), failing);
  }
}

TEST(ParserParsedForms, AFormDroppedWhileItRunsFinishesItsEvaluation) {
  const Ref<TParser> parser = NewParser();
  int reads = 0;
  parser->OnNoIdent = [&](TObject*, CalcTypeFlag, const CString&, CObject& value, bool& handled) {
    ++reads;
    // Drops every form: by the case setting, then by filling the cache past its capacity
    // with nested reads of other texts.
    parser->set_CaseSensitive(!parser->get_CaseSensitive());
    for (size_t i = 0; i < internal::ParsedExpressionCache::Capacity + 2; ++i) {
      for (int twice = 0; twice < 2; ++twice) {
        parser->set_Expression(CString((std::to_string(i) + " + 1").c_str()));
        parser->get_ResultValue();
      }
    }
    value = CObject::FromDouble(1);
    handled = true;
  };
  const CString text(u"IF(x, SUM(probe, 2, probe) + 1, 0)");
  for (int i = 0; i < 3; ++i) {
    parser->set_Expression(text);
    EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 5);
  }
  EXPECT_GE(reads, 6);
}

TEST(ParserParsedForms, CallsFunctionsInstalledAfterTheFirstEvaluation) {
  const Ref<TParser> parser = NewParser();
  ReadTwice(parser, u"TWICE(x) + 1");
  EXPECT_THROW(parser->get_ResultValue(), ECalculate);
  parser->OnUserFunc = [](TObject*, const CString&, const Ref<IList>& params, double& value, bool& handled) {
    value = params->get_Item(0).ToCString() == CString(u"x") ? 8 : 0;
    handled = true;
  };
  EXPECT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), 9);  // the host gets the raw text
  parser->OnUserFunc = nullptr;
  EXPECT_THROW(parser->get_ResultValue(), ECalculate);
}

TEST(ParserParsedForms, ReadsNamesAnewWhenTheCaseSettingChanges) {
  const Ref<TParser> parser = NewParser();
  std::vector<std::string> asked;
  parser->OnNoIdent = [&](TObject*, CalcTypeFlag, const CString& name, CObject& value, bool& handled) {
    asked.push_back(name.ToUtf8());
    value = CObject::FromDouble(1);
    handled = true;
  };
  ReadTwice(parser, u"abc");
  asked.clear();
  parser->get_ResultValue();
  parser->set_CaseSensitive(false);
  parser->get_ResultValue();
  parser->set_CaseSensitive(true);
  parser->get_ResultValue();
  EXPECT_EQ(asked, (std::vector<std::string>{"abc", "ABC", "abc"}));
}

TEST(ParserParsedForms, NeverReusesAFormReadUnderAnotherDecimalSeparator) {
  const Ref<TParser> parser = NewParser();
  // Three readings each, so that the last comes from a kept form.
  const auto eval = [&](const char* text) {
    const std::string first = Evaluate(parser, text, text).value;
    EXPECT_EQ(Evaluate(parser, text, text).value, first);
    EXPECT_EQ(Evaluate(parser, text, text).value, first);
    return first;
  };
  EXPECT_EQ(eval("1,5 * 2"), "error: Syntax error.: '1,5 * 2'");
  EXPECT_EQ(eval("1.5 * 2"), "11:3");
  EXPECT_EQ(eval("IF(x, 1.5 * 2, 0)"), "11:3");
  {
    testing::DecimalSeparator comma(u",");
    EXPECT_EQ(eval("1,5 * 2"), "11:3");
    EXPECT_EQ(eval("1.5 * 2"), "error: Syntax error.: '1.5 * 2'");
    // The separator asked for inside an argument counts for the whole call.
    EXPECT_EQ(eval("IF(x, 1.5 * 2, 0)"), "error: Syntax error.: '1.5 * 2'");
  }
  EXPECT_EQ(eval("1,5 * 2"), "error: Syntax error.: '1,5 * 2'");
  EXPECT_EQ(eval("1.5 * 2"), "11:3");
  EXPECT_EQ(eval("IF(x, 1.5 * 2, 0)"), "11:3");
}

TEST(ParserParsedForms, KeepsWorkingPastTheCachesCapacity) {
  const Ref<TParser> parser = NewParser();
  const int texts = static_cast<int>(internal::ParsedExpressionCache::Capacity) * 2 + 3;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < texts; ++i) {
      parser->set_Expression(CString((std::to_string(i) + " + x").c_str()));
      ASSERT_DOUBLE_EQ(parser->get_ResultValue().ToDouble(), i + 1);
    }
  }
}

TEST(ParsedExpressionCache, NotesTheFirstSightOfATextOnly) {
  internal::ParsedExpressionCache cache;
  EXPECT_TRUE(cache.FirstSight(u"a + 1"));
  EXPECT_TRUE(cache.FirstSight(u"b + 1"));
  EXPECT_FALSE(cache.FirstSight(u"a + 1"));
  EXPECT_FALSE(cache.FirstSight(u"b + 1"));
}

TEST(ParsedExpressionCache, StartsAgainWhenFull) {
  internal::ParsedExpressionCache cache;
  for (size_t i = 0; i < internal::ParsedExpressionCache::Capacity; ++i) 
    cache.Store(std::u16string(1, static_cast<char16_t>(0x100 + i)), {});
  EXPECT_EQ(cache.Count(), internal::ParsedExpressionCache::Capacity);
  cache.Store(u"one more", {});
  EXPECT_EQ(cache.Count(), 1U);
  EXPECT_NE(cache.Find(u"one more"), nullptr);
  cache.Store(std::u16string(internal::ParsedExpressionCache::MaxTextLength + 1, u' '), {});
  EXPECT_EQ(cache.Count(), 1U);
}

}  // namespace
}  // namespace zelqo
