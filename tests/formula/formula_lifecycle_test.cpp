// A formula's life: creation, variables, compiles that succeed or fail, folding, evaluation,
// the shared error code, and running out of memory at every allocation.

#include <gtest/gtest.h>

#include <string>

#include "formula/formula.h"
#include "formula/formula_memory.h"
#include "formula/run_formula.h"

namespace {

using formula_test::kCodeX;
using formula_test::kCodeY;

class FormulaLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeFormulaError(); }
  void TearDown() override {
    SetFormulaAllocationFailure(-1);
    FormulaDestroy(formula);
    TakeFormulaError();
  }

  // A formula with x (code 100) and y (code 101), compiled.
  void Make(const char* text) {
    FormulaDestroy(formula);
    formula = FormulaCreate(text);
    ASSERT_EQ(TakeFormulaError(), 0);
    ASSERT_TRUE(FormulaAddVariable(formula, "x", kCodeX));
    ASSERT_TRUE(FormulaAddVariable(formula, "y", kCodeY));
    FormulaCompile(formula);
    ASSERT_EQ(TakeFormulaError(), 0);
  }

  long double At(long double x, long double y = 0) {
    FormulaSetVariable(formula, kCodeX, x);
    FormulaSetVariable(formula, kCodeY, y);
    return FormulaEvaluate(formula);
  }

  Formula* formula = nullptr;
};

TEST_F(FormulaLifecycleTest, EvaluatesManyTimesWithNewValues) {
  Make("0.5*x^2-2");
  EXPECT_EQ(At(0), -2);
  EXPECT_EQ(At(2), 0);
  EXPECT_EQ(At(-4), 6);
  Make("x-y");
  EXPECT_EQ(At(5, 3), 2);
  EXPECT_EQ(TakeFormulaError(), 0);
}

TEST_F(FormulaLifecycleTest, NotCompiledYet) {
  formula = FormulaCreate("x+1");
  FormulaAddVariable(formula, "x", kCodeX);
  EXPECT_FALSE(FormulaSetVariable(formula, kCodeX, 1));  // no slot before the first compile
  EXPECT_EQ(FormulaEvaluate(formula), 0);  // an empty program
  EXPECT_EQ(TakeFormulaError(), 0);
}

TEST_F(FormulaLifecycleTest, SetVariableNeedsAKnownCompiledVariable) {
  Make("x");
  EXPECT_TRUE(FormulaSetVariable(formula, kCodeX, 4));
  EXPECT_FALSE(FormulaSetVariable(formula, 999, 4));
  // A variable added after the compile has no slot until the next one.
  ASSERT_TRUE(FormulaAddVariable(formula, "z", 102));
  EXPECT_FALSE(FormulaSetVariable(formula, 102, 1));
  FormulaSetText(formula, "x+z");
  ASSERT_EQ(TakeFormulaError(), 0);
  EXPECT_TRUE(FormulaSetVariable(formula, 102, 1));
}

TEST_F(FormulaLifecycleTest, ValuesDoNotSurviveACompile) {
  Make("x+10");
  EXPECT_EQ(At(5), 15);
  FormulaCompile(formula);
  ASSERT_EQ(TakeFormulaError(), 0);
  EXPECT_EQ(FormulaEvaluate(formula), 10);  // x is unset again (the engine reads it as 0)
}

TEST_F(FormulaLifecycleTest, FirstOfDuplicateVariablesWins) {
  formula = FormulaCreate("x");
  FormulaAddVariable(formula, "x", kCodeX);
  FormulaAddVariable(formula, "X", kCodeY);
  FormulaCompile(formula);
  ASSERT_EQ(TakeFormulaError(), 0);
  FormulaSetVariable(formula, kCodeX, 1);
  FormulaSetVariable(formula, kCodeY, 2);
  EXPECT_EQ(FormulaEvaluate(formula), 1);
}

TEST_F(FormulaLifecycleTest, VariableHidesConstant) {
  formula = FormulaCreate("e+1");
  FormulaAddVariable(formula, "E", 7);
  FormulaCompile(formula);
  ASSERT_EQ(TakeFormulaError(), 0);
  FormulaSetVariable(formula, 7, 2);
  EXPECT_EQ(FormulaEvaluate(formula), 3);
}

