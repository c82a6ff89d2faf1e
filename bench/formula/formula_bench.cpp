// Compiling and evaluating formulas: the engine (80-bit), muparser (64-bit, when installed) and
// hand-written long double code (the limit), side by side on the same formulas and points. The
// hand-written code runs twice: with the C library's functions, and with the engine's own inline
// kernels, which is as fast as 80-bit code with those kernels can be.
// Each evaluation benchmark runs one plot's worth of points (340); the counter per_eval is the
// time of one point. For the engine one point is what the plotter does per sample: set x,
// evaluate, take the error.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "formula/extended_math_atan.h"
#include "formula/extended_math_exp.h"
#include "formula/extended_math_kernels.h"
#include "formula/extended_math_log.h"
#include "formula/extended_math_tan.h"
#include "formula/formula.h"

#ifdef WT_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr int kPoints = 340;
constexpr uint16_t kCodeX = 100;

struct BenchFormula {
  const char* name;
  const char* text;      // the engine's syntax
  const char* muparser;  // the same formula for muparser
  long double (*direct)(long double x);
  long double (*direct_kernels)(long double x);  // the same with the engine's kernels
};

long double DirectSin(long double x) { return std::sin(x); }
long double DirectTan(long double x) { return std::sin(x) / std::cos(x); }
long double DirectTwice(long double x) { return 2 * x; }
long double DirectThreeMinus(long double x) { return 3 - x; }
long double DirectParabola(long double x) { return 0.5L * (x * x) - 2; }
long double DirectLong(long double x) {
  return std::sqrt(std::fabs(std::sin(x) * std::cos(x))) + 0.5L * (x * x * x) - 2 * (x * x) +
         std::exp(-x / 4) * std::log(x * x + 1) - std::atan(x) / (1 + x * x) +
         std::fabs(x - 1) * (x + 2) / (x * x + 3);
}

namespace kernels = extended_math;

long double KernelSin(long double x) { return kernels::Sin(x); }
long double KernelTan(long double x) {
  const kernels::TangentParts parts = kernels::Tangent(x);
  return parts.numerator / parts.denominator;
}
long double KernelLong(long double x) {
  return std::sqrt(std::fabs(kernels::Sin(x) * kernels::Cos(x))) + 0.5L * (x * x * x) -
         2 * (x * x) + kernels::Exp(-x / 4) * kernels::Log(x * x + 1) -
         kernels::ArcTan(x) / (1 + x * x) + std::fabs(x - 1) * (x + 2) / (x * x + 3);
}

const BenchFormula kFormulas[] = {
    {"Sin", "Sin (x)", "sin(x)", DirectSin, KernelSin},
    {"Tan", "Tan (x)", "tan(x)", DirectTan, KernelTan},
    {"2x", "2*x", "2*x", DirectTwice, DirectTwice},
    {"3-x", "3-x", "3-x", DirectThreeMinus, DirectThreeMinus},
    {"Parabola", "0.5*x^2-2", "0.5*x^2-2", DirectParabola, DirectParabola},
    {"Long",
     "Sqrt(Abs(Sin(x)*Cos(x)))+0.5*x^3-2*x^2+Exp(-x/4)*Ln(x^2+1)-ArcTan(x)/(1+x^2)"
     "+Abs(x-1)*(x+2)/(x^2+3)",
     "sqrt(abs(sin(x)*cos(x)))+0.5*x^3-2*x^2+exp(-x/4)*ln(x^2+1)-atan(x)/(1+x^2)"
     "+abs(x-1)*(x+2)/(x^2+3)",
     DirectLong, KernelLong},
};

// The plot's sample points over -10..10, as the plotter spreads them over its width.
const std::vector<long double>& Points() {
  static const std::vector<long double> points = [] {
    std::vector<long double> p(kPoints);
    for (int i = 0; i < kPoints; ++i) p[i] = -10 + 20.0L * i / (kPoints - 1);
    return p;
  }();
  return points;
}

