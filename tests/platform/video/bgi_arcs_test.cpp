/*
 * Draws circles and pie slices and compares the screen with small pictures or single probed
 * pixels. In a picture each character is a pixel's colour as a hex digit, with a dot for colour 0.
 * The current colour draws the outline and the fill style paints the inside, so giving them
 * different values shows which of the two reached a pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/bgi.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

using Rows = std::vector<std::string>;
using BgiArcsTest = testing::GraphicsTest;

TEST_F(BgiArcsTest, FullPieSliceIsAFilledDiscWithItsOutline) {
  SetColor(14);
  SetFillStyle(kSolidFill, 4);
  // Radius 5 gives 11 pixels across, 45 to 55, inside a 13-pixel window with a blank border. At
  // 360 degrees no closing radius crosses the fill.
  PieSlice(50, 50, 0, 360, 5);
  EXPECT_EQ(
      At(44, 44, 13, 13),
      (Rows{".............", "....EEEEE....", "...E44444E...", "..E4444444E..", ".E444444444E.",
            ".E444444444E.", ".E444444444E.", ".E444444444E.", ".E444444444E.", "..E4444444E..",
            "...E44444E...", "....EEEEE....", "............."}));
}

TEST_F(BgiArcsTest, PupilDrawnAndErasedByItsBackgroundColour) {
  // A pupil: drawn in colour 0 on the eye's white, erased by the same disc in colour 15.
  SetFillStyle(kSolidFill, 15);
  Bar(0, 0, 40, 40);
  const std::vector<uint8_t> white = testing::Snapshot(vga);
  SetColor(0);
  SetFillStyle(kSolidFill, 0);
  PieSlice(20, 20, 0, 360, 5);
  EXPECT_EQ(Px(20, 20), 0);
  EXPECT_EQ(Px(25, 20), 0);
  EXPECT_EQ(Px(26, 20), 15);
  SetColor(15);
  SetFillStyle(kSolidFill, 15);
  // White returns everywhere only if this disc covers every pixel of the first, outline included.
  PieSlice(20, 20, 0, 360, 5);
  EXPECT_EQ(testing::Snapshot(vga), white);
}

TEST_F(BgiArcsTest, CircleDrawsTheOutlineOnly) {
  SetFillStyle(kSolidFill, 3);
  Bar(0, 0, 20, 20);
  SetColor(9);
  Circle(10, 10, 5);
  EXPECT_EQ(
      At(4, 4, 13, 13),
      (Rows{"3333333333333", "3333999993333", "3339333339333", "3393333333933", "3933333333393",
            "3933333333393", "3933333333393", "3933333333393", "3933333333393", "3393333333933",
            "3339333339333", "3333999993333", "3333333333333"}));
}

TEST_F(BgiArcsTest, ThickCircleIsARingThreePixelsWide) {
  SetLineStyle(kSolidLn, 0, kThickWidth);
  Circle(100, 100, 10);
  // The thick line adds one pixel either side of radius 10, so distances 9 to 11 are lit.
  for (int dx = -12; dx <= 12; ++dx) {
    const bool ring = dx >= 9 || dx <= -9;
    const bool outside = dx >= 12 || dx <= -12;
    EXPECT_EQ(Px(100 + dx, 100), ring && !outside ? 15 : 0) << dx;
    EXPECT_EQ(Px(100, 100 + dx), ring && !outside ? 15 : 0) << dx;
  }
}

TEST_F(BgiArcsTest, PartialPieSliceFillsItsSectorOnly) {
  SetColor(1);
  SetFillStyle(kSolidFill, 2);
  // Angles run anticlockwise from the right, so 0 to 90 is the quarter with larger x and smaller
  // y.
  PieSlice(100, 100, 0, 90, 20);
  EXPECT_EQ(Px(110, 90), 2);   // upper right: inside
  EXPECT_EQ(Px(90, 90), 0);    // upper left
  EXPECT_EQ(Px(90, 110), 0);   // lower left
  EXPECT_EQ(Px(110, 110), 0);  // lower right
  EXPECT_EQ(Px(120, 100), 1);  // the arc's ends and the closing radii
  EXPECT_EQ(Px(100, 80), 1);
  EXPECT_EQ(Px(110, 100), 1);
  EXPECT_EQ(Px(100, 90), 1);
}

TEST_F(BgiArcsTest, DiscIsClippedToTheViewport) {
  SetViewPort(100, 100, 199, 199, true);
  SetFillStyle(kSolidFill, 5);
  // The centre is screen (100, 100), the viewport's corner, so only the lower right quarter may
  // show; unclipped, the disc would cover (95, 95).
  PieSlice(0, 0, 0, 360, 10);
  EXPECT_EQ(Px(105, 105), 5);
  EXPECT_EQ(Px(99, 100), 0);
  EXPECT_EQ(Px(100, 99), 0);
  EXPECT_EQ(Px(95, 95), 0);
}

}  // namespace
}  // namespace vpc
