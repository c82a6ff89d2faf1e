#pragma once
// ln x in the 80-bit extended format, inline for the engine's run loops: the x87 unit's own
// logarithm, ln2 log2 x, with log2(1 + y) on y = x - 1 next to 1, where log2 x would lose the
// low bits of x - 1. These are the instructions the C library's logl runs, so the values are
// the same; inline they need no call, nor the 80-bit store that passing the argument takes.

#include <cmath>

namespace extended_math {

// Up to this distance from 1 the unit's log2(1 + y) applies (it takes |y| < 1 - sqrt(1/2)); a
// double, as the C library has it, and so loaded fast.
constexpr double kLogNearOne = 0.29;

// ln 2 to the extended format's precision; the compiler loads it with the unit's own fldln2.
constexpr long double kLn2 = 0.693147180559945309417232121458176568L;

[[gnu::always_inline]] inline long double Log(long double x) {
  // Zero, negatives, infinity and NaN go to the C library (x - x is 0 for finite x only).
  if (!(x > 0) || x - x != 0) return std::log(x);
  long double near_one = x - 1;  // exact next to 1
  long double result = 0;
  // st(1) log2(st(0) [+ 1]), popping st(1): ln2 comes in st(1) and is used up.
  if (std::fabs(near_one) <= kLogNearOne) {
    asm("fyl2xp1" : "=t"(result) : "0"(near_one), "u"(kLn2) : "st(1)");
  } else {
    asm("fyl2x" : "=t"(result) : "0"(x), "u"(kLn2) : "st(1)");
  }
  return result;
}

}  // namespace extended_math
