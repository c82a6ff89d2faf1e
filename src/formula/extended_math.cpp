#include "formula/extended_math.h"

#include <cmath>

namespace {

// Below this the argument is reduced here; the reduction error stays far below one unit in
// the last place of the result even next to a multiple of pi/2.
constexpr long double kFastLimit = 65536;
// Below this sin x rounds to x and cos x to 1 (x^2/6 and x^2/2 are under half a unit).
constexpr long double kTinyLimit = 0x1p-32L;

constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
// pi/2 in three parts: the first two have 48 bits, so k times them is exact for every
// quadrant number k below 2^16; the third carries the next 64 bits.
constexpr long double kHalfPi1 = 0xc90fdaa22168p-47L;
constexpr long double kHalfPi2 = 0xc234c4c6628bp-95L;
constexpr long double kHalfPi3 = 0x80dc1cd129024e09p-159L;
// Adding and subtracting it rounds a value below 2^62 to a whole number.
constexpr long double kRoundingShift = 0x1.8p63L;
// Splits a 64-bit mantissa into two halves whose products are exact (Dekker).
constexpr long double kSplitter = 0x1p32L + 1;

// Taylor coefficients: sin r = r + r z (S0 + S1 z + ...), cos r = 1 - z/2 + z^2 (C0 + C1 z
// + ...) with z = r^2. For |r| <= pi/4 the first term left out is below 2^-72 of the result.
constexpr long double kSin[] = {
    -1.0L / 6,          1.0L / 120,           -1.0L / 5040,          1.0L / 362880,
    -1.0L / 39916800,   1.0L / 6227020800,    -1.0L / 1307674368000, 1.0L / 355687428096000,
    -1.0L / 121645100408832000,
};
constexpr long double kCos[] = {
    1.0L / 24,          -1.0L / 720,             1.0L / 40320,          -1.0L / 3628800,
    1.0L / 479001600,   -1.0L / 87178291200,     1.0L / 20922789888000,
    -1.0L / 6402373705728000, 1.0L / 2432902008176640000,
};

template <int N>
long double Polynomial(const long double (&c)[N], long double z) {
  long double sum = c[N - 1];
  for (int i = N - 2; i >= 0; --i) sum = sum * z + c[i];
  return sum;
}

// The argument as quadrant * pi/2 + (hi + lo), |hi + lo| <= pi/4, with lo below half a unit
// of hi, so the pair holds the remainder to about 128 bits.
struct Reduced {
  long double hi;
  long double lo;
  unsigned quadrant;
};

// k mod 4 for a whole k, found without converting k to an integer: that conversion switches
// the x87 rounding mode twice, which costs more than the rest of the sine.
[[gnu::always_inline]] inline unsigned Quadrant(long double k) {
  long double fours = (k * 0.25L + kRoundingShift) - kRoundingShift;
  long double m = k - 4 * fours;  // exact, one of -2 .. 2
  if (m == 0) return 0;
  if (m == 1) return 1;
  if (m == -1) return 3;
  return 2;
}

[[gnu::always_inline]] inline Reduced Reduce(long double x) {
  long double k = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
  // x - k * part1 is exact (k * part1 is, and both are close); k * part2 is exact too.
  long double a = x - k * kHalfPi1;
  long double b = k * kHalfPi2;
  long double hi = a - b;
  // The rounding error of a - b (Knuth's two-sum, right whichever of a and b is larger).
  long double a_part = hi + b;
  long double lo = ((a - a_part) + (-b - (hi - a_part))) - k * kHalfPi3;
  long double sum = hi + lo;
  lo -= sum - hi;
  return {sum, lo, Quadrant(k)};
}

// sin(hi + lo) = sin hi + lo cos hi, with cos hi = 1 - z/2 to the precision lo needs.
// Inlined: an extended argument passed to a call goes through memory, which stalls.
[[gnu::always_inline]] inline long double SinOfReduced(long double hi, long double lo,
                                                      long double z) {
  long double tail = hi * z * Polynomial(kSin, z) + (lo - 0.5L * z * lo);
  return hi + tail;
}

// cos(hi + lo) = cos hi - lo sin hi. 1 - hi^2/2 is formed exactly, since its rounding would
// otherwise cost a quarter of a unit near pi/4.
[[gnu::always_inline]] inline long double CosOfReduced(long double hi, long double lo,
                                                      long double z) {
  long double split = hi * kSplitter;
  long double high_half = split - (split - hi);
  long double low_half = hi - high_half;
  long double z_error = ((high_half * high_half - z) + 2 * high_half * low_half) +
                        low_half * low_half;  // hi^2 = z + z_error exactly
  long double half = 0.5L * z;
  long double w = 1 - half;
  long double tail = ((1 - w) - half) +
                     (z * z * Polynomial(kCos, z) - (0.5L * z_error + hi * lo));
  return w + tail;
}

bool IsFast(long double x) { return std::fabs(x) < kFastLimit; }  // false for NaN

}  // namespace

long double ExtendedSin(long double x) {
  if (!IsFast(x)) return std::sin(x);
  if (std::fabs(x) < kTinyLimit) return x;
  Reduced r = Reduce(x);
  long double z = r.hi * r.hi;
  long double value = (r.quadrant & 1) == 0 ? SinOfReduced(r.hi, r.lo, z)
                                            : CosOfReduced(r.hi, r.lo, z);
  return (r.quadrant & 2) == 0 ? value : -value;
}

long double ExtendedCos(long double x) {
  if (!IsFast(x)) return std::cos(x);
  if (std::fabs(x) < kTinyLimit) return 1;
  Reduced r = Reduce(x);
  long double z = r.hi * r.hi;
  long double value = (r.quadrant & 1) == 0 ? CosOfReduced(r.hi, r.lo, z)
                                            : SinOfReduced(r.hi, r.lo, z);
  return ((r.quadrant + 1) & 2) == 0 ? value : -value;
}

void ExtendedSinCos(long double x, long double* sine, long double* cosine) {
  if (!IsFast(x)) {
    sincosl(x, sine, cosine);
    return;
  }
  if (std::fabs(x) < kTinyLimit) {
    *sine = x;
    *cosine = 1;
    return;
  }
  Reduced r = Reduce(x);
  long double z = r.hi * r.hi;
  long double s = SinOfReduced(r.hi, r.lo, z);
  long double c = CosOfReduced(r.hi, r.lo, z);
  switch (r.quadrant) {
    case 0:
      *sine = s;
      *cosine = c;
      break;
    case 1:
      *sine = c;
      *cosine = -s;
      break;
    case 2:
      *sine = -s;
      *cosine = -c;
      break;
    default:
      *sine = -c;
      *cosine = s;
      break;
  }
}
