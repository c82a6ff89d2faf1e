/*
 * Exercises numeric integration and the two root finders against results known from mathematics.
 * Most tests wrap a formula text in FormulaFunction, which sends each sample through the formula
 * engine and counts it, so a test can check the amount of work as well as the result. RootAccuracy
 * is a global that the tests set before calling a finder; the fixture puts it and RootMethod back
 * to fixed values around each test, so one test's setting can't leak into the next.
 */
#include "plotter/plot_numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/formula.h"
#include "ui/text_convert.h"

namespace {

// A formula of x through the engine, as the plotter evaluates it.
class FormulaFunction : public RealFunction {
 public:
  // The number 100 ties the name x to the value At sets later, so both calls must use the same
  // one. A text that doesn't compile is reported with its wording, but the test goes on.
  explicit FormulaFunction(const char* text) : formula_(FormulaCreate(text)) {
    FormulaAddVariable(formula_, "x", 100);
    FormulaCompile(formula_);
    EXPECT_EQ(TakeFormulaError(), 0) << text;
  }
  ~FormulaFunction() override { FormulaDestroy(formula_); }
  long double At(long double x) override {
    ++evaluations;
    FormulaSetVariable(formula_, 100, x);
    const long double y = FormulaEvaluate(formula_);
    // The error code is taken and dropped, so an evaluation error shows up in a test through y
    // alone.
    TakeFormulaError();
    return y;
  }
  int evaluations = 0;

 private:
  Formula* formula_;
};

class PlotNumericsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RootAccuracy = 1e-5L;
    RootMethod = kRootBisection;
  }
  void TearDown() override { SetUp(); }
};

TEST_F(PlotNumericsTest, IntegralsOfTheTrapezoidRule) {
  struct Case {
    const char* formula;
    long double a, b, integral, area;
  };
  const long double pi = 3.14159265358979323846L;
  // For x over -1..2 the part below the axis is 0.5 and the part above is 2, so the integral is
  // 1.5 and the area 2.5. Swapping the bounds gives the same positive results, not a negated
  // integral. For the sine over a full period the halves cancel to 0 while their areas add up to
  // 4.
  for (const Case& c :
       {Case{"x", -1, 2, 1.5L, 2.5L}, Case{"x", 2, -1, 1.5L, 2.5L}, Case{"x", 0, 2, 2, 2},
        Case{"Sin(x)", 0, pi, 2, 2}, Case{"Sin(x)", -pi, pi, 0, 4}}) {
    FormulaFunction f(c.formula);
    const IntegralResult result = Integrate(f, c.a, c.b);
    // To the three decimals the result window shows.
    EXPECT_EQ(RealToText(result.integral, 3), RealToText(c.integral, 3)) << c.formula;
    EXPECT_EQ(RealToText(result.area, 3), RealToText(c.area, 3)) << c.formula;
    // The count is exact and the same for all these cases, whatever the formula, the width or the
    // order of the bounds.
    EXPECT_EQ(f.evaluations, 516);
  }
}

// Compared without rounding: weights or steps that add up to slightly more or less than 1 fail
// here, though three decimals would hide them.
TEST_F(PlotNumericsTest, IntegralOfOneOverZeroToOneIsExactlyOne) {
  FormulaFunction f("1");
  const IntegralResult result = Integrate(f, 0, 1);
  EXPECT_EQ(result.integral, 1);
  EXPECT_EQ(result.area, 1);
}

using Finder = RootList (*)(RealFunction&, long double, long double);

TEST_F(PlotNumericsTest, BothMethodsFindTheRootsOfXSquaredMinusTwoWithinTheAccuracy) {
  const long double root2 = std::sqrt(2.0L);
  // The accuracy doubles as the tolerance of the checks, so a finder that ignored RootAccuracy and
  // stopped at 1e-5 could miss the 1e-9 case.
  for (long double accuracy : {1e-5L, 1e-9L, 1e-3L}) {
    RootAccuracy = accuracy;
    for (Finder find : {&FindRootsBisection, &FindRootsSecant}) {
      FormulaFunction f("x^2-2");
      const RootList list = find(f, -4, 4);
      ASSERT_EQ(list.count, 2);
      EXPECT_NEAR(static_cast<double>(list.roots[0]), static_cast<double>(-root2),
                  static_cast<double>(accuracy));
      EXPECT_NEAR(static_cast<double>(list.roots[1]), static_cast<double>(root2),
                  static_cast<double>(accuracy));
    }
  }
}

