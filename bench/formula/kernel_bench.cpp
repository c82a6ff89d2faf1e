// The extended-precision kernels against the C library's long double functions, each over the
// same 1024 arguments in the ranges plots meet. The kernels run inline in the loop and store
// each result, as the engine's runs do; per_call is the time of one evaluation.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "formula/extended_math_atan.h"
#include "formula/extended_math_exp.h"
#include "formula/extended_math_kernels.h"
#include "formula/extended_math_log.h"
#include "formula/extended_math_tan.h"

namespace {

constexpr int kArguments = 1024;

// Arguments spread over low..high by a fixed recurrence (no randomness needed).
std::vector<long double> Arguments(long double low, long double high) {
  // Fraction stays below 1, so the values start at low and stay within the range. For -10..10, i =
  // 0 gives -10, i = 1 gives 0.618 and so 2.36, i = 2 gives 1.236 mod 1 = 0.236 and so -5.28.
  // Neighbouring arguments lie far apart instead of rising in order.
  std::vector<long double> arguments(kArguments);
  for (int i = 0; i < kArguments; ++i) {
    long double fraction = std::fmod(i * 0.6180339887498948482L, 1.0L);
    arguments[i] = low + (high - low) * fraction;
  }
  return arguments;
}

// Function is a template parameter, so each lambda brings its own type and its body can be inlined
// into the loop. A plain function pointer would hide it behind a call.
template <typename Function>
void Run(benchmark::State& state, const std::vector<long double>& arguments, Function function) {
  // Allocated before the timed loop, so a pass only computes and stores.
  std::vector<long double> results(arguments.size());
  for (auto _ : state) {
    for (size_t i = 0; i < arguments.size(); ++i) results[i] = function(arguments[i]);
    benchmark::ClobberMemory();
  }
  // The rate is calls divided by the measured time, and kInvert turns it into seconds per call:
  // 1000 passes in 10.24 ms are 1,024,000 calls, or 10 ns each.
  state.counters["per_call"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kArguments,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Built on the first call and then shared. Run receives the finished vector, so building it is not
// timed.
const std::vector<long double>& PlotRange() {
  static const std::vector<long double> arguments = Arguments(-10, 10);
  return arguments;
}

// The range starts above zero because the logarithm needs a positive argument.
const std::vector<long double>& Positive() {
  static const std::vector<long double> arguments = Arguments(0.01L, 101);
  return arguments;
}

void Sin(benchmark::State& state) {
  Run(state, PlotRange(), [](long double x) { return extended_math::Sin(x); });
}
void SinLibrary(benchmark::State& state) {
  Run(state, PlotRange(), [](long double x) { return std::sin(x); });
}
// Tangent leaves its quotient in two parts. The division belongs to the timed work, since std::tan
// returns a finished quotient.
void Tan(benchmark::State& state) {
  Run(state, PlotRange(), [](long double x) {
    const extended_math::TangentParts parts = extended_math::Tangent(x);
    return parts.numerator / parts.denominator;
  });
}
void TanLibrary(benchmark::State& state) {
  Run(state, PlotRange(), [](long double x) { return std::tan(x); });
}
void Ln(benchmark::State& state) {
  Run(state, Positive(), [](long double x) { return extended_math::Log(x); });
}
void LnLibrary(benchmark::State& state) {
  Run(state, Positive(), [](long double x) { return std::log(x); });
}
void ArcTan(benchmark::State& state) {
  Run(state, PlotRange(), [](long double x) { return extended_math::ArcTan(x); });
}
void ArcTanLibrary(benchmark::State& state) {
  Run(state, PlotRange(), [](long double x) { return std::atan(x); });
}
void Exp(benchmark::State& state) {
  Run(state, PlotRange(), [](long double x) { return extended_math::Exp(x); });
}
void ExpLibrary(benchmark::State& state) {
  Run(state, PlotRange(), [](long double x) { return std::exp(x); });
}

BENCHMARK(Sin);
BENCHMARK(SinLibrary);
BENCHMARK(Tan);
BENCHMARK(TanLibrary);
BENCHMARK(Ln);
BENCHMARK(LnLibrary);
BENCHMARK(ArcTan);
BENCHMARK(ArcTanLibrary);
BENCHMARK(Exp);
BENCHMARK(ExpLibrary);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
