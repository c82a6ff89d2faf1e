/*
 * Builds the formulas that use the built-in names and does the rarer part of their arithmetic.
 * Each layer's RegisterNames first calls the layer below, then ties its own names to codes. The
 * evaluation methods pass such a code to the shared inline routines, which call back here for
 * general powers and the less common functions. FormulaCreate makes an object of the top layer and
 * hands it the text together with the inline run routine. Errors in the arithmetic go through
 * FormulaReportError, whose value becomes the result.
 */
#include "formula/formula_layers.h"

#include <cmath>
#include <cstdint>

#include "formula/extended_math_atan.h"
#include "formula/extended_math_log.h"
#include "formula/formula_builtins.h"
#include "formula/formula_fast_run.h"

using namespace builtin;

long double builtin::GeneralPower(long double a, long double b) {
  // Without this case a negative base would reach the sign rule at the end: (-4)^0.5 would give -2
  // instead of error 3.
  if (b == 0.5L) return a >= 0 ? std::sqrt(a) : FormulaReportError(3);
  if (a == 0) return 0;  // for every exponent, 0 and negative ones included
  long double t = extended_math::Log(std::fabs(a)) * b;
  // The limit holds both ways, so tiny results are refused too: 10^5000 has t of about 11513 and
  // 10^-5000 about -11513, and both report error 3.
  if (std::fabs(t) > kExpLimit) return FormulaReportError(3);
  if (b == 0) return 1;
  // |a|^b is e^t; powl gives it correctly rounded, where exp(t) would lose the last digits of
  // exact results (10^3 would come out as 999.99999999999999983).
  long double magnitude = std::pow(std::fabs(a), b);
  bool even_whole = std::fmod(b, 2.0L) == 0;
  // A negative base keeps its sign for every exponent that is not an even whole number, fractions
  // included: (-2)^5 is -32, (-2)^-2 is 0.25.
  return (a > 0 || even_whole) ? magnitude : -magnitude;
}

long double builtin::OtherScientificFunction(uint16_t code, long double x) {
  switch (code) {
    case kArcCos: {
      if (x < -1 || x > 1) return FormulaReportError(13);
      if (x == 0) return RightAngle();
      long double angle = extended_math::ArcTan(std::sqrt(1 - x * x) / x);
      // The arctangent is negative for x < 0, and half a turn brings it into the upper quadrant:
      // for x = -0.5 it is -1.0472, which becomes 2.0944 (120 degrees). The sum is in radians, so
      // it must precede FromRadians.
      if (x < 0) angle += kPi;
      return FromRadians(angle);
    }
    case kArcSin: {
      if (x < -1 || x > 1) return FormulaReportError(13);
      long double d = 1 - x * x;
      // At x = 1 or -1 the quotient below would divide by zero. RightAngle is already in the
      // chosen unit and needs no conversion.
      if (d == 0) return x > 0 ? RightAngle() : -RightAngle();
      return FromRadians(extended_math::ArcTan(x / std::sqrt(d)));
    }
    case kArcCtg:
      return RightAngle() - FromRadians(extended_math::ArcTan(x));
    case kSinH:
    case kCosH:
    case kTanH: {
      // Keeps both exponentials finite. TanH shares the limit, so it reports error 13 for large x
      // although its value would be near 1 or -1.
      if (!ExpInRange(x)) return FormulaReportError(13);
      long double up = std::exp(x);
      long double down = std::exp(-x);
      if (code == kSinH) return (up - down) / 2;
      if (code == kCosH) return (up + down) / 2;
      long double sum = up + down;
      return sum == 0 ? FormulaReportError(13) : (up - down) / sum;
    }
    case kLog:
      return x <= 0 ? FormulaReportError(13) : extended_math::Log(x) / std::log(10.0L);
    default:
      return ArithmeticFunction(code, x);
  }
}

