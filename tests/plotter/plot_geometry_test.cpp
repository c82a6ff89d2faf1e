#include "plotter/plot_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "formula/formula.h"

namespace {

TEST(PlotGeometryTest, ClampToPixelRoundsHalfToEvenAndLimitsTo8191) {
  struct Case {
    long double v;
    int pixel;
  };
  const long double inf = std::numeric_limits<long double>::infinity();
  for (const Case& c : {Case{169.5L, 170}, Case{168.5L, 168}, Case{-0.5L, 0}, Case{2.4L, 2},
                        Case{8191.4L, 8191}, Case{8191.6L, 8191}, Case{1e30L, 8191},
                        Case{-1e30L, -8191}, Case{inf, 8191}, Case{-inf, -8191}}) {
    EXPECT_EQ(ClampToPixel(c.v), c.pixel) << static_cast<double>(c.v);
  }
  // NaN never reaches an integer conversion: it is the gap pixel.
  EXPECT_EQ(ClampToPixel(std::numeric_limits<long double>::quiet_NaN()), UndefinedPixel);
}

TEST(PlotGeometryTest, InitialRangePutsTheAxesAtColumn170AndRow127) {
  const PlotRange range;
  EXPECT_EQ(ColumnOf(range, 0), 170);  // round(169.5) to the even neighbour
  EXPECT_EQ(RowOf(range, 0), 127);
  EXPECT_EQ(ColumnOf(range, -4), 0);
  EXPECT_EQ(ColumnOf(range, 4), 339);
  EXPECT_EQ(RowOf(range, 3), 0);
  EXPECT_EQ(RowOf(range, -3), 254);
  // Pixels map back to the world exactly at the corners.
  EXPECT_EQ(WorldX(range, 0), -4);
  EXPECT_EQ(WorldY(range, 254), -3);
}

TEST(PlotGeometryTest, ErrorValueAndNonFiniteSamplesAreGaps) {
  const PlotRange range;
  EXPECT_EQ(SampleRow(range, ErrorValue), UndefinedPixel);
  EXPECT_EQ(SampleRow(range, std::numeric_limits<long double>::quiet_NaN()), UndefinedPixel);
  EXPECT_EQ(SampleRow(range, std::numeric_limits<long double>::infinity()), UndefinedPixel);
  // 2*Ln(x) left of 0 is 21842: drawn clamped far above the area, not a gap.
  EXPECT_EQ(SampleRow(range, 21842), 254 - 8191);
}

TEST(PlotGeometryTest, SegmentsBreakAtGapsClampsAndPoles) {
  struct Case {
    int r0;
    int r1;
    bool drawn;
  };
  for (const Case& c :
       {Case{10, 20, true}, Case{-100, 10, true}, Case{300, 100, true},
        Case{UndefinedPixel, 10, false}, Case{10, UndefinedPixel, false}, Case{8190, 10, true},
        Case{8191, 10, false}, Case{-8191, 10, false}, Case{-1, 255, false}, Case{255, -1, false},
        Case{-5, -600, true}, Case{260, 900, true}}) {
    EXPECT_EQ(SegmentVisible(c.r0, c.r1), c.drawn) << c.r0 << " -> " << c.r1;
  }
}

// The grid's lines stand at the multiples of the step from round(lo) to the whole part of hi.
std::vector<long double> NaiveGrid(long double lo, long double hi, int divisions) {
  long double step = std::trunc((hi - lo) / divisions);
  if (step < 1) step = 1;
  std::vector<long double> out;
  for (long long k = static_cast<long long>(std::nearbyint(lo)); k <= std::trunc(hi); ++k) {
    if (k % static_cast<long long>(step) == 0) out.push_back(k);
  }
  return out;
}

TEST(PlotGeometryTest, GridValuesMatchTheMultiplesOfTheStepForNormalRanges) {
  struct Case {
    long double lo;
    long double hi;
    int divisions;
  };
  for (const Case& c : {Case{-4, 4, 10}, Case{-3, 3, 8}, Case{-8191, 8191, 10}, Case{-1, 7, 10},
                        Case{0.5L, 60.5L, 8}, Case{-37.3L, -2.2L, 10}, Case{0.1L, 0.2L, 10}}) {
    EXPECT_EQ(GridValues(c.lo, c.hi, c.divisions), NaiveGrid(c.lo, c.hi, c.divisions))
        << static_cast<double>(c.lo) << ".." << static_cast<double>(c.hi);
  }
}

TEST(PlotGeometryTest, GridValuesOfHugeRangesAreFewAndEnd) {
  // A y range of 10^12 visited every integer before; beyond 2^64 a step no longer moves k.
  const std::vector<long double> wide = GridValues(-1e12L, 1e12L, 8);
  EXPECT_EQ(wide.size(), 9u);
  EXPECT_EQ(wide.front(), -1e12L);
  EXPECT_EQ(wide.back(), 1e12L);
  EXPECT_LE(GridValues(-1e30L, 1e30L, 8).size(), 64u);
  EXPECT_LE(GridValues(1e30L, 1e30L + 1e10L, 8).size(), 64u);
  EXPECT_TRUE(GridValues(0, std::numeric_limits<long double>::infinity(), 8).empty());
  EXPECT_TRUE(GridValues(std::numeric_limits<long double>::quiet_NaN(), 1, 8).empty());
}

}  // namespace
