#include "formula/formula_layers.h"

#include <cmath>
#include <cstdint>

#include "formula/extended_math.h"

namespace {

constexpr long double kPi = 3.1415926535897932385L;

// Operands of Round, Odd, Mod and Div must lie in this range (error 3 otherwise).
constexpr long double kWholeLimit = 2147483647;
// Beyond this the trigonometric functions report error 13.
constexpr long double kTrigLimit = 18446744073709551616.0L;  // 2^64
// e^x stays inside the extended range (largest value about 1.19e4932) up to this exponent.
constexpr long double kExpLimit = 11356;

// Function codes.
enum : uint16_t {
  kSec = 0,
  kCsc = 1,
  kSqrt = 2,
  kTan = 3,
  kCtg = 4,
  kArcCos = 5,
  kArcTan = 6,
  kSin = 7,
  kCos = 8,
  kArcSin = 9,
  kArcCtg = 10,
  kSinH = 11,
  kCosH = 12,
  kTanH = 13,
  kExp = 14,
  kLn = 15,
  kLog = 16,
  kRound = 17,
  kAbs = 18,
  kInt = 19,
  kFrac = 20,
  kOdd = 21,
  kSgn = 22,
};

// Operator codes.
enum : uint16_t {
  kMinus = 0,
  kPlus = 1,
  kMod = 2,
  kDiv = 3,
  kDivide = 4,
  kTimes = 5,
  kPower = 6,
  kLessEqual = 7,
  kGreaterEqual = 8,
  kLess = 9,
  kGreater = 10,
  kEqual = 11,
  kOr = 12,
  kAnd = 13,
  kNotEqual = 14,
};

bool InWholeRange(long double x) { return x >= -kWholeLimit && x <= kWholeLimit; }

// x rounded to the nearest whole number, halves to the even neighbour. The fraction
// x - trunc(x) is exact, so the tie test is too.
long double RoundHalfEven(long double x) {
  long double whole = std::trunc(x);
  long double fraction = std::fabs(x - whole);
  long double away = whole + (x < 0 ? -1 : 1);
  if (fraction > 0.5L) return away;
  if (fraction < 0.5L) return whole;
  return std::fmod(whole, 2.0L) == 0 ? whole : away;
}

long double Truth(bool condition) { return condition ? 1 : 0; }

// Mod and Div: both operands rounded to whole numbers in the 32-bit range, then the division
// truncated toward zero.
long double WholeDivision(uint16_t code, long double a, long double b) {
  if (!InWholeRange(a) || !InWholeRange(b)) return FormulaReportError(3);
  auto left = static_cast<int32_t>(RoundHalfEven(a));
  auto right = static_cast<int32_t>(RoundHalfEven(b));
  if (right == 0) return FormulaReportError(10);
  return code == kMod ? left % right : left / right;
}

long double Power(long double a, long double b) {
  if (b == 2) return a * a;
  if (b == 3) return a * a * a;
  if (b == 4) {
    long double square = a * a;
    return square * square;
  }
  if (b == 0.5L) return a >= 0 ? std::sqrt(a) : FormulaReportError(3);
  if (a == 0) return 0;  // for every exponent, 0 and negative ones included
  long double t = std::log(std::fabs(a)) * b;
  if (std::fabs(t) > kExpLimit) return FormulaReportError(3);
  if (b == 0) return 1;
  // |a|^b is e^t; powl gives it correctly rounded, where exp(t) would lose the last digits of
  // exact results (10^3 would come out as 999.99999999999999983).
  long double magnitude = std::pow(std::fabs(a), b);
  bool even_whole = std::fmod(b, 2.0L) == 0;
  return (a > 0 || even_whole) ? magnitude : -magnitude;
}

long double ToRadians(long double x) { return AngleInDegrees ? x * kPi / 180 : x; }
long double FromRadians(long double x) { return AngleInDegrees ? x * 180 / kPi : x; }
long double RightAngle() { return AngleInDegrees ? 90 : kPi / 2; }

bool TrigInRange(long double x) { return !(std::fabs(x) > kTrigLimit); }
bool ExpInRange(long double x) { return !(std::fabs(x) > kExpLimit); }

}  // namespace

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
      return Formula::EvalFunction(code, x);
  }
}