TEST_F(FormulaLifecycleTest, VariableFreePartsAreFolded) {
  struct Folding {
    const char* text;
    uint32_t steps;
  };
  const Folding cases[] = {
      {"", 0},
      {"2*3+Sin(1)^2-Pi", 1},
      {"-(1+2)", 1},
      {"Sqrt Abs -16", 1},
      {"x", 1},
      {"x*(2+3)", 3},
      {"(2+3)*x", 3},
      {"x*2*3", 5},  // (x*2)*3: no part without x
      {"-x", 3},
      {"Sin(x)+Cos(0)", 4},
  };
  formula = FormulaCreate("");
  FormulaAddVariable(formula, "x", kCodeX);
  for (const Folding& c : cases) {
    SCOPED_TRACE(c.text);
    FormulaSetText(formula, c.text);
    ASSERT_EQ(TakeFormulaError(), 0);
    EXPECT_EQ(FormulaStepCount(formula), c.steps);
  }
}

// A failed compile reports its error and leaves the previous program running as it was, with
// its numbers and its variable values.
TEST_F(FormulaLifecycleTest, FailedCompileKeepsTheOldProgram) {
  const char* failing[] = {"7+8+", "x+1/0", "Ln(0)*x", "(x", "2x", "3.5*x+Sqrt(-1)"};
  const uint8_t errors[] = {5, 10, 13, 8, 4, 11};
  Make("x*2.5+y");
  for (size_t i = 0; i < std::size(failing); ++i) {
    SCOPED_TRACE(failing[i]);
    EXPECT_EQ(At(2, 1), 6);
    FormulaSetText(formula, failing[i]);
    EXPECT_EQ(FormulaEvaluate(formula), 0);  // returns 0 at once while the error is pending
    EXPECT_EQ(TakeFormulaError(), errors[i]);
    EXPECT_EQ(FormulaEvaluate(formula), 6);
    EXPECT_EQ(TakeFormulaError(), 0);
  }
}

// The error code is shared: one left pending stops every formula's evaluation.
TEST_F(FormulaLifecycleTest, PendingErrorStopsEveryFormula) {
  Make("x+1");
  Formula* other = FormulaCreate("Sqrt(-1)+x");
  FormulaAddVariable(other, "x", kCodeX);
  FormulaCompile(other);
  EXPECT_EQ(TakeFormulaError(), 11);  // folded at compile time
  FormulaSetText(other, "Sqrt(x)");
  ASSERT_EQ(TakeFormulaError(), 0);
  FormulaSetVariable(other, kCodeX, -1);
  EXPECT_EQ(FormulaEvaluate(other), ErrorValue);
  EXPECT_EQ(At(1), 0);  // the other formula's error is still pending
  EXPECT_EQ(TakeFormulaError(), 11);
  EXPECT_EQ(At(1), 2);
  // The last failing operation's code wins.
  FormulaSetText(other, "Sqrt(x)+1/(x+1)");
  ASSERT_EQ(TakeFormulaError(), 0);
  FormulaSetVariable(other, kCodeX, -1);
  EXPECT_EQ(FormulaEvaluate(other), 2 * ErrorValue);
  EXPECT_EQ(TakeFormulaError(), 10);
  FormulaDestroy(other);
}

TEST_F(FormulaLifecycleTest, AngleInDegreesStartsOff) { EXPECT_FALSE(AngleInDegrees); }

// Every allocation in turn fails; each failure is error 2 and nothing crashes or leaks, and
// a compile that runs out of memory keeps the old program.
TEST_F(FormulaLifecycleTest, OutOfMemoryIsError2) {
  bool created = false;
  for (long allowed = 0; !created; ++allowed) {
    SetFormulaAllocationFailure(allowed);
    Formula* attempt = FormulaCreate("x+1");
    uint8_t error = TakeFormulaError();
    SetFormulaAllocationFailure(-1);
    if (error == 0) {
      ASSERT_NE(attempt, nullptr);
      created = true;
    } else {
      EXPECT_EQ(error, 2) << "allowed " << allowed;
    }
    FormulaDestroy(attempt);
  }

  Make("x*2");
  bool compiled = false;
  for (long allowed = 0; !compiled; ++allowed) {
    EXPECT_EQ(At(3), 6) << "allowed " << allowed;
    SetFormulaAllocationFailure(allowed);
    FormulaSetText(formula, "x+y+(1+2)*Sin(y)+x*x*x*x");
    uint8_t error = TakeFormulaError();
    SetFormulaAllocationFailure(-1);
    if (error == 0) {
      compiled = true;
      EXPECT_EQ(At(2, 0), 18);
    } else {
      EXPECT_EQ(error, 2) << "allowed " << allowed;
    }
  }
}

}  // namespace
