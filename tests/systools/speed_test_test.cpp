// The speed test: the index and its rounding, the chart's scale and bar heights, the bar
// capped at the chart's top, and the tick-counted measurement (headless: a fixed cost per
// round), also across midnight.

#include "systools/speed_test.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_clock.h"
#include "platform/video/video_fixture.h"
#include "systools/systools_fixture.h"
#include "ui/screen.h"

namespace systools_testing {
namespace {

TEST(SpeedIndexTest, RoundsToTheNearestWithHalvesToEven) {
  struct Case {
    uint32_t rounds;
    uint32_t index;
  };
  for (const Case& c : {Case{0, 0}, Case{9, 0}, Case{10, 0}, Case{11, 1}, Case{30, 2}, Case{50, 2}, Case{51, 3},
                        Case{70, 4}, Case{4294967295u, 214748365u}}) {
    EXPECT_EQ(SpeedIndexOf(c.rounds), c.index) << c.rounds;
  }
}

TEST(SpeedIndexTest, TheScaleIsTheFirstLimitAboveTheIndexAndTheFastestReference) {
  struct Case {
    uint32_t index;
    uint32_t limit;
  };
  for (const Case& c : {Case{0, 1500}, Case{500, 1500}, Case{1499, 1500}, Case{1500, 3000}, Case{5999, 6000},
                        Case{6000, 20000}, Case{19999, 20000}, Case{20000, 20000}, Case{25000, 20000},
                        Case{4000000000u, 20000}}) {
    EXPECT_EQ(SpeedScaleLimit(c.index), c.limit) << c.index;
  }
  EXPECT_EQ(SpeedBarHeight(500, 1500), 43u);
  EXPECT_EQ(SpeedBarHeight(1164, 1500), 101u);
  EXPECT_EQ(SpeedBarHeight(25000, 20000), 162u);  // 162.5: the even neighbour
  EXPECT_EQ(SpeedBarHeight(4000000000u, 20000), 26000000u);  // no overflow on the way
}

class SpeedChartTest : public SystoolsTest {
 protected:
  static constexpr int kX = 100;
  static constexpr int kY = 50;
  // Row 1's bar: x0 = x + 2, its own colour from x0 - 1 to x0 + 13.
  static constexpr int kBarColumn = kX + 2 + 6;
  int BarTop() const {
    int y = kY + 155;
    while (y > kY && Px(kBarColumn, y - 1) == 9) --y;
    return y;
  }
};

TEST_F(SpeedChartTest, ABarStandsOnTheBaselineAtItsScaledHeight) {
  vpc::SetViewPort(0, 0, 639, 479, true);
  SpeedDrawChart(kX, kY, 500);
  // The bar itself reaches one pixel above its outline: y + 157 - h - 1.
  EXPECT_EQ(BarTop(), kY + 157 - 43 - 1);
  EXPECT_EQ(Px(kBarColumn, kY + 155), 9);
}

TEST_F(SpeedChartTest, AnIndexBeyondTheScaleIsCappedAtTheChartTopAndMarked) {
  vpc::SetViewPort(0, 0, 639, 479, true);
  SpeedDrawChart(kX, kY, 25000);
  const int top = kY + 157 - kSpeedChartHeight - 1;
  int white = 0;
  for (int y = top; y < top + 12; ++y) white += Px(kBarColumn, y) == kColourHighlight ? 1 : 0;
  EXPECT_GT(white, 0) << "the cut mark across the bar";
  // Above the bar only its value, below the heading's rows: it stands 15 pixels above the
  // bar's outline, which is one pixel below the bar's top.
  EXPECT_GE(top + 1 - 15, kY + 12);
  EXPECT_NE(Px(kBarColumn, top - 1), 9);
  EXPECT_EQ(Px(kBarColumn, top + 11), 9);
}

TEST_F(SpeedChartTest, TheChartLeavesTheFillAsItWasSoARetestClearsInTheFaceColour) {
  vpc::SetViewPort(0, 0, 639, 479, true);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  SpeedDrawChart(kX, kY, 500);
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  EXPECT_EQ(fill.pattern, vpc::kSolidFill);
  EXPECT_EQ(fill.color, kColourFace);
}

TEST_F(SpeedChartTest, TheMeasurementCountsSeventyTwoTickChanges) {
  // Headless, a round costs 100 microseconds of machine time: 72 ticks of 54 925 us hold
  // about 39 546 rounds, less up to one tick for the phase of the first.
  const uint64_t start_us = machine.now_us();
  const uint32_t rounds = SpeedCountRounds();
  const uint64_t spent_us = machine.now_us() - start_us;
  EXPECT_GE(rounds, 38990u);
  EXPECT_LE(rounds, 39550u);
  EXPECT_GE(spent_us, 71u * 54925u);
  EXPECT_LE(spent_us, 72u * 54926u + 100u);
}

TEST_F(SpeedChartTest, AMeasurementOverMidnightNeitherHangsNorEndsAtOnce) {
  ASSERT_EQ(vpc::DosSetTime(23, 59, 58, 0), vpc::kDosOk);
  const uint64_t start_us = machine.now_us();
  const uint32_t rounds = SpeedCountRounds();
  EXPECT_GE(rounds, 38990u);
  EXPECT_LE(rounds, 39550u);
  EXPECT_LE(machine.now_us() - start_us, 72u * 54926u + 100u);
  EXPECT_EQ(vpc::DosGetTime().hour, 0);
}

}  // namespace
}  // namespace systools_testing
