#pragma once
// tan x as a quotient of two well-conditioned parts, inline for the engine's run loops: one
// argument reduction, one short series and one division, where the sine and cosine would take
// two combinations besides.
//
// x = k pi/32 + r with |r| <= pi/64 (the sine's reduction). Tan repeats every pi, so only
// j = k mod 32 matters. For a = j pi/32 within pi/4 of a multiple of pi, with T = tan a,
//   tan(a + r) = (T + t) / (1 - T t),          t = tan r;
// for a within pi/4 of an odd multiple of pi/2, with T = tan(a - pi/2),
//   tan(a + r) = -cot(a - pi/2 + r) = -(1 - T t) / (T + t).
// |T| <= 1 and |t| < 0.05, so 1 - T t lies in 0.95..1.05 and T + t never cancels (|T| is 0 or
// at least twice |t|): each part is formed to about half a unit, and the quotient is within two
// units of tan x (most often within one). The cotangent is the same parts the other way up.

#include <cmath>

#include "formula/extended_math_kernels.h"
#include "formula/extended_math_x87.h"

namespace extended_math {

struct TangentConstants {
  double one;
  // tan r = r + r^3 (t1 + t2 z + ... + t7 z^6), z = r^2 <= 2^-8.7: the first term left out is
  // below 2^-71 of the result. Every term but z/3 is below 2^-20 of it, so a double holds its
  // coefficient; 1/3 is a pair of doubles.
  double t1;
  double t1_rest;
  double t2;
  double t3;
  double t4;
  double t5;
  double t6;
  double t7;
};

inline constexpr TangentConstants kTangentConstants = {
    .one = 1,
    .t1 = 0x1.5555555555555p-2,
    .t1_rest = 0x1.5555555555555p-56,
    .t2 = 2.0 / 15,
    .t3 = 17.0 / 315,
    .t4 = 62.0 / 2835,
    .t5 = 1382.0 / 155925,
    .t6 = 21844.0 / 6081075,
    .t7 = 929569.0 / 638512875,
};

// T = value + rest to about 106 bits; `cotangent` marks the entries next to an odd multiple
// of pi/2, where T is the tangent of a - pi/2. The table repeats nine values with their signs;
// it is written out whole so that the kernel takes its entry with one index and no branch.
struct TangentEntry {
  double value;
  double rest;
  bool cotangent;
};

// Written by tools/kernelgen, which the kernel_tables_check test runs to recompute it.
inline constexpr TangentEntry kTangentTable[32] = {
    {0.0, 0.0, false},                                        // tan 0
    {0x1.936bb8c5b2da2p-4, 0x1.87d054f689d7ap-58, false},     // tan(pi/32)
    {0x1.975f5e0553158p-3, 0x1.ef5d367441946p-61, false},     // tan(2 pi/32)
    {0x1.36a08355c63dcp-2, -0x1.d704d1bfdb6e8p-57, false},    // tan(3 pi/32)
    {0x1.a827999fcef32p-2, 0x1.08b2fb1366ea9p-56, false},     // tan(4 pi/32)
    {0x1.11ab7190834ecp-1, -0x1.e564bcd1e635dp-55, false},    // tan(5 pi/32)
    {0x1.561b82ab7f990p-1, 0x1.7a8c52172b675p-55, false},     // tan(6 pi/32)
    {0x1.a43002ae42850p-1, -0x1.a6db80fe796fep-56, false},    // tan(7 pi/32)
    {0x1.0000000000000p+0, 0.0, false},                       // tan(8 pi/32) = 1
    {-0x1.a43002ae42850p-1, 0x1.a6db80fe796fep-56, true},     // tan(-7 pi/32)
    {-0x1.561b82ab7f990p-1, -0x1.7a8c52172b675p-55, true},    // tan(-6 pi/32)
    {-0x1.11ab7190834ecp-1, 0x1.e564bcd1e635dp-55, true},     // tan(-5 pi/32)
    {-0x1.a827999fcef32p-2, -0x1.08b2fb1366ea9p-56, true},    // tan(-4 pi/32)
    {-0x1.36a08355c63dcp-2, 0x1.d704d1bfdb6e8p-57, true},     // tan(-3 pi/32)
    {-0x1.975f5e0553158p-3, -0x1.ef5d367441946p-61, true},    // tan(-2 pi/32)
    {-0x1.936bb8c5b2da2p-4, -0x1.87d054f689d7ap-58, true},    // tan(-pi/32)
    {0.0, 0.0, true},                                         // tan 0
    {0x1.936bb8c5b2da2p-4, 0x1.87d054f689d7ap-58, true},      // tan(pi/32)
    {0x1.975f5e0553158p-3, 0x1.ef5d367441946p-61, true},      // tan(2 pi/32)
    {0x1.36a08355c63dcp-2, -0x1.d704d1bfdb6e8p-57, true},     // tan(3 pi/32)
    {0x1.a827999fcef32p-2, 0x1.08b2fb1366ea9p-56, true},      // tan(4 pi/32)
    {0x1.11ab7190834ecp-1, -0x1.e564bcd1e635dp-55, true},     // tan(5 pi/32)
    {0x1.561b82ab7f990p-1, 0x1.7a8c52172b675p-55, true},      // tan(6 pi/32)
    {0x1.a43002ae42850p-1, -0x1.a6db80fe796fep-56, true},     // tan(7 pi/32)
    {-0x1.0000000000000p+0, 0.0, false},                      // tan(-8 pi/32) = -1
    {-0x1.a43002ae42850p-1, 0x1.a6db80fe796fep-56, false},    // tan(-7 pi/32)
    {-0x1.561b82ab7f990p-1, -0x1.7a8c52172b675p-55, false},   // tan(-6 pi/32)
    {-0x1.11ab7190834ecp-1, 0x1.e564bcd1e635dp-55, false},    // tan(-5 pi/32)
    {-0x1.a827999fcef32p-2, -0x1.08b2fb1366ea9p-56, false},   // tan(-4 pi/32)
    {-0x1.36a08355c63dcp-2, 0x1.d704d1bfdb6e8p-57, false},    // tan(-3 pi/32)
    {-0x1.975f5e0553158p-3, -0x1.ef5d367441946p-61, false},   // tan(-2 pi/32)
    {-0x1.936bb8c5b2da2p-4, -0x1.87d054f689d7ap-58, false},   // tan(-pi/32)
};

// tan x = numerator / denominator and cot x = denominator / numerator. Away from 0 neither
// part is ever exactly zero (no extended value is a multiple of pi/2); at 0 the numerator is.
struct TangentParts {
  long double numerator;
  long double denominator;
};

[[gnu::always_inline]] inline TangentParts Tangent(long double x) {
  if (!IsFast(x)) return {std::sin(x), std::cos(x)};
  if (std::fabs(x) < kTinyLimit) return {x, 1};  // x^3/3 is under half a unit of x
  const Reduced r = Reduce(x);
  const TangentConstants& c = kTangentConstants;
  // t - hi = hi^3 (t1 + ...) + lo. Every term but z/3 is below 2^-10 of the series, so those
  // run in double precision on the SSE unit, beside the x87 work; the rest of 1/3 joins them.
  const long double hi = r.hi;
  long double z = hi * hi;
  double zd = 0;
  StoreDouble(z, zd);
  const double z2d = zd * zd;
  const double tail = c.t1_rest + zd * ((c.t2 + c.t3 * zd) + z2d * ((c.t4 + c.t5 * zd) +
                                                                     z2d * (c.t6 + c.t7 * zd)));
  const double lo = r.lo;
  long double t_rest = PlusDouble(hi * z * PlusDouble(LoadDouble(tail), c.t1), lo);
  PhaseEnd();
  const TangentEntry& e = kTangentTable[r.index & 31];
  // T + t: T + hi as sum + error (exact, since |T| >= |hi| or T = 0), then the small terms.
  long double sum = PlusDouble(hi, e.value);
  long double sum_error = DoubleMinus(e.value, sum) + hi;
  long double numerator = sum + (sum_error + PlusDouble(t_rest, e.rest));
  // 1 - T t, the small product summed first so that the subtraction from 1 rounds once.
  long double product = TimesDouble(hi, e.value) +
                        (TimesDouble(t_rest, e.value) + TimesDouble(hi, e.rest));
  long double denominator = DoubleMinus(c.one, product);
  if (e.cotangent) return {-denominator, numerator};
  return {numerator, denominator};
}

}  // namespace extended_math
