#pragma once
// The built-in layers' functions and operators as inline routines, so that the layers' virtual
// operations and the fast runs of built-in formulas share one definition and the runs can inline
// them into their loops.

#include <cmath>
#include <cstdint>

#include "formula/extended_math_atan.h"
#include "formula/extended_math_exp.h"
#include "formula/extended_math_kernels.h"
#include "formula/extended_math_log.h"
#include "formula/extended_math_tan.h"
#include "formula/formula.h"
#include "formula/formula_builtin_codes.h"

namespace builtin {

constexpr long double kPi = 3.1415926535897932385L;

// Operands of Round, Odd, Mod and Div must lie in this range (error 3 otherwise).
constexpr long double kWholeLimit = 2147483647;
// Beyond this the trigonometric functions report error 13.
constexpr long double kTrigLimit = 18446744073709551616.0L;  // 2^64
// e^x stays inside the extended range (largest value about 1.19e4932) up to this exponent.
constexpr long double kExpLimit = 11356;

inline bool InWholeRange(long double x) { return x >= -kWholeLimit && x <= kWholeLimit; }

// x rounded to the nearest whole number, halves to the even neighbour. The fraction x - trunc(x) is
// exact, so the tie test is too.
inline long double RoundHalfEven(long double x) {
  long double whole = std::trunc(x);
  long double fraction = std::fabs(x - whole);
  long double away = whole + (x < 0 ? -1 : 1);
  if (fraction > 0.5L) return away;
  if (fraction < 0.5L) return whole;
  return std::fmod(whole, 2.0L) == 0 ? whole : away;
}

inline long double Truth(bool condition) { return condition ? 1 : 0; }

// Mod and Div: both operands rounded to whole numbers in the 32-bit range, then the division
// truncated toward zero.
inline long double WholeDivision(uint16_t code, long double a, long double b) {
  if (!InWholeRange(a) || !InWholeRange(b)) return FormulaReportError(3);
  auto left = static_cast<int32_t>(RoundHalfEven(a));
  auto right = static_cast<int32_t>(RoundHalfEven(b));
  if (right == 0) return FormulaReportError(10);
  return code == kMod ? left % right : left / right;
}

// a ^ b beyond the exponents 2, 3 and 4 (kept out of line: it calls the C library anyway).
long double GeneralPower(long double a, long double b);

inline long double Power(long double a, long double b) {
  if (b == 2) return a * a;
  if (b == 3) return a * a * a;
  if (b == 4) {
    long double square = a * a;
    return square * square;
  }
  return GeneralPower(a, b);
}

inline long double ToRadians(long double x) { return AngleInDegrees ? x * kPi / 180 : x; }
inline long double FromRadians(long double x) { return AngleInDegrees ? x * 180 / kPi : x; }
inline long double RightAngle() { return AngleInDegrees ? 90 : kPi / 2; }

inline bool TrigInRange(long double x) { return !(std::fabs(x) > kTrigLimit); }
inline bool ExpInRange(long double x) { return !(std::fabs(x) > kExpLimit); }

// Layer 1's functions; other codes are the base's error 14.
inline long double ArithmeticFunction(uint16_t code, long double x) {
  switch (code) {
    case kRound:
      return InWholeRange(x) ? RoundHalfEven(x) : FormulaReportError(3);
    case kAbs:
      return std::fabs(x);
    case kInt:
      return std::trunc(x);
    case kFrac:
      return x - std::trunc(x);
    case kOdd:
      if (!InWholeRange(x)) return FormulaReportError(3);
      return Truth(std::fmod(RoundHalfEven(x), 2.0L) != 0);
    case kSgn:
      return x > 0 ? 1 : (x < 0 ? -1 : 0);
    default:
      return FormulaReportError(14);
  }
}

// Layer 1's operators; other codes are the base's error 15. No range checks: beyond the extended
// range a result is +/-infinity (or NaN), without trap.
inline long double ArithmeticOperator(uint16_t code, long double a, long double b) {
  switch (code) {
    case kMinus:
      return a - b;
    case kPlus:
      return a + b;
    case kMod:
    case kDiv:
      return WholeDivision(code, a, b);
    case kDivide:
      return b == 0 ? FormulaReportError(10) : a / b;
    case kTimes:
      return a * b;
    case kPower:
      return Power(a, b);
    default:
      return FormulaReportError(15);
  }
}

// Layer 2's operators on top of layer 1's.
inline long double ComparisonOperator(uint16_t code, long double a, long double b) {
  switch (code) {
    case kLessEqual:
      return Truth(a <= b);
    case kGreaterEqual:
      return Truth(a >= b);
    case kLess:
      return Truth(a < b);
    case kGreater:
      return Truth(a > b);
    case kEqual:
      return Truth(a == b);
    case kOr:
      return Truth(a != 0 || b != 0);
    case kAnd:
      return Truth(a != 0 && b != 0);
    case kNotEqual:
      return Truth(a != b);
    default:
      return ArithmeticOperator(code, a, b);
  }
}

// Sec, CSC, Tan, CTg, Sin and Cos; the range is tested on the argument as given, degrees or not.
inline long double TrigFunction(uint16_t code, long double x) {
  if (!TrigInRange(x)) return FormulaReportError(13);
  long double radians = ToRadians(x);
  switch (code) {
    case kSin:
      return extended_math::Sin(radians);
    case kCos:
      return extended_math::Cos(radians);
    case kSec: {
      long double c = extended_math::Cos(radians);
      return c == 0 ? FormulaReportError(13) : 1 / c;
    }
    case kCsc: {
      long double s = extended_math::Sin(radians);
      return s == 0 ? FormulaReportError(13) : 1 / s;
    }
    default: {
      // Tan and CTg: the parts' quotient either way up. The denominator of the tangent is zero
      // where the cosine is, and its numerator where the sine is.
      const extended_math::TangentParts parts = extended_math::Tangent(radians);
      if (code == kTan) {
        return parts.denominator == 0 ? FormulaReportError(13)
                                      : parts.numerator / parts.denominator;
      }
      return parts.numerator == 0 ? FormulaReportError(13) : parts.denominator / parts.numerator;
    }
  }
}

// The other inverse and logarithmic functions, the hyperbolic and exponential ones, and every code
// below layer 3; out of line, as they are rarer or call the C library.
long double OtherScientificFunction(uint16_t code, long double x);

// Layer 3's functions on top of layer 1's.
inline long double ScientificFunction(uint16_t code, long double x) {
  switch (code) {
    case kSec:
    case kCsc:
    case kTan:
    case kCtg:
    case kSin:
    case kCos:
      return TrigFunction(code, x);
    case kSqrt:
      return x < 0 ? FormulaReportError(11) : std::sqrt(x);
    case kArcTan:
      return FromRadians(extended_math::ArcTan(x));
    case kLn:
      return x <= 0 ? FormulaReportError(13) : extended_math::Log(x);
    case kExp:
      return ExpInRange(x) ? extended_math::Exp(x) : FormulaReportError(13);
    case kRound:
    case kAbs:
    case kInt:
    case kFrac:
    case kOdd:
    case kSgn:
      return ArithmeticFunction(code, x);
    default:
      return OtherScientificFunction(code, x);
  }
}

// The calls of the run loop for formulas of the built-in layers, all inline.
struct InlineCalls {
  long double Function(uint16_t code, long double x) { return ScientificFunction(code, x); }
  long double Operator(uint16_t code, long double a, long double b) {
    return ComparisonOperator(code, a, b);
  }
};

}  // namespace builtin
