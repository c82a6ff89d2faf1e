#pragma once
// The inline kernels behind extended_math.h, for callers that want them inside their own loops
// (an extended argument passed to a call goes through memory, which is slow on the x87 unit).
//
// sin x = sin(a + r) = S cos r + C sin r, where a = i pi/32 is the nearest multiple of pi/32,
// |r| <= pi/64, and S = sin a, C = cos a come from a table. Over so short an interval the
// polynomials for sin r and cos r are short, and the two run side by side. The table holds S to
// about 106 bits (two doubles, which load far faster than extended values), and C pre-split
// into halves so that the leading product C r can be formed exactly where its rounding would
// matter.

#include <cmath>
#include <cstdint>

#include "formula/extended_math_x87.h"

namespace extended_math {

// Below this the argument is reduced here: the multiple index k stays below 2^20, so k times
// each 44-bit part of pi/32 is exact. Beyond it (and for NaN) the C library.
constexpr long double kFastLimit = 65536;
// Below this sin x rounds to x and cos x to 1 (x^2/6 and x^2/2 are under half a unit).
constexpr long double kTinyLimit = 0x1p-32L;

// The kernels' constants, all doubles: the x87 unit loads those far faster than extended
// values. They are defined in a source file of their own so that the compiler cannot fold them
// into extended constants, which it would then load as such.
struct KernelConstants {
  // k only has to be a nearest multiple to within rounding, so 32/pi as a double will do.
  double thirty_two_over_pi;
  // pi/32 in three parts: 44 bits, 44 bits, then the next 53.
  double step1;
  double step2;
  double step3;
  // Adding it to a value below 2^62 rounds the value to a whole number.
  double rounding_shift;
  // Taylor coefficients: for |r| <= pi/64 (z = r^2 <= 2^-8.6) the first term left out is
  // below 2^-68 of the result. Every term but z/6 is below 2^-22 of the result, so its
  // coefficient needs no more than a double's 53 bits; -1/6 is a pair of doubles.
  double sin1;
  double sin1_rest;
  double sin2;
  double sin3;
  double sin4;
  double cos2;
  double cos3;
  double cos4;
  double cos5;
};

extern const KernelConstants kConstants;

// sin(i pi/32) as a pair of doubles (about 106 bits), and the upper pair member split again
// into two halves of at most 32 bits for exact products.
struct SineEntry {
  double value;
  double rest;
  double upper;
  double lower;
};

// Written by tools/kernelgen, which the kernel_tables_check test runs to recompute it.
inline constexpr SineEntry kSineTable[64] = {
    {0.0, 0.0, 0.0, 0.0},
    {0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60, 0x1.917a6bc200000p-4, 0x1.3685800000000p-37},
    {0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57, 0x1.8f8b83c600000p-3, 0x1.34c1600000000p-36},
    {0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56, 0x1.294062ee00000p-2, -0x1.4c1f400000000p-35},
    {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57, 0x1.87de2a6a00000p-2, 0x1.d52c600000000p-35},
    {0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58, 0x1.e2b5d38000000p-2, 0x1.bd8ec00000000p-36},
    {0x1.1c73b39ae68c8p-1, 0x1.b25dd267f6600p-55, 0x1.1c73b39a00000p-1, 0x1.cd19000000000p-34},
    {0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57, 0x1.44cf325000000p-1, 0x1.23bac00000000p-34},
    {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55, 0x1.6a09e66800000p-1, -0x1.8866000000000p-38},
    {0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55, 0x1.8bc806b200000p-1, -0x1.5d17e00000000p-34},
    {0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60, 0x1.a9b6629000000p-1, 0x1.d434600000000p-34},
    {0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56, 0x1.c38b2f1800000p-1, 0x1.7b62000000000p-38},
    {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56, 0x1.d906bcf400000p-1, -0x1.ae57400000000p-34},
    {0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55, 0x1.e9f4156c00000p-1, 0x1.8b76800000000p-35},
    {0x1.f6297cff75cb0p-1, 0x1.562172a361fd3p-56, 0x1.f6297d0000000p-1, -0x1.146a000000000p-34},
    {0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55, 0x1.fd88da3e00000p-1, -0x1.db5b400000000p-34},
    {0x1.0000000000000p+0, 0.0, 0x1.0000000000000p+0, 0.0},
    {0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55, 0x1.fd88da3e00000p-1, -0x1.db5b400000000p-34},
    {0x1.f6297cff75cb0p-1, 0x1.562172a361fd3p-56, 0x1.f6297d0000000p-1, -0x1.146a000000000p-34},
    {0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55, 0x1.e9f4156c00000p-1, 0x1.8b76800000000p-35},
    {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56, 0x1.d906bcf400000p-1, -0x1.ae57400000000p-34},
    {0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56, 0x1.c38b2f1800000p-1, 0x1.7b62000000000p-38},
    {0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60, 0x1.a9b6629000000p-1, 0x1.d434600000000p-34},
    {0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55, 0x1.8bc806b200000p-1, -0x1.5d17e00000000p-34},
    {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55, 0x1.6a09e66800000p-1, -0x1.8866000000000p-38},
    {0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57, 0x1.44cf325000000p-1, 0x1.23bac00000000p-34},
    {0x1.1c73b39ae68c8p-1, 0x1.b25dd267f6600p-55, 0x1.1c73b39a00000p-1, 0x1.cd19000000000p-34},
    {0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58, 0x1.e2b5d38000000p-2, 0x1.bd8ec00000000p-36},
    {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57, 0x1.87de2a6a00000p-2, 0x1.d52c600000000p-35},
    {0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56, 0x1.294062ee00000p-2, -0x1.4c1f400000000p-35},
    {0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57, 0x1.8f8b83c600000p-3, 0x1.34c1600000000p-36},
    {0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60, 0x1.917a6bc200000p-4, 0x1.3685800000000p-37},
    {0.0, 0.0, 0.0, 0.0},
    {-0x1.917a6bc29b42cp-4, 0x1.e2718d26ed688p-60, -0x1.917a6bc200000p-4, -0x1.3685800000000p-37},
    {-0x1.8f8b83c69a60bp-3, 0x1.26d19b9ff8d82p-57, -0x1.8f8b83c600000p-3, -0x1.34c1600000000p-36},
    {-0x1.294062ed59f06p-2, 0x1.5d28da2c4612dp-56, -0x1.294062ee00000p-2, 0x1.4c1f400000000p-35},
    {-0x1.87de2a6aea963p-2, 0x1.72cedd3d5a610p-57, -0x1.87de2a6a00000p-2, -0x1.d52c600000000p-35},
    {-0x1.e2b5d3806f63bp-2, -0x1.e0d891d3c6841p-58, -0x1.e2b5d38000000p-2, -0x1.bd8ec00000000p-36},
    {-0x1.1c73b39ae68c8p-1, -0x1.b25dd267f6600p-55, -0x1.1c73b39a00000p-1, -0x1.cd19000000000p-34},
    {-0x1.44cf325091dd6p-1, -0x1.8076a2cfdc6b3p-57, -0x1.44cf325000000p-1, -0x1.23bac00000000p-34},
    {-0x1.6a09e667f3bcdp-1, 0x1.bdd3413b26456p-55, -0x1.6a09e66800000p-1, 0x1.8866000000000p-38},
    {-0x1.8bc806b151741p-1, 0x1.2c5e12ed1336dp-55, -0x1.8bc806b200000p-1, 0x1.5d17e00000000p-34},
    {-0x1.a9b66290ea1a3p-1, -0x1.9f630e8b6dac8p-60, -0x1.a9b6629000000p-1, -0x1.d434600000000p-34},
    {-0x1.c38b2f180bdb1p-1, 0x1.6e0b1757c8d07p-56, -0x1.c38b2f1800000p-1, -0x1.7b62000000000p-38},
    {-0x1.d906bcf328d46p-1, -0x1.457e610231ac2p-56, -0x1.d906bcf400000p-1, 0x1.ae57400000000p-34},
    {-0x1.e9f4156c62ddap-1, -0x1.760b1e2e3f81ep-55, -0x1.e9f4156c00000p-1, -0x1.8b76800000000p-35},
    {-0x1.f6297cff75cb0p-1, -0x1.562172a361fd3p-56, -0x1.f6297d0000000p-1, 0x1.146a000000000p-34},
    {-0x1.fd88da3d12526p-1, 0x1.87df6378811c7p-55, -0x1.fd88da3e00000p-1, 0x1.db5b400000000p-34},
    {-0x1.0000000000000p+0, 0.0, -0x1.0000000000000p+0, 0.0},
    {-0x1.fd88da3d12526p-1, 0x1.87df6378811c7p-55, -0x1.fd88da3e00000p-1, 0x1.db5b400000000p-34},
    {-0x1.f6297cff75cb0p-1, -0x1.562172a361fd3p-56, -0x1.f6297d0000000p-1, 0x1.146a000000000p-34},
    {-0x1.e9f4156c62ddap-1, -0x1.760b1e2e3f81ep-55, -0x1.e9f4156c00000p-1, -0x1.8b76800000000p-35},
    {-0x1.d906bcf328d46p-1, -0x1.457e610231ac2p-56, -0x1.d906bcf400000p-1, 0x1.ae57400000000p-34},
    {-0x1.c38b2f180bdb1p-1, 0x1.6e0b1757c8d07p-56, -0x1.c38b2f1800000p-1, -0x1.7b62000000000p-38},
    {-0x1.a9b66290ea1a3p-1, -0x1.9f630e8b6dac8p-60, -0x1.a9b6629000000p-1, -0x1.d434600000000p-34},
    {-0x1.8bc806b151741p-1, 0x1.2c5e12ed1336dp-55, -0x1.8bc806b200000p-1, 0x1.5d17e00000000p-34},
    {-0x1.6a09e667f3bcdp-1, 0x1.bdd3413b26456p-55, -0x1.6a09e66800000p-1, 0x1.8866000000000p-38},
    {-0x1.44cf325091dd6p-1, -0x1.8076a2cfdc6b3p-57, -0x1.44cf325000000p-1, -0x1.23bac00000000p-34},
    {-0x1.1c73b39ae68c8p-1, -0x1.b25dd267f6600p-55, -0x1.1c73b39a00000p-1, -0x1.cd19000000000p-34},
    {-0x1.e2b5d3806f63bp-2, -0x1.e0d891d3c6841p-58, -0x1.e2b5d38000000p-2, -0x1.bd8ec00000000p-36},
    {-0x1.87de2a6aea963p-2, 0x1.72cedd3d5a610p-57, -0x1.87de2a6a00000p-2, -0x1.d52c600000000p-35},
    {-0x1.294062ed59f06p-2, 0x1.5d28da2c4612dp-56, -0x1.294062ee00000p-2, 0x1.4c1f400000000p-35},
    {-0x1.8f8b83c69a60bp-3, 0x1.26d19b9ff8d82p-57, -0x1.8f8b83c600000p-3, -0x1.34c1600000000p-36},
    {-0x1.917a6bc29b42cp-4, 0x1.e2718d26ed688p-60, -0x1.917a6bc200000p-4, -0x1.3685800000000p-37},
};

// The argument as k pi/32 + (hi + lo), |hi + lo| <= pi/64 (barely more), lo about a unit of hi,
// so the pair holds the remainder to about 117 bits; index is k mod 64. lo is kept as a double:
// its own last bits are far below the result's, and a double is stored and reloaded cheaply
// while the polynomials take the registers.
struct Reduced {
  long double hi;
  double lo;
  unsigned index;
};

[[gnu::always_inline]] inline Reduced Reduce(long double x) {
  const KernelConstants& c = kConstants;
  long double k = (x * c.thirty_two_over_pi + c.rounding_shift) - c.rounding_shift;
  // k is whole, so storing it as an integer is exact in any rounding mode; a C++ conversion
  // would switch the x87 rounding mode twice, and an extended store is slow.
  int32_t whole = 0;
  asm("fistl %0" : "=m"(whole) : "t"(k));
  // x - k * part1 is exact (k * part1 is, and both are close); k * part2 is exact too.
  long double a = x - k * c.step1;
  long double b = k * c.step2;
  long double hi = a - b;
  // The rounding error of a - b (Knuth's two-sum, right whichever of a and b is larger).
  long double a_part = hi + b;
  long double lo = ((a - a_part) + (-b - (hi - a_part))) - k * c.step3;
  Reduced result = {hi, static_cast<double>(lo), static_cast<unsigned>(whole) & 63};
  PhaseEnd();
  return result;
}

// sin r - r and cos r - 1 for r = hi + lo, z = hi^2; lo is added to the first, which is what
// multiplies C in the combination. Every term but z/6 and z/2 is below 2^-15 of the polynomial
// it belongs to, so those terms run in double precision on the SSE unit (their rounding lands
// far below the result's last place), beside the x87 work and off its one pipe; the rest of
// -1/6 joins them there.
struct Polynomials {
  long double sin_rest;  // hi^3 (-1/6 + ...) + lo
  long double cos_rest;  // -z/2 + z^2 (1/24 + ...)
};

[[gnu::always_inline]] inline Polynomials Evaluate(const Reduced& r) {
  const KernelConstants& k = kConstants;
  long double hi = r.hi;
  long double z = hi * hi;
  double zd = 0;
  StoreDouble(z, zd);
  const double z2d = zd * zd;
  const double sin_tail = k.sin1_rest + (k.sin2 * zd + z2d * (k.sin3 + k.sin4 * zd));
  const double cos_tail = z2d * ((k.cos2 + k.cos3 * zd) + z2d * (k.cos4 + k.cos5 * zd));
  long double s = PlusDouble(LoadDouble(sin_tail), k.sin1);
  long double cos_rest = DoubleMinus(cos_tail, 0.5L * z);
  // A copy of its own, so that the reduction's result need not be kept in memory whole.
  const double lo = r.lo;
  Polynomials result = {PlusDouble(hi * z * s, lo), cos_rest};
  PhaseEnd();
  return result;
}

// The rounding error of C hi, exactly (Dekker's product, with C's halves from the table). hi is
// above 2^-100 here, and its halves multiply from memory: the rare case takes only two
// registers more than the common one.
[[gnu::always_inline]] inline long double ProductError(const SineEntry& c, long double hi,
                                                       long double product) {
  const Halves h = Split(hi);
  long double error = TimesDouble(LoadDouble(h.upper), c.upper) - product;
  error += TimesDouble(LoadDouble(h.lower), c.upper);
  error += TimesDouble(LoadDouble(h.upper), c.lower);
  return error + TimesDouble(LoadDouble(h.lower), c.lower);
}

// Whether the entry pair needs the exact product: next to the smallest nonzero S (a step from
// a zero of the sine) C hi can be half the result, and its rounding would cost half a unit;
// elsewhere it costs an eighth at most.
[[gnu::always_inline]] inline bool NeedsProductError(unsigned index) {
  return ((index + 1) & 31) < 3;
}

// sin(a + r) = S + C hi + (C sin_rest + S cos_rest + S's and C's rests), with S = sin a from
// entry `index` and C = cos a from the entry a quarter turn on (for the cosine, the entries C
// and -S). The small terms are summed first, so that only hi and their sum are live while the
// leading sum is formed. Each table double multiplies from memory (both parts of C and of S
// times the polynomials separately): a part loaded ahead into a register would be hoisted and
// then spilled.
[[gnu::always_inline]] inline long double SmallTerms(long double hi, const Polynomials& p,
                                                     const SineEntry& s, const SineEntry& c) {
  long double rest = TimesDouble(p.sin_rest, c.value) + TimesDouble(p.sin_rest, c.rest);
  rest += TimesDouble(p.cos_rest, s.value) + TimesDouble(p.cos_rest, s.rest);
  return rest + PlusDouble(TimesDouble(hi, c.rest), s.rest);
}

[[gnu::always_inline]] inline long double LeadingSum(long double hi, long double rest,
                                                     const SineEntry& s, const SineEntry& c,
                                                     unsigned index) {
  long double product = TimesDouble(hi, c.value);
  if (NeedsProductError(index)) rest += ProductError(c, hi, product);
  // S + C hi, as sum + error (|S| >= 2 |C hi| unless S is 0).
  long double sum = PlusDouble(product, s.value);
  long double sum_error = DoubleMinus(s.value, sum) + product;
  return sum + (sum_error + rest);
}

[[gnu::always_inline]] inline long double Combine(long double hi, const Polynomials& p,
                                                  unsigned index) {
  const SineEntry& s = kSineTable[index & 63];
  const SineEntry& c = kSineTable[(index + 16) & 63];
  return LeadingSum(hi, SmallTerms(hi, p, s, c), s, c, index);
}

[[gnu::always_inline]] inline bool IsFast(long double x) {
  return std::fabs(x) < kFastLimit;  // false for NaN
}

[[gnu::always_inline]] inline long double Sin(long double x) {
  if (!IsFast(x)) return std::sin(x);
  if (std::fabs(x) < kTinyLimit) return x;
  Reduced r = Reduce(x);
  return Combine(r.hi, Evaluate(r), r.index);
}

[[gnu::always_inline]] inline long double Cos(long double x) {
  if (!IsFast(x)) return std::cos(x);
  if (std::fabs(x) < kTinyLimit) return 1;
  Reduced r = Reduce(x);
  return Combine(r.hi, Evaluate(r), r.index + 16);
}

}  // namespace extended_math