long double ArithmeticLayer::EvalOperator(uint16_t code, long double a, long double b) {
  // No range checks: beyond the extended range a result is +/-infinity (or NaN), without trap.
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
      return Formula::EvalOperator(code, a, b);
  }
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
  FormulaAddOperator(this, "<>", kNotEqual, 14);
  FormulaAddOperator(this, "#", kNotEqual, 14);
  FormulaAddOperator(this, "!=", kNotEqual, 14);
}

long double ComparisonLayer::EvalOperator(uint16_t code, long double a, long double b) {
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
      return ArithmeticLayer::EvalOperator(code, a, b);
  }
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

long double ScientificLayer::EvalFunction(uint16_t code, long double x) {
  switch (code) {
    case kSec:
    case kCsc:
    case kTan:
    case kCtg:
    case kSin:
    case kCos: {
      // The range is tested on the argument as given, degrees or not.
      if (!TrigInRange(x)) return FormulaReportError(13);
      long double radians = ToRadians(x);
      switch (code) {
        case kSin:
          return ExtendedSin(radians);
        case kCos:
          return ExtendedCos(radians);
        case kSec: {
          long double c = ExtendedCos(radians);
          return c == 0 ? FormulaReportError(13) : 1 / c;
        }
        case kCsc: {
          long double s = ExtendedSin(radians);
          return s == 0 ? FormulaReportError(13) : 1 / s;
        }
        default: {
          // One argument reduction for both; the results equal ExtendedSin's and ExtendedCos's.
          long double s = 0;
          long double c = 0;
          ExtendedSinCos(radians, &s, &c);
          if (code == kTan) return c == 0 ? FormulaReportError(13) : s / c;
          return s == 0 ? FormulaReportError(13) : c / s;
        }
      }
    }
    case kSqrt:
      return x < 0 ? FormulaReportError(11) : std::sqrt(x);
    case kArcCos: {
      if (x < -1 || x > 1) return FormulaReportError(13);
      if (x == 0) return RightAngle();
      long double angle = std::atan(std::sqrt(1 - x * x) / x);
      if (x < 0) angle += kPi;
      return FromRadians(angle);
    }
    case kArcTan:
      return FromRadians(std::atan(x));
    case kArcSin: {
      if (x < -1 || x > 1) return FormulaReportError(13);
      long double d = 1 - x * x;
      if (d == 0) return x > 0 ? RightAngle() : -RightAngle();
      return FromRadians(std::atan(x / std::sqrt(d)));
    }
    case kArcCtg:
      return RightAngle() - FromRadians(std::atan(x));
    case kSinH:
    case kCosH:
    case kTanH: {
      if (!ExpInRange(x)) return FormulaReportError(13);
      long double up = std::exp(x);
      long double down = std::exp(-x);
      if (code == kSinH) return (up - down) / 2;
      if (code == kCosH) return (up + down) / 2;
      long double sum = up + down;
      return sum == 0 ? FormulaReportError(13) : (up - down) / sum;
    }
    case kExp:
      return ExpInRange(x) ? std::exp(x) : FormulaReportError(13);
    case kLn:
      return x <= 0 ? FormulaReportError(13) : std::log(x);
    case kLog:
      return x <= 0 ? FormulaReportError(13) : std::log(x) / std::log(10.0L);
    default:
      return ComparisonLayer::EvalFunction(code, x);
  }
}

namespace {

// The built-in formula's run, with every layer operation it calls inlined into the loop.
[[gnu::flatten]] long double RunScientificProgram(Formula& formula) {
  return RunProgram<ScientificLayer>(formula);
}

}  // namespace

Formula* FormulaCreate(std::string_view text) {
  static_assert(alignof(ScientificLayer) <= alignof(std::max_align_t));
  void* block = FormulaAllocate(sizeof(ScientificLayer));
  if (block == nullptr) {
    FormulaErrorCode = 2;
    return nullptr;
  }
  std::memset(block, 0, sizeof(ScientificLayer));  // the object starts zero-filled
  Formula* formula = new (block) ScientificLayer();
  FormulaSetUp(formula, text, &RunScientificProgram, true);
  return formula;
}
