/*
 * Checks the arithmetic that changes the visible range: zooming, centring, and validating or
 * repairing bounds that were typed. Most functions change the range they are given in place, so
 * the tests start from a fresh or copied PlotRange and compare all four bounds afterwards. The
 * zoom tests look at two limits, the outer bounds a zoom may not pass and the smallest width,
 * because a range of zero width can't be mapped to pixels.
 */
#include "plotter/plot_range.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

::testing::AssertionResult SameRange(const PlotRange& a, const PlotRange& b) {
  // Bounds are compared exactly, without a tolerance, so expected ranges must be values the zoom
  // arithmetic reaches without rounding. A failure prints the first range, which callers pass as
  // the actual one.
  if (a.xmin == b.xmin && a.xmax == b.xmax && a.ymin == b.ymin && a.ymax == b.ymax) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << static_cast<double>(a.xmin) << ".." << static_cast<double>(a.xmax) << " x "
         << static_cast<double>(a.ymin) << ".." << static_cast<double>(a.ymax);
}

TEST(PlotRangeTest, ZoomOutDoublesUntilTheLimitsThenGrowsLopsided) {
  PlotRange range;
  ZoomOutRange(range);
  EXPECT_TRUE(SameRange(range, {-8, 8, -6, 6}));
  ZoomOutRange(range);  // -16 and 16 lie beyond 13, -12 and 12 are not inside ±12
  EXPECT_TRUE(SameRange(range, {-8, 8, -6, 6}));
  // Each bound is judged by itself. The width 12 moves both x bounds by 6: -16 is refused and xmin
  // stays at -10, while 8 is accepted.
  PlotRange left{-10, 2, -1, 1};
  ZoomOutRange(left);
  EXPECT_TRUE(SameRange(left, {-10, 8, -2, 2}));
}

// Exactly for bounds whose quarters are exact (the initial range among them).
TEST(PlotRangeTest, ZoomInThenOutReturnsTheRangeExactly) {
  // Zooming in takes a quarter of the width off each side and zooming out adds half of the new
  // width. So -1..7 becomes 1..5, then returns to -1..7.
  for (PlotRange start : {PlotRange{}, PlotRange{-1, 7, 0, 6}, PlotRange{-0.25L, 0.125L, -2, 5}}) {
    PlotRange range = start;
    ASSERT_TRUE(ZoomInRange(range));
    ZoomOutRange(range);
    EXPECT_TRUE(SameRange(range, start));
  }
}

TEST(PlotRangeTest, ZoomingInStopsAtTheMinimumWidthAndNeverReachesZero) {
  PlotRange range;
  int zooms = 0;
  while (ZoomInRange(range) && zooms < 1000) ++zooms;
  EXPECT_LT(zooms, 1000);
  EXPECT_GT(range.xmax - range.xmin, 0);
  // A stopped width is at most twice the minimum, as a wider range could still be halved. The
  // refused call below must also leave the range untouched.
  EXPECT_LE(range.xmax - range.xmin, kZoomMinimumWidth * 2);
  const PlotRange stopped = range;
  EXPECT_FALSE(ZoomInRange(range));
  EXPECT_TRUE(SameRange(range, stopped));
}

TEST(PlotRangeTest, ZoomAtAPointHalvesAroundItAndStopsBeforeAZeroSpan) {
  PlotRange range;
  // Half of the old width is laid around the point: x becomes 1 ± 2 and y becomes 0.5 ± 1.5.
  ASSERT_TRUE(ZoomRangeAt(range, 1, 0.5L));
  EXPECT_TRUE(SameRange(range, {-1, 3, -1, 2}));
  // Zooming about the same point again and again once reached Xmin = Xmax after about 65 clicks.
  PlotRange deep;
  // Results are ignored because later clicks may be refused; what counts is that the spans stay
  // positive.
  for (int click = 0; click < 200; ++click) ZoomRangeAt(deep, 0.123456789L, -0.5L);
  EXPECT_GT(deep.xmax - deep.xmin, 0);
  EXPECT_GT(deep.ymax - deep.ymin, 0);
  // Near the limits only the bounds inside them move.
  PlotRange edge;
  ZoomRangeAt(edge, 12, 11);
  EXPECT_TRUE(SameRange(edge, {10, 4, 9.5L, 3}));
}

TEST(PlotRangeTest, CentringKeepsTheWidths) {
  PlotRange range{-1, 7, 0, 6};
  CentreRangeOn(range);
  EXPECT_TRUE(SameRange(range, {-4, 4, -3, 3}));
}

TEST(PlotRangeTest, TypedRangesAreCheckedInOrder) {
  struct Case {
    PlotRange range;
    RangeCheck check;
  };
  // Equality is tested on both axes before order, so the last case reports equal y bounds though
  // its x bounds are reversed. Equality has a tolerance, as 1 and 1.0000001 count as the same. The
  // 8191 limit holds for x, whereas y may reach 1e12.
  for (const Case& c : {
           Case{{1, 1.0000001L, -3, 3}, RangeCheck::kSameBounds},
           Case{{-4, 4, 2, 2}, RangeCheck::kSameBounds}, Case{{5, 2, -3, 3}, RangeCheck::kReversed},
           Case{{-4, 4, 3, -3}, RangeCheck::kReversed},
           Case{{-4, 9000, -3, 3}, RangeCheck::kOutsidePixels},
           Case{{-9000, 4, -3, 3}, RangeCheck::kOutsidePixels},
           Case{{-4, 4, -3, 9000}, RangeCheck::kAccepted},
           Case{{-8191, 8191, -1e12L, 1e12L}, RangeCheck::kAccepted},
           Case{{2, 1, 1, 1}, RangeCheck::kSameBounds},  // the first failing test wins
       }) {
    EXPECT_EQ(CheckTypedRange(c.range), c.check)
        << static_cast<double>(c.range.xmin) << ".." << static_cast<double>(c.range.xmax);
  }
}

TEST(PlotRangeTest, NormaliseTRangeRepairsEmptyAndReversedRanges) {
  struct Case {
    long double tmin, tmax, want_min, want_max;
  };
  // Equal bounds get 360 added to the upper one, so -3..-3 becomes -3..357. Reversed bounds are
  // swapped, and a proper range is left alone.
  for (const Case& c :
       {Case{2, 2, 2, 362}, Case{5, 1, 1, 5}, Case{0, 6.25L, 0, 6.25L}, Case{-3, -3, -3, 357}}) {
    long double tmin = c.tmin;
    long double tmax = c.tmax;
    NormaliseTRange(tmin, tmax);
    EXPECT_EQ(tmin, c.want_min);
    EXPECT_EQ(tmax, c.want_max);
  }
}

}  // namespace
