#include "plotter/plot_numerics.h"

#include <cmath>

long double RootAccuracy = 1e-5L;
uint8_t RootMethod = kRootBisection;

namespace {

constexpr int kIntervals = 511;
constexpr int kSubintervals = 100;

// Signs are compared rather than products: the product of two tiny values underflows to 0,
// which would report a root where there is none.
int SignOf(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

using Refinement = long double (*)(RealFunction& f, long double xl, long double xr, long double fl,
                                   long double fr);

// Halves the bracket until it is no wider than RootAccuracy, its midpoint equals an end (the
// accuracy lies below the spacing of the numbers there) or the step limit is reached.
long double Bisect(RealFunction& f, long double xl, long double xr, long double fl, long double) {
  long double m = (xl + xr) / 2;
  for (int step = 0; step < kBisectionStepLimit && xr - xl > RootAccuracy; ++step) {
    m = (xl + xr) / 2;
    if (m == xl || m == xr) break;
    const long double fm = f.At(m);
    if (SignOf(fl) * SignOf(fm) >= 0) {
      if (fm == 0) break;
      xl = m;
      fl = fm;
    } else {
      xr = m;
    }
  }
  return m;
}

// False position: the chord's crossing replaces the end of the same sign, until two successive
// crossings differ by no more than RootAccuracy or the crossing is an exact zero.
long double FalsePosition(RealFunction& f, long double xl, long double xr, long double fl,
                          long double fr) {
  long double x = xl;
  long double previous = 0;
  for (int step = 0; step < kSecantStepLimit; ++step) {
    x = (xl * fr - xr * fl) / (fr - fl);
    // Rounding (or values too large to subtract) can put the crossing off the bracket.
    if (!(x >= xl && x <= xr)) x = (xl + xr) / 2;
    const long double fx = f.At(x);
    if (fx == 0) break;
    if (step > 0 && std::fabs(x - previous) <= RootAccuracy) break;
    previous = x;
    if (SignOf(fl) * SignOf(fx) < 0) {
      xr = x;
      fr = fx;
    } else {
      xl = x;
      fl = fx;
    }
  }
  return x;
}

RootList FindRoots(RealFunction& f, long double a, long double b, Refinement refine) {
  RootList list;
  const long double width = (b - a) / kSubintervals;
  for (int k = 0; k < kSubintervals; ++k) {
    const long double xl = a + k * width;
    const long double xr = xl + width;
    const long double fl = f.At(xl);
    const long double fr = f.At(xr);
    if (std::isnan(fl) || std::isnan(fr)) continue;
    const int product = SignOf(fl) * SignOf(fr);
    if (product > 0) continue;
    long double root;
    if (product == 0) {
      root = fl == 0 ? xl : xr;
    } else {
      root = refine(f, xl, xr, fl, fr);
    }
    list.roots[list.count++] = root;
  }
  return list;
}

}  // namespace

IntegralResult Integrate(RealFunction& f, long double a, long double b) {
  const long double lo = a < b ? a : b;
  const long double hi = a < b ? b : a;
  const long double h = (hi - lo) / kIntervals;
  long double sum = 0;
  long double absolute_sum = 0;
  long double x = lo;
  for (int i = 0; i <= kIntervals; ++i) {
    const long double v = f.At(x);
    sum += v;
    absolute_sum += std::fabs(v);
    x += h;
  }
  IntegralResult result;
  result.integral = h * sum - h * (f.At(lo) + f.At(hi)) / 2;
  result.area = h * absolute_sum - h * (std::fabs(f.At(lo)) + std::fabs(f.At(hi))) / 2;
  return result;
}

RootList FindRootsBisection(RealFunction& f, long double a, long double b) {
  return FindRoots(f, a, b, &Bisect);
}

RootList FindRootsSecant(RealFunction& f, long double a, long double b) {
  return FindRoots(f, a, b, &FalsePosition);
}