// The next zeros, at ±2π or about ±6.28, lie outside -4..4, which leaves exactly three, expected
// in ascending order.
TEST_F(PlotNumericsTest, SineOverTheInitialRangeHasThreeRoots) {
  const long double pi = 3.14159265358979323846L;
  for (Finder find : {&FindRootsBisection, &FindRootsSecant}) {
    FormulaFunction f("Sin(x)");
    const RootList list = find(f, -4, 4);
    ASSERT_EQ(list.count, 3);
    EXPECT_NEAR(static_cast<double>(list.roots[0]), static_cast<double>(-pi), 1e-5);
    EXPECT_NEAR(static_cast<double>(list.roots[1]), 0, 1e-5);
    EXPECT_NEAR(static_cast<double>(list.roots[2]), static_cast<double>(pi), 1e-5);
  }
}

TEST_F(PlotNumericsTest, TouchingZerosPolesAndDivisionPoints) {
  for (Finder find : {&FindRootsBisection, &FindRootsSecant}) {
    FormulaFunction square("x^2");
    // With 100 subintervals this range has steps of 0.08, and 0 falls between the division points
    // -0.02 and 0.06. The square is positive at both, so no root is seen there.
    EXPECT_EQ(find(square, -4.1L, 3.9L).count, 0);  // no sign change, 0 no division point
    // Over -50..50 the subintervals are 1 wide: 0 is a division point, found on both sides.
    const RootList twice = find(square, -50, 50);
    ASSERT_EQ(twice.count, 2);
    EXPECT_EQ(twice.roots[0], 0);
    EXPECT_EQ(twice.roots[1], 0);
    FormulaFunction pole("1/x");
    const RootList at_pole = find(pole, -4.1L, 3.9L);
    ASSERT_EQ(at_pole.count, 1);
    // A pole changes sign like a root and is reported as one. The tolerance 0.1 exceeds the
    // subinterval width 0.08, so a position anywhere in that subinterval passes.
    EXPECT_NEAR(static_cast<double>(at_pole.roots[0]), 0, 0.1);
  }
}

TEST_F(PlotNumericsTest, FalsePositionOnARangeNarrowerThanAHundredAccuraciesEnds) {
  const long double root2 = std::sqrt(2.0L);
  FormulaFunction f("x^2-2");
  // Cut into 100 parts, this range has subintervals of 5e-7, already narrower than the accuracy
  // 1e-5.
  const RootList list = FindRootsSecant(f, 1.4142L, 1.41425L);  // 5e-5 < 100 x 1e-5
  ASSERT_EQ(list.count, 1);
  EXPECT_NEAR(static_cast<double>(list.roots[0]), static_cast<double>(root2), 1e-5);
  EXPECT_LT(f.evaluations, 200 + 100 + 2);
}

TEST_F(PlotNumericsTest, BisectionBelowTheSpacingOfNumbersEnds) {
  RootAccuracy = 1e-22L;  // far below the spacing of extended numbers near 1.4
  FormulaFunction f("x^2-2");
  const RootList list = FindRootsBisection(f, -4, 4);
  ASSERT_EQ(list.count, 2);
  EXPECT_NEAR(static_cast<double>(list.roots[1]), static_cast<double>(std::sqrt(2.0L)), 1e-15);
  // The scan over the range is allowed 200 evaluations and each of the two roots
  // kBisectionStepLimit more. An interval can't shrink below about 1e-19 here, so waiting for a
  // width of 1e-22 would never finish.
  EXPECT_LE(f.evaluations, 200 + 2 * kBisectionStepLimit);
}

// Values so small that the product of two of them underflows to 0.
class Tiny : public RealFunction {
 public:
  // At x = 1.5 the value is 1e-2500; two such values multiply to 1e-5000, below the smallest
  // 80-bit extended number. The literal needs that extended type, as it would be 0 in a double.
  long double At(long double x) override { return (x - 0.5L) * 1e-2500L; }
};

// A finder testing f(a)*f(b) < 0 would get 0 around x = 0.5 and miss the root. The range is
// shifted so that 0.5 is no division point.
TEST_F(PlotNumericsTest, SignsAreComparedNotProductsOfTinyValues) {
  for (Finder find : {&FindRootsBisection, &FindRootsSecant}) {
    Tiny f;
    const RootList list = find(f, -4.05L, 3.95L);
    ASSERT_EQ(list.count, 1);
    EXPECT_NEAR(static_cast<double>(list.roots[0]), 0.5, 1e-5);
  }
}

}  // namespace
