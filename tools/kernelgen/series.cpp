#include "kernelgen/series.h"

namespace {

// Terms below this contribute nothing to the 320 fraction bits.
bool Negligible(const WideFixed& term) {
  return (term.IsNegative() ? -term : term).ToDouble() < 0x1p-330;
}

// arctan(1/n) = sum (-1)^k / ((2k+1) n^(2k+1)).
WideFixed ArcTanOfInverse(uint32_t n) {
  WideFixed power = WideFixed::FromInteger(1) / n;
  WideFixed sum;
  for (uint32_t k = 0; !Negligible(power); ++k) {
    WideFixed term = power / (2 * k + 1);
    sum = (k % 2 == 0) ? sum + term : sum - term;
    power = power / (n * n);
  }
  return sum;
}

// The Taylor series sum x^n / n! over n = first, first + 2, ..., alternating in sign when
// `alternating`.
WideFixed TaylorSeries(const WideFixed& x, uint32_t first, uint32_t step, bool alternating) {
  WideFixed term = WideFixed::FromInteger(1);
  for (uint32_t n = 1; n <= first; ++n) term = term * x / n;
  WideFixed sum;
  const WideFixed factor = step == 2 ? x * x : x;
  for (uint32_t n = first, k = 0; !Negligible(term) || n == first; n += step, ++k) {
    sum = (alternating && k % 2 == 1) ? sum - term : sum + term;
    term = term * factor;
    for (uint32_t d = n + 1; d <= n + step; ++d) term = term / d;
  }
  return sum;
}

}  // namespace

WideFixed Pi() {
  // Machin's formula.
  return ArcTanOfInverse(5) * 16 - ArcTanOfInverse(239) * 4;
}

WideFixed Ln2() {
  // ln 2 = 2 artanh(1/3).
  return LogOfRatio(2, 1);
}

WideFixed Sine(const WideFixed& x) { return TaylorSeries(x, 1, 2, true); }

WideFixed Cosine(const WideFixed& x) { return TaylorSeries(x, 0, 2, true); }

WideFixed Exponential(const WideFixed& x) { return TaylorSeries(x, 0, 1, false); }

WideFixed LogOfRatio(uint32_t p, uint32_t q) {
  // ln(p/q) = 2 artanh(u), u = (p - q) / (p + q) = sum u^(2k+1) / (2k+1).
  const int64_t difference = static_cast<int64_t>(p) - static_cast<int64_t>(q);
  const uint32_t total = p + q;
  WideFixed power = WideFixed::FromInteger(difference) / total;
  const auto square = static_cast<uint32_t>(difference * difference);
  WideFixed sum;
  for (uint32_t k = 0; !Negligible(power); ++k) {
    sum = sum + power / (2 * k + 1);
    power = power * square / total / total;
  }
  return sum * 2;
}

WideFixed ArcTanOfSixtyFourths(int32_t i) {
  // Euler's series: arctan x = x/(1 + x^2) sum_n (2n)!! / (2n+1)!! y^n, y = x^2 / (1 + x^2),
  // which for x = i/64 takes only whole-number factors: y = i^2 / (4096 + i^2).
  const auto square = static_cast<uint32_t>(i * i);
  const uint32_t denominator = 4096 + square;
  WideFixed term = WideFixed::FromInteger(64 * static_cast<int64_t>(i)) / denominator;
  WideFixed sum;
  for (uint32_t n = 1; !Negligible(term); ++n) {
    sum = sum + term;
    term = term * (2 * n) * square / (2 * n + 1) / denominator;
  }
  return sum;
}