// Seconds per evaluation, shown with an SI prefix ("25.1n" is 25.1 ns).
void SetPerEvaluation(benchmark::State& state) {
  state.counters["per_eval"] = benchmark::Counter(
      kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Formula* Compiled(const char* text) {
  Formula* formula = FormulaCreate(text);
  FormulaAddVariable(formula, "x", kCodeX);
  FormulaCompile(formula);
  if (TakeFormulaError() != 0) std::fprintf(stderr, "cannot compile %s\n", text);
  return formula;
}

void EngineEvaluate(benchmark::State& state, const BenchFormula& f) {
  Formula* formula = Compiled(f.text);
  state.counters["steps"] = FormulaStepCount(formula);
  const std::vector<long double>& points = Points();
  for (auto _ : state) {
    for (long double x : points) {
      FormulaSetVariable(formula, kCodeX, x);
      long double y = FormulaEvaluate(formula);
      benchmark::DoNotOptimize(y);
      benchmark::DoNotOptimize(TakeFormulaError());
    }
  }
  SetPerEvaluation(state);
  FormulaDestroy(formula);
}

void EngineCompile(benchmark::State& state, const BenchFormula& f) {
  Formula* formula = Compiled(f.text);
  for (auto _ : state) {
    FormulaSetText(formula, f.text);
    benchmark::DoNotOptimize(TakeFormulaError());
  }
  FormulaDestroy(formula);
}

void DirectRun(benchmark::State& state, long double (*direct)(long double)) {
  const std::vector<long double>& points = Points();
  for (auto _ : state) {
    for (long double x : points) {
      long double y = direct(x);
      benchmark::DoNotOptimize(y);
    }
  }
  SetPerEvaluation(state);
}

void DirectEvaluate(benchmark::State& state, const BenchFormula& f) { DirectRun(state, f.direct); }

void KernelsEvaluate(benchmark::State& state, const BenchFormula& f) {
  DirectRun(state, f.direct_kernels);
}

#ifdef WT_HAVE_MUPARSER
void MuparserEvaluate(benchmark::State& state, const BenchFormula& f) {
  mu::Parser parser;
  double x = 0;
  parser.DefineVar("x", &x);
  parser.SetExpr(f.muparser);
  parser.Eval();
  const std::vector<long double>& points = Points();
  for (auto _ : state) {
    for (long double point : points) {
      x = static_cast<double>(point);
      double y = parser.Eval();
      benchmark::DoNotOptimize(y);
    }
  }
  SetPerEvaluation(state);
}

void MuparserCompile(benchmark::State& state, const BenchFormula& f) {
  mu::Parser parser;
  double x = 0;
  parser.DefineVar("x", &x);
  for (auto _ : state) {
    parser.SetExpr(f.muparser);
    benchmark::DoNotOptimize(parser.Eval());  // muparser compiles on the first evaluation
  }
}
#endif

// The three implementations must agree before their times mean anything.
bool CheckAgreement() {
  bool agree = true;
  for (const BenchFormula& f : kFormulas) {
    Formula* formula = Compiled(f.text);
#ifdef WT_HAVE_MUPARSER
    mu::Parser parser;
    double mx = 0;
    parser.DefineVar("x", &mx);
    parser.SetExpr(f.muparser);
#endif
    for (long double x : Points()) {
      FormulaSetVariable(formula, kCodeX, x);
      long double engine = FormulaEvaluate(formula);
      bool error = TakeFormulaError() != 0;
      long double direct = f.direct(x);
      long double scale = std::fmax(1.0L, std::fabs(direct));
      if (error || std::fabs(engine - direct) > 1e-15L * scale) agree = false;
      if (std::fabs(f.direct_kernels(x) - direct) > 1e-15L * scale) agree = false;
#ifdef WT_HAVE_MUPARSER
      mx = static_cast<double>(x);
      if (std::fabs(parser.Eval() - direct) > 1e-9L * scale) agree = false;
#endif
      if (!agree) {
        std::fprintf(stderr, "%s disagrees at x = %Lg\n", f.name, x);
        FormulaDestroy(formula);
        return false;
      }
    }
    FormulaDestroy(formula);
  }
  return agree;
}

}  // namespace

// With --benchmark_repetitions=N the fastest repetition is reported too: on a shared machine
// other work only ever adds time, so the minimum is the steadiest figure.
double Fastest(const std::vector<double>& times) {
  return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

void RegisterEvaluation(const std::string& name, void (*run)(benchmark::State&,
                                                             const BenchFormula&),
                        const BenchFormula& f) {
  benchmark::RegisterBenchmark(name.c_str(), run, f)->ComputeStatistics("min", Fastest);
}

int main(int argc, char** argv) {
  if (!CheckAgreement()) return 1;
  for (const BenchFormula& f : kFormulas) {
    std::string name = f.name;
    RegisterEvaluation("Evaluate/" + name + "/engine", EngineEvaluate, f);
#ifdef WT_HAVE_MUPARSER
    RegisterEvaluation("Evaluate/" + name + "/muparser", MuparserEvaluate, f);
#endif
    RegisterEvaluation("Evaluate/" + name + "/handwritten", DirectEvaluate, f);
    RegisterEvaluation("Evaluate/" + name + "/handwritten_kernels", KernelsEvaluate, f);
  }
  for (const BenchFormula& f : kFormulas) {
    std::string name = f.name;
    benchmark::RegisterBenchmark(("Compile/" + name + "/engine").c_str(), EngineCompile, f);
#ifdef WT_HAVE_MUPARSER
    benchmark::RegisterBenchmark(("Compile/" + name + "/muparser").c_str(), MuparserCompile, f);
#endif
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