void ArithmeticLayer::RegisterNames() {
  Formula::RegisterNames();
  FormulaAddFunction(this, "Abs", kAbs);
  FormulaAddFunction(this, "Int", kInt);
  FormulaAddFunction(this, "Frac", kFrac);
  FormulaAddFunction(this, "Odd", kOdd);
  FormulaAddFunction(this, "Sgn", kSgn);
  FormulaAddFunction(this, "Round", kRound);
  FormulaAddOperator(this, "-", kMinus, 20);
  FormulaAddOperator(this, "+", kPlus, 20);
  FormulaAddOperator(this, "Mod", kMod, 30);
  FormulaAddOperator(this, "Div", kDiv, 30);
  FormulaAddOperator(this, "/", kDivide, 40);
  FormulaAddOperator(this, "*", kTimes, 40);
  FormulaAddOperator(this, "^", kPower, 50);
}

long double ArithmeticLayer::EvalFunction(uint16_t code, long double x) {
  return ArithmeticFunction(code, x);
}

long double ArithmeticLayer::EvalOperator(uint16_t code, long double a, long double b) {
  return ArithmeticOperator(code, a, b);
}

void ComparisonLayer::RegisterNames() {
  ArithmeticLayer::RegisterNames();
  FormulaAddOperator(this, "<=", kLessEqual, 15);
  FormulaAddOperator(this, ">=", kGreaterEqual, 15);
  FormulaAddOperator(this, "<", kLess, 15);
  FormulaAddOperator(this, ">", kGreater, 15);
  FormulaAddOperator(this, "=", kEqual, 14);
  FormulaAddOperator(this, "Or", kOr, 5);
  FormulaAddOperator(this, "And", kAnd, 10);
  // All three spellings share one code and so evaluate alike.
  FormulaAddOperator(this, "<>", kNotEqual, 14);
  FormulaAddOperator(this, "#", kNotEqual, 14);
  FormulaAddOperator(this, "!=", kNotEqual, 14);
}

long double ComparisonLayer::EvalOperator(uint16_t code, long double a, long double b) {
  return ComparisonOperator(code, a, b);
}

void ScientificLayer::RegisterNames() {
  ComparisonLayer::RegisterNames();
  FormulaAddFunction(this, "Sec", kSec);
  FormulaAddFunction(this, "CSC", kCsc);
  FormulaAddFunction(this, "Sqrt", kSqrt);
  FormulaAddFunction(this, "Tan", kTan);
  FormulaAddFunction(this, "CTg", kCtg);
  FormulaAddFunction(this, "ArcCos", kArcCos);
  FormulaAddFunction(this, "ArcTan", kArcTan);
  FormulaAddFunction(this, "Sin", kSin);
  FormulaAddFunction(this, "Cos", kCos);
  FormulaAddFunction(this, "ArcSin", kArcSin);
  FormulaAddFunction(this, "ArcCTg", kArcCtg);
  FormulaAddFunction(this, "SinH", kSinH);
  FormulaAddFunction(this, "CosH", kCosH);
  FormulaAddFunction(this, "TanH", kTanH);
  FormulaAddFunction(this, "Exp", kExp);
  FormulaAddFunction(this, "Ln", kLn);
  FormulaAddFunction(this, "Log", kLog);
  FormulaAddConstant(this, "Pi", 0, kPi);
  FormulaAddConstant(this, "e", 1, std::exp(1.0L));
}

// The inline runs reach ScientificFunction without this method, so a change in results belongs
// there, or the two ways would disagree.
long double ScientificLayer::EvalFunction(uint16_t code, long double x) {
  return ScientificFunction(code, x);
}

Formula* FormulaCreate(std::string_view text) {
  static_assert(alignof(ScientificLayer) <= alignof(std::max_align_t));
  void* block = FormulaAllocate(sizeof(ScientificLayer));
  if (block == nullptr) {
    FormulaErrorCode = 2;
    return nullptr;
  }
  // Must come before the constructor, as clearing afterwards would wipe what it sets up.
  std::memset(block, 0, sizeof(ScientificLayer));  // the object starts zero-filled
  Formula* formula = new (block) ScientificLayer();
  FormulaSetUp(formula, text, &RunBuiltinProgram, true);
  return formula;
}
