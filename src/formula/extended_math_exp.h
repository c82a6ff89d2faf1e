#pragma once
// e^x in the 80-bit extended format, inline for the engine's run loops, within one unit in the
// last place of the C library's expl; inline it needs no call, nor the 80-bit store that passing
// the argument takes.
//
// x = (32 m + j) ln2/32 + r with |r| <= ln2/64 (barely more), so e^x = 2^m 2^(j/32) e^r. The
// table holds T = 2^(j/32) to about 106 bits as two doubles; e^r - 1 is a short series. The
// leading sum T + T r is formed with its rounding error; the rounding of the product T r costs
// at most a hundredth of a unit, so it is left. Magnitudes beyond 11355 (results next to the
// overflow limit or subnormal) and NaN go to the C library.

#include <bit>
#include <cmath>
#include <cstdint>

#include "formula/extended_math_x87.h"

namespace extended_math {

constexpr long double kExpFastLimit = 11355;

struct ExpConstants {
  // k = 32 m + j only has to be a nearest whole number to within rounding.
  double thirty_two_over_ln2;
  // ln2/32 in three parts: 44 bits (k < 2^20 times it is exact), 44 bits, then the next 53.
  double step1;
  double step2;
  double step3;
  // Adding it to a value below 2^62 rounds the value to a whole number.
  double rounding_shift;
  // e^r - 1 - r - r^2/2 = r^3 (e3 + e4 r + ... + e9 r^6): for |r| <= 2^-6.4 the first term
  // left out, r^10/10!, is below 2^-85 of the result, and every term is below 2^-19 of it, so
  // doubles will do.
  double half;
  double e3;
  double e4;
  double e5;
  double e6;
  double e7;
  double e8;
  double e9;
};

inline constexpr ExpConstants kExpConstants = {
    .thirty_two_over_ln2 = 0x1.71547652b82fep+5,
    .step1 = 0x1.62e42fefa3800p-6,
    .step2 = 0x1.ef35793c76600p-50,
    .step3 = 0x1.3007e5ed5e81ep-94,
    .rounding_shift = 0x1.8p63,
    .half = 0.5,
    .e3 = 1.0 / 6,
    .e4 = 1.0 / 24,
    .e5 = 1.0 / 120,
    .e6 = 1.0 / 720,
    .e7 = 1.0 / 5040,
    .e8 = 1.0 / 40320,
    .e9 = 1.0 / 362880,
};

// 2^(j/32) as value + rest.
struct PowerEntry {
  double value;
  double rest;
};

// Written by tools/kernelgen, which the kernel_tables_check test runs to recompute it.
inline constexpr PowerEntry kPowerTable[32] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54},
};

[[gnu::always_inline]] inline long double Exp(long double x) {
  if (!(std::fabs(x) <= kExpFastLimit)) return std::exp(x);
  const ExpConstants& c = kExpConstants;
  long double k = MinusDouble(PlusDouble(TimesDouble(x, c.thirty_two_over_ln2), c.rounding_shift),
                              c.rounding_shift);
  const int32_t whole = RoundToInt32(k);  // k is whole, so this is exact
  // r = hi + lo to about 117 bits, as in the sine's reduction; lo is kept as a double.
  long double a = x - TimesDouble(k, c.step1);
  long double b = TimesDouble(k, c.step2);
  long double hi = a - b;
  long double a_part = hi + b;
  double lo = 0;
  StoreDouble(((a - a_part) + (-b - (hi - a_part))) - TimesDouble(k, c.step3), lo);
  PhaseEnd();
  // e^r - 1 - hi = lo + hi^2/2 + hi^3 (e3 + e4 hi + ...). The cubic and higher terms are below
  // 2^-22 of the result, so they run in double precision on the SSE unit (their rounding lands
  // far below the result's last place), beside the x87 work and off its one pipe.
  double hd = 0;
  StoreDouble(hi, hd);
  const double zd = hd * hd;
  const double z2d = zd * zd;
  const double tail =
      ((c.e3 + c.e4 * hd) + zd * (c.e5 + c.e6 * hd)) + z2d * ((c.e7 + c.e8 * hd) + zd * c.e9);
  const double cubic = hd * zd * tail;
  long double series = PlusDouble(PlusDouble(TimesDouble(hi * hi, c.half), cubic), lo);
  PhaseEnd();
  const PowerEntry& t = kPowerTable[static_cast<uint32_t>(whole) & 31];
  // T + T hi as sum + error; the small terms T series + T's rest (1 + hi) first.
  long double rest = TimesDouble(series, t.value) + TimesDouble(series, t.rest);
  rest += PlusDouble(TimesDouble(hi, t.rest), t.rest);
  long double product = TimesDouble(hi, t.value);
  long double sum = PlusDouble(product, t.value);
  long double sum_error = DoubleMinus(t.value, sum) + product;
  long double result = sum + (sum_error + rest);
  const int32_t m = whole >> 5;  // floor(whole / 32): the shift is arithmetic
  if (m > -1000 && m < 1000) {
    // 2^m as a double, built from its bits, multiplies exactly.
    const double scale = std::bit_cast<double>(static_cast<uint64_t>(m + 1023) << 52);
    return TimesDouble(result, scale);
  }
  return std::ldexp(result, m);
}

}  // namespace extended_math
