/*
 * Draws function and parametric plots into a window on the emulated screen and judges them by
 * reading pixels back, with '.' for the curve, '2' for the axes and '9' for root markers. Expected
 * positions come from ColumnOf and RowOf, so these tests rely on the mapping being right. Where a
 * call opens a message box, Play runs the call together with steps that wait for the box, note its
 * title and close it. Function numbers passed to calls start at 1, while the arrays in the records
 * start at 0.
 */
#include "plotter/plot_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plotter/plot_tools.h"
#include "plotter/plotter_fixture.h"

namespace {

using plotter_testing::PlotterTest;
using PlotViewTest = PlotterTest;

constexpr long double kPi = 3.14159265358979323846L;

TEST_F(PlotViewTest, InitialRecordsHoldTheInitialFunctionsRangesAndStyles) {
  EXPECT_EQ(plot.formulas[0], "Sin (x)");
  EXPECT_EQ(plot.formulas[4], "0.5*x^2-2");
  EXPECT_EQ(plot.enabled[0], 1);
  EXPECT_EQ(plot.enabled[1], 0);
  EXPECT_EQ(plot.styles[3].colour, 10);
  EXPECT_EQ(plot.styles[3].width, 3);
  EXPECT_EQ(parametric.formulas[0], "Sin (t)");
  // This is 2π, one full turn, which the circle test relies on to come back to its starting point.
  EXPECT_EQ(parametric.tmax, 6.283185307179586476925286766559L);
}

TEST_F(PlotViewTest, SineCrossesTheAxisAtTheColumnsOfKPi) {
  OnlyFunction("Sin(x)");
  DrawFunctionPlot(plot);
  // The axes in colour 2: column 170 and row 127.
  EXPECT_EQ(PlotPixel(170, 20), '2');
  EXPECT_EQ(PlotPixel(20, 127), '2');
  for (int k = -1; k <= 1; ++k) {
    // For k = 1 this is 7.1416 × 339 / 8 = 302.6, so column 303. The count below accepts the curve
    // in rows 126 to 128, one to either side of the axis row.
    const int column = ColumnOf(plot.range, k * kPi);
    EXPECT_GT(CountInPlot('.', column, 126, 1, 3), 0) << "k = " << k;
  }
  // Half way between, the curve stands at ±1.
  EXPECT_EQ(PlotPixel(ColumnOf(plot.range, kPi / 2), RowOf(plot.range, 1)), '.');
  EXPECT_EQ(PlotPixel(ColumnOf(plot.range, -kPi / 2), RowOf(plot.range, -1)), '.');
}

TEST_F(PlotViewTest, PolesAndUndefinedPartsLeaveGaps) {
  struct Case {
    const char* formula;
    int first_column;  // the columns that must stay free of the curve
    int last_column;
  };
  const int pole = ColumnOf(PlotRange{}, kPi / 2);
  // The initial range has 42.375 columns per unit. Column 175 is x = 0.13, where 1/x is 7.7 and
  // far above the top at 3, so the curve can't show there. Column 168 is x = -0.035, still left of
  // 0, where the logarithms are undefined. After the loop the plot holds 2*Ln(x), which crosses
  // the axis at x = 1 just as Ln(x) does.
  for (const Case& c : {Case{"1/x", 165, 175}, Case{"Tan(x)", pole - 1, pole + 1},
                        Case{"Ln(x)", 0, 168}, Case{"2*Ln(x)", 0, 168}}) {
    OnlyFunction(c.formula);
    DrawFunctionPlot(plot);
    EXPECT_EQ(CountInPlot('.', c.first_column, 0, c.last_column - c.first_column + 1, 255), 0)
        << c.formula;
  }
  // Where defined the curve is drawn: Ln(x) crosses the axis at x = 1.
  EXPECT_GT(CountInPlot('.', ColumnOf(plot.range, 1), 120, 1, 15), 0);
}

TEST_F(PlotViewTest, StepFlagIsSetAndClearedWithEachTextAndTextsAreCutBeforeCompiling) {
  struct Case {
    const char* text;
    int step;
  };
  // The cases overwrite the same function in turn, so an expected 0 after a 1 proves that the flag
  // is cleared, not merely left unset. Case and a blank before the bracket don't matter, as "ROUND
  // (x)" shows.
  for (const Case& c : {Case{"Int(x)", 1}, Case{"x", 0}, Case{"ROUND (x)", 1}, Case{"Abs(x)", 0},
                        Case{"Exp(x)", 0}, Case{"Sgn(x)*Odd(x)", 1}}) {
    ASSERT_TRUE(SetFunctionText(plot, 3, c.text)) << c.text;
    EXPECT_EQ(plot.styles[2].step, c.step) << c.text;
    // Samples taken from the previous text would be wrong for the new one, so they must be marked
    // as not computed.
    EXPECT_EQ(plot.computed[2], 0);
  }
  // 30 characters that compile, then a tail that would not.
  const std::string valid = "x*10+1+1+1+1+1+1+1+1+1+1+1+1+1";
  ASSERT_EQ(valid.size(), 30u);
  // If the text were compiled before being cut, the tail would make it fail and the call would
  // return false.
  EXPECT_TRUE(SetFunctionText(plot, 4, valid + ")(*"));
  EXPECT_EQ(plot.formulas[3], valid);
}

TEST_F(PlotViewTest, StepFunctionsAreDrawnAsOnePixelPerColumn) {
  ASSERT_TRUE(SetFunctionText(plot, 1, "Int(x)"));
  plot.grid = 0;
  DrawFunctionPlot(plot);
  // Int(x) = 1 on 1 <= x < 2: single pixels at row RowOf(1), nothing joining the steps.
  const int row_one = RowOf(plot.range, 1);
  const int row_two = RowOf(plot.range, 2);
  const int column_two = ColumnOf(plot.range, 2);
  // Five columns left of x = 2, x is about 1.88, so Int(x) is still 1. The next check covers
  // columns 253 and 254 and rows 43 to 84, where a line joining the steps at 1 and 2 would have to
  // pass.
  EXPECT_EQ(PlotPixel(column_two - 5, row_one), '.');
  EXPECT_EQ(CountInPlot('.', column_two - 1, row_two + 1, 2, row_one - row_two - 1), 0);
}

TEST_F(PlotViewTest, AFormulaWithAnErrorShowsItsBoxAndChangesNothing) {
  std::string title;
  bool result = true;
  // The fixture's window is at depth 1, so depth 2 means the box is open. The step must close it,
  // because SetFunctionText doesn't return while it is showing.
  EXPECT_TRUE(Play({WhenDepth(2,
                              [&] {
                                title = TopTitle();
                                Esc();
                              })},
                   [&] { result = SetFunctionText(plot, 2, "2x"); }));
  EXPECT_FALSE(result);
  EXPECT_EQ(title, "Błąd");
  EXPECT_EQ(plot.formulas[1], "Tan (x)");
  EXPECT_EQ(plot.enabled[1], 0);
  // Nothing new is plotted: only function 1 is drawn.
  plot.grid = 0;
  DrawFunctionPlot(plot);
  EXPECT_EQ(CountInPlot('9', 0, 0, 340, 255), 0);
}

TEST_F(PlotViewTest, DivisionsAndTangentsOpenTheNoteOnDiscontinuities) {
  std::string title;
  EXPECT_TRUE(Play({WhenDepth(2,
                              [&] {
                                title = TopTitle();
                                Esc();
                              })},
                   [&] { EXPECT_TRUE(SetFunctionText(plot, 2, "1/x")); }));
  EXPECT_EQ(title, "Informacja");
  EXPECT_EQ(plot.formulas[1], "1/x");
}

TEST_F(PlotViewTest, AnErrorMetWhileIntegratingIsReportedOncePerCode) {
  OnlyFunction("Ln(x)");
  SelectMainFunction(plot);
  int boxes = 0;
  EXPECT_TRUE(Play({WhenDepth(2,
                              [&] {
                                ++boxes;
                                Esc();
                              })},
                   [&] {
                     // The first call reports the error of a logarithm left of 0. The second meets
                     // the same code again and the third passes false, so neither opens another
                     // box. LastReportedFormulaError must start at 0, which the fixture sees to.
                     EvaluateFunctionAt(plot, -1, true);
                     EvaluateFunctionAt(plot, -2, true);
                     EvaluateFunctionAt(plot, -3, false);
                   }));
  EXPECT_EQ(boxes, 1);
  EXPECT_NE(LastReportedFormulaError, 0);
}

TEST_F(PlotViewTest, TheFourthAndFifthEnabledFunctionsWarn) {
  // Function 1 is enabled from the start, so functions 2 and 3 bring the total to three without a
  // warning. The return value true is the warning, not a sign of success.
  EXPECT_FALSE(SetFunctionEnabled(plot, 2, true));
  EXPECT_FALSE(SetFunctionEnabled(plot, 3, true));
  EXPECT_TRUE(SetFunctionEnabled(plot, 4, true));
  EXPECT_TRUE(SetFunctionEnabled(plot, 5, true));
  EXPECT_FALSE(SetFunctionEnabled(plot, 5, false) && SetFunctionEnabled(plot, 4, false));
}

TEST_F(PlotViewTest, SamplesAreKeptUntilTheXRangeChanges) {
  OnlyFunction("x");
  SampleFunctions(plot);
  ASSERT_EQ(plot.computed[0], 1);
  EXPECT_EQ(plot.samples[0][0], -4);
  PlotRange taller = plot.range;
  taller.ymax = 9;
  // Samples hold function values at fixed x positions, so a new y range only changes how they map
  // to rows. Moving xmin makes them stale: with the formula x, the first sample must go from -4 to
  // -1.
  ApplyRange(plot, taller);
  EXPECT_EQ(plot.computed[0], 1);
  PlotRange centred{-1, 7, 0, 6};
  ApplyRange(plot, centred);
  EXPECT_EQ(plot.computed[0], 0);
  SampleFunctions(plot);
  EXPECT_EQ(plot.samples[0][0], -1);
}

TEST_F(PlotViewTest, AParametricCircleClosesOnItself) {
  parametric.formulas = {"Cos(t)", "Sin(t)"};
  parametric.range = {-1.2L, 1.2L, -0.9L, 0.9L};
  parametric.grid = 0;
  DrawParametricPlot(parametric);
  // The last segment runs from t = 2π - dt back to the start at t = 2π: the pixels between
  // its ends belong to it alone.
  const long double dt = parametric.tmax / 360;
  const int column = ColumnOf(parametric.range, 1);
  ASSERT_EQ(ColumnOf(parametric.range, std::cos(parametric.tmax - dt)), column);
  const int start_row = RowOf(parametric.range, 0);
  const int last_row = RowOf(parametric.range, std::sin(parametric.tmax - dt));
  // The gap must contain at least one row, or the loop below would check nothing. Here the start
  // is in row 127 and the last sample in row 129, which leaves row 128 for the closing segment.
  ASSERT_GT(last_row, start_row + 1);
  for (int row = start_row + 1; row < last_row; ++row) {
    EXPECT_EQ(PlotPixel(column, row), '.') << row;
  }
}

TEST_F(PlotViewTest, HugeRangesDrawAndEnd) {
  // A y range of ±10^12 with the grid, and a T range too large for 360 to change it.
  plot.range = {-4, 4, -1e12L, 1e12L};
  plot.grid = 1;
  DrawFunctionPlot(plot);
  EXPECT_GT(CountInPlot('2', 0, 0, 340, 255), 0);
  // Widening an empty T range by 360 has no effect at 1e30, as neighbouring extended numbers are
  // billions apart there. Drawing must therefore cope with a step of 0.
  parametric.tmin = 1e30L;
  parametric.tmax = 1e30L;
  DrawParametricPlot(parametric);
  parametric.range = {-1e4000L, 1e4000L, -1, 1};  // every mapping yields NaN or infinity
  parametric.tmin = 0;
  parametric.tmax = 1;
  DrawParametricPlot(parametric);
  // The last two drawings are checked just by returning; their pixels are not inspected.
  SUCCEED();
}

TEST_F(PlotViewTest, RootMarkersSitOnTheXAxis) {
  RootList list;
  list.roots[0] = -std::sqrt(2.0L);
  list.roots[1] = std::sqrt(2.0L);
  list.count = 2;
  DrawRootMarkers(plot.range, list);
  for (int n = 0; n < 2; ++n) {
    const int column = ColumnOf(plot.range, list.roots[static_cast<size_t>(n)]);
    // The marker is a solid 3 × 3 block centred on the root's column and row 127. For √2 the
    // column is 229, so the block spans columns 228 to 230, and the bevel's corner is one pixel
    // further out at (227, 125).
    EXPECT_EQ(CountInPlot('9', column - 1, 126, 3, 3), 9);
    EXPECT_EQ(PlotPixel(column - 2, 125), 'F');  // the raised bevel's light edge
  }
}

}  // namespace
