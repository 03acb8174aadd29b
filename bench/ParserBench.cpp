// Expression evaluation: our parser against muParser on the same expressions.
//
// Our parser keeps the parsed form of each text it reads and evaluates that form when the
// text comes again; the FirstSight rows read a new text at every evaluation, so they show
// the parse plus evaluation. muParser compiles an expression once (SetExpr) and then
// evaluates bytecode, so it is measured twice: evaluation only, and compile plus
// evaluation.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

#include "Smoke.h"
#include "data/Parser.h"
#include "framework/FrameworkInit.h"

namespace {

using zelqo::CString;
using zelqo::MakeRef;
using zelqo::Ref;
using zelqo::TParser;

// The evaluation count the comparison asks for.
const int64_t Evaluations = zelqo::bench::SmokeOr(100000, 100);

void RunZelqo(benchmark::State& state, const char16_t* expression) {
  zelqo::FrameworkScope framework;
  Ref<TParser> parser = MakeRef<TParser>();
  parser->SetVar(CString(u"x"), 1);
  const CString text(expression);
  for (auto _ : state) {
    parser->set_Expression(text);
    benchmark::DoNotOptimize(parser->get_ResultValue());
  }
}

// A new text at every evaluation: the pattern with "#" replaced by the evaluation's number.
void RunZelqoFirstSight(benchmark::State& state, const std::u16string& pattern) {
  zelqo::FrameworkScope framework;
  Ref<TParser> parser = MakeRef<TParser>();
  parser->SetVar(CString(u"x"), 1);
  const size_t at = pattern.find(u'#');
  int64_t next = 0;
  for (auto _ : state) {
    const std::string number = std::to_string(next++);
    std::u16string text = pattern;
    text.replace(at, 1, std::u16string(number.begin(), number.end()));
    parser->set_Expression(CString(text));
    benchmark::DoNotOptimize(parser->get_ResultValue());
  }
}

void RunMuParser(benchmark::State& state, const char* expression, bool compileEachTime) {
  mu::Parser parser;
  double x = 1;
  parser.DefineVar("x", &x);
  parser.SetExpr(expression);
  for (auto _ : state) {
    if (compileEachTime) parser.SetExpr(expression);
    benchmark::DoNotOptimize(parser.Eval());
  }
}

void BM_Zelqo_Arithmetic(benchmark::State& state) { RunZelqo(state, u"2 + 3 * 4"); }
void BM_Zelqo_If(benchmark::State& state) { RunZelqo(state, u"IF(x >= 1, 10, 20)"); }
void BM_Zelqo_Sum(benchmark::State& state) { RunZelqo(state, u"SUM(1,2,3)"); }
void BM_ZelqoFirstSight_Arithmetic(benchmark::State& state) { RunZelqoFirstSight(state, u"# + 3 * 4"); }
void BM_ZelqoFirstSight_If(benchmark::State& state) { RunZelqoFirstSight(state, u"IF(x >= 1, #, 20)"); }
void BM_ZelqoFirstSight_Sum(benchmark::State& state) { RunZelqoFirstSight(state, u"SUM(1,2,#)"); }

// muParser writes IF as the conditional operator.
void BM_MuParser_Arithmetic(benchmark::State& state) { RunMuParser(state, "2 + 3 * 4", false); }
void BM_MuParser_If(benchmark::State& state) { RunMuParser(state, "x >= 1 ? 10 : 20", false); }
void BM_MuParser_Sum(benchmark::State& state) { RunMuParser(state, "sum(1,2,3)", false); }
void BM_MuParserCompiling_Arithmetic(benchmark::State& state) { RunMuParser(state, "2 + 3 * 4", true); }
void BM_MuParserCompiling_If(benchmark::State& state) { RunMuParser(state, "x >= 1 ? 10 : 20", true); }
void BM_MuParserCompiling_Sum(benchmark::State& state) { RunMuParser(state, "sum(1,2,3)", true); }

BENCHMARK(BM_Zelqo_Arithmetic)->Iterations(Evaluations);
BENCHMARK(BM_ZelqoFirstSight_Arithmetic)->Iterations(Evaluations);
BENCHMARK(BM_MuParser_Arithmetic)->Iterations(Evaluations);
BENCHMARK(BM_MuParserCompiling_Arithmetic)->Iterations(Evaluations);
BENCHMARK(BM_Zelqo_If)->Iterations(Evaluations);
BENCHMARK(BM_ZelqoFirstSight_If)->Iterations(Evaluations);
BENCHMARK(BM_MuParser_If)->Iterations(Evaluations);
BENCHMARK(BM_MuParserCompiling_If)->Iterations(Evaluations);
BENCHMARK(BM_Zelqo_Sum)->Iterations(Evaluations);
BENCHMARK(BM_ZelqoFirstSight_Sum)->Iterations(Evaluations);
BENCHMARK(BM_MuParser_Sum)->Iterations(Evaluations);
BENCHMARK(BM_MuParserCompiling_Sum)->Iterations(Evaluations);

}  // namespace
