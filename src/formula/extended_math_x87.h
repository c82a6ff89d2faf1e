#pragma once
// Building blocks for the extended-precision kernels on the x87 unit, whose eight registers
// are the kernels' real limit: a value that does not fit is spilled by the compiler as an
// 80-bit store and load, far slower than the arithmetic around it.

#include <cstdint>

namespace extended_math {

// x87 arithmetic with a double operand read straight from memory. The compiler would load a
// table double once into a register and keep it there between uses, and under the pressure of
// the kernels' other values spill it as an 80-bit value (a slow store and load); read from the
// table at each use it takes no register at all. Results are rounded exactly as the plain
// expressions would be.
[[gnu::always_inline]] inline long double TimesDouble(long double a, const double& d) {
  asm("fmull %1" : "+t"(a) : "m"(d));
  return a;
}
[[gnu::always_inline]] inline long double PlusDouble(long double a, const double& d) {
  asm("faddl %1" : "+t"(a) : "m"(d));
  return a;
}
// d - a.
[[gnu::always_inline]] inline long double DoubleMinus(const double& d, long double a) {
  asm("fsubrl %1" : "+t"(a) : "m"(d));
  return a;
}

// a - d.
[[gnu::always_inline]] inline long double MinusDouble(long double a, const double& d) {
  asm("fsubl %1" : "+t"(a) : "m"(d));
  return a;
}

// v rounded to the nearest whole number (ties to even, the unit's default mode), stored
// straight from the unit: a C++ conversion would switch the rounding mode twice.
[[gnu::always_inline]] inline int32_t RoundToInt32(long double v) {
  int32_t whole = 0;
  asm("fistl %0" : "=m"(whole) : "t"(v));
  return whole;
}

// d loaded afresh at each use: the compiler would otherwise load it once and keep the copy in a
// register, or spill it, between two uses.
[[gnu::always_inline]] inline long double LoadDouble(const double& d) {
  long double v;
  asm volatile("fldl %1" : "=t"(v) : "m"(d));
  return v;
}

// v rounded to a double, stored straight from the unit (v stays in its register, and a
// conversion by the compiler would pass it through the SSE registers on its way to memory).
[[gnu::always_inline]] inline void StoreDouble(long double v, double& d) {
  asm("fstl %0" : "=m"(d) : "t"(v));
}

// A whole number loaded afresh at each use, as LoadDouble.
[[gnu::always_inline]] inline long double LoadInt32(const int32_t& i) {
  long double v;
  asm volatile("fildl %1" : "=t"(v) : "m"(i));
  return v;
}

// x as upper + lower, each of at most 32 bits, so that products of the halves with other
// 32-bit halves are exact (Dekker's splitting). The halves are exact as doubles (for |x| above
// 2^-990, which the caller sees to), so they go to memory cheaply and multiply from there.
struct Halves {
  double upper;
  double lower;
};

[[gnu::always_inline]] inline Halves Split(long double x) {
  long double split = x * 4294967297.0L;  // 2^32 + 1
  long double upper = split - (split - x);
  return {static_cast<double>(upper), static_cast<double>(x - upper)};
}

// Keeps the instruction scheduler from moving work across this point (an empty volatile asm
// is a barrier to it, and costs nothing). Left to itself it starts the next phase before the
// last one has let go of its registers, and so needs more than the x87 unit's eight.
[[gnu::always_inline]] inline void PhaseEnd() { asm volatile(""); }

}  // namespace extended_math
