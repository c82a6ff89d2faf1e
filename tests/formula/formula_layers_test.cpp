// Layers: the built-in stack, a caller's own layer on top of it, and a bare base that knows no
// names.

#include "formula/formula_layers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "formula/formula.h"
#include "formula/run_formula.h"

namespace {

using formula_test::kCodeX;

constexpr uint16_t kSquare = 100;    // function "Sq"
constexpr uint16_t kAverage = 100;   // operator "Avg", priority 40 as "*"
constexpr uint16_t kUnhandled = 99;  // registered but handled by no layer

// A caller's layer: one function and one operator of its own, everything else passed down.
class AveragingLayer : public ScientificLayer {
 public:
  void RegisterNames() override {
    ScientificLayer::RegisterNames();
    FormulaAddFunction(this, "Sq", kSquare);
    FormulaAddFunction(this, "Nothing", kUnhandled);
    FormulaAddOperator(this, "Avg", kAverage, 40);
    FormulaAddOperator(this, "@", kUnhandled, 40);
  }
  long double EvalFunction(uint16_t code, long double x) override {
    ++function_calls;
    return code == kSquare ? x * x : ScientificLayer::EvalFunction(code, x);
  }
  long double EvalOperator(uint16_t code, long double a, long double b) override {
    ++operator_calls;
    return code == kAverage ? (a + b) / 2 : ScientificLayer::EvalOperator(code, a, b);
  }

  int function_calls = 0;
  int operator_calls = 0;
};

struct LayerCase {
  const char* text;
  long double x;
  long double value;
  uint8_t compile_error;
  uint8_t eval_error;
};

TEST(FormulaLayersTest, OwnLayerFallsBackToTheBuiltInOnes) {
  const LayerCase cases[] = {
      {"Sq(x)+1", 3, 10, 0, 0},
      {"x Avg 5", 3, 4, 0, 0},
      {"2 Avg 4*x", 3, 9, 0, 0},      // ties with "*": left to right
      {"Sq x^2", 2, 16, 0, 0},        // one operand, like every function
      {"Sq(Sin(x))+Cos(x)^2", 0.3L, std::sin(0.3L) * std::sin(0.3L) +
                                         std::cos(0.3L) * std::cos(0.3L), 0, 0},
      {"x Mod 2 Avg 1", 7, 1, 0, 0},  // Avg (40) above Mod (30): 7 Mod 1.5, that is 7 Mod 2
      {"-Sq x", 3, -9, 0, 0},
      {"Sq(4)", 0, 16, 0, 0},         // folded through the layer at compile time
      {"Nothing(1)", 0, 0, 14, 0},    // no layer handles the code: the base's error 14
      {"Nothing(x)+1", 1, ErrorValue + 1, 0, 14},
      {"1 @ 2", 0, 0, 15, 0},
      {"x @ 2", 1, ErrorValue, 0, 15},
      {"Sqrt(x)", -1, ErrorValue, 0, 11},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.text);
    AveragingLayer* formula = FormulaCreate<AveragingLayer>(c.text);
    ASSERT_EQ(TakeFormulaError(), 0);
    FormulaAddVariable(formula, "x", kCodeX);
    FormulaCompile(formula);
    ASSERT_EQ(TakeFormulaError(), c.compile_error);
    if (c.compile_error == 0) {
      FormulaSetVariable(formula, kCodeX, c.x);
      EXPECT_TRUE(formula_test::NearlyEqual(FormulaEvaluate(formula), c.value));
      EXPECT_EQ(TakeFormulaError(), c.eval_error);
    }
    FormulaDestroy(formula);
  }
}

// Evaluation calls the layer's own operations; a variable-free formula calls none at all.
TEST(FormulaLayersTest, EvaluationGoesThroughTheLayer) {
  AveragingLayer* formula = FormulaCreate<AveragingLayer>("Sq(x) Avg Sq(2)");
  FormulaAddVariable(formula, "x", kCodeX);
  FormulaCompile(formula);
  ASSERT_EQ(TakeFormulaError(), 0);
  formula->function_calls = 0;
  formula->operator_calls = 0;
  FormulaSetVariable(formula, kCodeX, 4);
  EXPECT_EQ(FormulaEvaluate(formula), 10);
  EXPECT_EQ(formula->function_calls, 1);
  EXPECT_EQ(formula->operator_calls, 1);

  FormulaSetText(formula, "Sq(3) Avg 1 + Sin(0)");
  ASSERT_EQ(TakeFormulaError(), 0);
  formula->function_calls = 0;
  formula->operator_calls = 0;
  EXPECT_EQ(FormulaEvaluate(formula), 5);
  EXPECT_EQ(formula->function_calls + formula->operator_calls, 0);
  FormulaDestroy(formula);
}

// The bare base registers no names: no operator, and no "*" for a sign (error 6).
TEST(FormulaLayersTest, BareBase) {
  struct BareCase {
    const char* text;
    uint8_t error;
  };
  const BareCase cases[] = {{"x", 0}, {"1+1", 4}, {"-x", 6}, {"Abs x", 9}, {"Pi", 9}};
  for (const BareCase& c : cases) {
    SCOPED_TRACE(c.text);
    Formula* formula = FormulaCreate<Formula>(c.text);
    FormulaAddVariable(formula, "x", kCodeX);
    FormulaCompile(formula);
    EXPECT_EQ(TakeFormulaError(), c.error);
    FormulaDestroy(formula);
  }
}

// Each layer adds its own names: the arithmetic layer alone has no comparisons or Sin.
TEST(FormulaLayersTest, LowerLayersAlone) {
  Formula* arithmetic = FormulaCreate<ArithmeticLayer>("Abs(-2)*3 Mod 4");
  FormulaCompile(arithmetic);
  EXPECT_EQ(TakeFormulaError(), 0);
  EXPECT_EQ(FormulaEvaluate(arithmetic), 2);
  FormulaSetText(arithmetic, "1<2");
  EXPECT_EQ(TakeFormulaError(), 4);
  FormulaSetText(arithmetic, "Sin(1)");
  EXPECT_EQ(TakeFormulaError(), 9);
  FormulaDestroy(arithmetic);

  Formula* comparison = FormulaCreate<ComparisonLayer>("1<2 And 3>=3");
  FormulaCompile(comparison);
  EXPECT_EQ(TakeFormulaError(), 0);
  EXPECT_EQ(FormulaEvaluate(comparison), 1);
  FormulaSetText(comparison, "Pi");
  EXPECT_EQ(TakeFormulaError(), 9);
  FormulaDestroy(comparison);
}

}  // namespace
