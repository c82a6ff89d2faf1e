// The runs made for built-in formulas: the routines for one- and two-step programs and the
// steps that carry a number as a double must give exactly what the layers' own operations
// give, errors included, and a caller's layer must still be called for every operation.

#include "formula/formula_fast_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "formula/formula.h"
#include "formula/formula_layers.h"
#include "formula/run_formula.h"

namespace {

using formula_test::kCodeX;

constexpr long double kPi = 3.1415926535897932385L;

struct Result {
  uint8_t compile_error = 0;
  uint8_t eval_error = 0;
  long double value = 0;
};

Result CompileAndRun(Formula* formula, const char* text, long double x) {
  Result result;
  FormulaSetText(formula, text);
  result.compile_error = TakeFormulaError();
  if (result.compile_error != 0) return result;
  FormulaSetVariable(formula, kCodeX, x);
  result.value = FormulaEvaluate(formula);
  result.eval_error = TakeFormulaError();
  return result;
}

bool Same(long double a, long double b) {
  return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// A formula made by FormulaCreate(text) runs through the fast routines; the same layers
// created as a caller's type run every operation through the layer. Both must agree to the
// last bit, and on the error, at every point.
TEST(FormulaFastRunTest, ShortProgramsMatchTheLayers) {
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  const char* const texts[] = {
      "x",         "-x",
      "2*x",       "x*2",
      "3-x",       "x-3",
      "x+0.5",     "0.1+x",
      "x*0.1",     "1/x",
      "x/4",       "x/0",
      "0.1/x",     "x/0.1",
      "x^2",       "x^3",
      "x^0.5",     "2^x",
      "x*x",       "x-x",
      "x/x",       "x Mod 3",
      "7 Div x",   "x<2",
      "2<x",       "x=0",
      "x And 0",   "Sin(x)",
      "Cos x",     "Tan(x)",
      "Sqrt(x)",   "Ln(x)",
      "Abs(x)",    "Round(x)",
      "Exp(x)",    "ArcTan(x)",
      "Pi",        "2",
      "",          "Sec(x)",
      "CTg(x)",    "x Mod 0",
      "0.5*x^2-2", "1e4000*x",
      "x*1e-320",  "Sin(x)*0.1+Cos(x)/3",
  };
  const long double points[] = {0,
                                -0.0L,
                                1,
                                -1,
                                2.5L,
                                -3.75L,
                                kPi / 2,
                                1e30L,
                                3e9L,
                                -1e-4000L,
                                kInf,
                                -kInf,
                                std::numeric_limits<long double>::quiet_NaN(),
                                0.1L};
  Formula* fast = FormulaCreate("");
  Formula* layered = FormulaCreate<ScientificLayer>("");
  FormulaAddVariable(fast, "x", kCodeX);
  FormulaAddVariable(layered, "x", kCodeX);
  for (bool degrees : {false, true}) {
    AngleInDegrees = degrees;
    for (const char* text : texts) {
      for (long double x : points) {
        Result expected = CompileAndRun(layered, text, x);
        Result actual = CompileAndRun(fast, text, x);
        char where[160];
        std::snprintf(where, sizeof where, "\"%s\" at %.21Lg%s: %.21Lg, expected %.21Lg", text, x,
                      degrees ? " (degrees)" : "", actual.value, expected.value);
        ASSERT_EQ(actual.compile_error, expected.compile_error) << where;
        EXPECT_EQ(actual.eval_error, expected.eval_error) << where;
        EXPECT_TRUE(Same(actual.value, expected.value)) << where;
      }
    }
  }
  AngleInDegrees = false;
  FormulaDestroy(fast);
  FormulaDestroy(layered);
}

// Errors raised in a short routine behave as anywhere else: the value is ErrorValue and the
// code stays pending, so the next evaluation of any formula returns 0 until it is taken.
TEST(FormulaFastRunTest, ErrorsInShortRoutines) {
  struct ErrorCase {
    const char* text;
    long double x;
    uint8_t error;
  };
  const ErrorCase cases[] = {
      {"1/x", 0, 10},        {"x/0", 5, 10},          {"Sqrt(x)", -1, 11}, {"Ln(x)", 0, 13},
      {"Sin(x)", 1e20L, 13}, {"Tan(x)", 0x1p65L, 13}, {"x Mod 0", 1, 10},  {"Round(x)", 3e9L, 3},
  };
  Formula* other = FormulaCreate("x+1");
  FormulaAddVariable(other, "x", kCodeX);
  FormulaCompile(other);
  ASSERT_EQ(TakeFormulaError(), 0);
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    Formula* formula = FormulaCreate(c.text);
    FormulaAddVariable(formula, "x", kCodeX);
    FormulaCompile(formula);
    ASSERT_EQ(TakeFormulaError(), 0);
    FormulaSetVariable(formula, kCodeX, c.x);
    EXPECT_EQ(FormulaEvaluate(formula), ErrorValue);
    FormulaSetVariable(other, kCodeX, 1);
    EXPECT_EQ(FormulaEvaluate(other), 0);  // the error is still pending
    EXPECT_EQ(TakeFormulaError(), c.error);
    EXPECT_EQ(FormulaEvaluate(other), 2);
    FormulaDestroy(formula);
  }
  FormulaDestroy(other);
}

// A caller's layer that overrides the built-in codes themselves: every run, short or long,
// must call it rather than the built-in operations.
class DoublingLayer : public ScientificLayer {
 public:
  long double EvalFunction(uint16_t code, long double x) override {
    ++function_calls;
    return 2 * ScientificLayer::EvalFunction(code, x);
  }
  long double EvalOperator(uint16_t code, long double a, long double b) override {
    ++operator_calls;
    return 2 * ScientificLayer::EvalOperator(code, a, b);
  }
  int function_calls = 0;
  int operator_calls = 0;
};

TEST(FormulaFastRunTest, OverridesOfBuiltInCodesAreCalled) {
  struct OverrideCase {
    const char* text;
    long double value;  // at x = 3
    int functions;
    int operators;
  };
  const OverrideCase cases[] = {
      {"2*x", 12, 0, 1},       {"x-1", 4, 0, 1},    {"1/x", 2.0L / 3, 0, 1},
      {"x^2", 18, 0, 1},       {"Abs(x)", 6, 1, 0}, {"Sqrt(x)", 2 * std::sqrt(3.0L), 1, 0},
      {"0.5*x^2-2", 32, 0, 3}, {"x", 3, 0, 0},
  };
  DoublingLayer* formula = FormulaCreate<DoublingLayer>("");
  FormulaAddVariable(formula, "x", kCodeX);
  for (const OverrideCase& c : cases) {
    SCOPED_TRACE(c.text);
    FormulaSetText(formula, c.text);
    ASSERT_EQ(TakeFormulaError(), 0);
    formula->function_calls = 0;
    formula->operator_calls = 0;
    FormulaSetVariable(formula, kCodeX, 3);
    EXPECT_TRUE(formula_test::NearlyEqual(FormulaEvaluate(formula), c.value));
    EXPECT_EQ(TakeFormulaError(), 0);
    EXPECT_EQ(formula->function_calls, c.functions);
    EXPECT_EQ(formula->operator_calls, c.operators);
  }
  FormulaDestroy(formula);
}

// The routine follows the program: a new text, a failed compile and a new variable value are
// all seen by the next evaluation.
TEST(FormulaFastRunTest, RoutineFollowsRecompiles) {
  Formula* formula = FormulaCreate("2*x");
  FormulaAddVariable(formula, "x", kCodeX);
  FormulaCompile(formula);
  ASSERT_EQ(TakeFormulaError(), 0);
  FormulaSetVariable(formula, kCodeX, 4);
  EXPECT_EQ(FormulaEvaluate(formula), 8);
  FormulaSetText(formula, "Sin(x)+1");
  ASSERT_EQ(TakeFormulaError(), 0);
  FormulaSetVariable(formula, kCodeX, 0);
  EXPECT_EQ(FormulaEvaluate(formula), 1);
  FormulaSetText(formula, "3-x");
  ASSERT_EQ(TakeFormulaError(), 0);
  FormulaSetVariable(formula, kCodeX, 1);
  EXPECT_EQ(FormulaEvaluate(formula), 2);
  FormulaSetText(formula, "x+");  // fails: the previous program and its values stay
  EXPECT_EQ(TakeFormulaError(), 5);
  EXPECT_EQ(FormulaEvaluate(formula), 2);
  FormulaSetVariable(formula, kCodeX, 5);
  EXPECT_EQ(FormulaEvaluate(formula), -2);
  FormulaSetText(formula, "");
  ASSERT_EQ(TakeFormulaError(), 0);
  EXPECT_EQ(FormulaEvaluate(formula), 0);
  FormulaDestroy(formula);
}

}  // namespace
