#pragma once
// arctan x in the 80-bit extended format, inline for the engine's run loops: the x87 unit's
// partial arctangent of x / 1. It is the instruction the C library's atanl runs, so the values
// are the same; inline it needs no call, nor the 80-bit store that passing the argument takes.

namespace extended_math {

[[gnu::always_inline]] inline long double ArcTan(long double x) {
  long double result = 0;
  // arctan(st(1) / st(0)), popping st(1): x comes in st(1) and 1 in st(0).
  asm("fpatan" : "=t"(result) : "0"(1.0L), "u"(x) : "st(1)");
  return result;
}

}  // namespace extended_math
