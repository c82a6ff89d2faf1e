/*
 * Checks filled bars, viewports, fill patterns and single pixels on the 640 × 480 screen. Drawing
 * calls take coordinates relative to the viewport, while At and Px read the screen itself, so a
 * test sees both the offset and what was clipped. Pictures show each pixel as a hex colour digit,
 * with a dot for colour 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/bgi.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

using Rows = std::vector<std::string>;
using BgiRasterTest = testing::GraphicsTest;

struct BarCase {
  const char* name;
  int x1, y1, x2, y2;
  Rows expected;  // the 8 × 6 screen rectangle at (8, 8)
};

class BgiBarTest : public testing::GraphicsTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BgiBarTest, FillsBothCornersAndNothingMore) {
  const BarCase& c = GetParam();
  SetFillStyle(kSolidFill, 6);
  // Both corners are included, so (9, 9) to (12, 11) gives 4 × 3 pixels, in whichever order they
  // are passed.
  Bar(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(At(8, 8, 8, 6), c.expected) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Corners, BgiBarTest,
    ::testing::Values(
        BarCase{"box", 9, 9, 12, 11,
                {"........", ".6666...", ".6666...", ".6666...", "........", "........"}},
        BarCase{"corners given reversed", 12, 11, 9, 9,
                {"........", ".6666...", ".6666...", ".6666...", "........", "........"}},
        BarCase{"one pixel", 10, 10, 10, 10,
                {"........", "........", "..6.....", "........", "........", "........"}},
        BarCase{"across a byte boundary", 14, 12, 17, 12,
                {"........", "........", "........", "........", "......66", "........"}}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return "case" + std::to_string(info.index); });
// clang-format on

TEST_F(BgiRasterTest, ViewportOffsetsAndClipsDrawing) {
  SetFillStyle(kSolidFill, 2);
  SetViewPort(100, 100, 103, 102, true);
  // The bar spans screen columns 95 to 101, but only 100 and 101, on rows 100 to 102, lie in the
  // viewport.
  Bar(-5, -5, 1, 10);
  PutPixel(3, 0, 9);
  PutPixel(4, 0, 9);  // outside: clipped
  EXPECT_EQ(At(98, 98, 8, 7), (Rows{"........", "........", "..22.9..", "..22....", "..22....",
                                    "........", "........"}));
  EXPECT_EQ(GetPixel(3, 0), 9);
  EXPECT_EQ(GetPixel(0, 0), 2);
}

TEST_F(BgiRasterTest, ViewportWithoutClippingOnlyOffsets) {
  SetFillStyle(kSolidFill, 2);
  SetViewPort(100, 100, 103, 102, false);
  // The same viewport no longer cuts: screen columns 99 to 105 on rows 99 and 100 are filled.
  Bar(-1, -1, 5, 0);
  EXPECT_EQ(At(98, 98, 8, 4), (Rows{"........", ".2222222", ".2222222", "........"}));
}

TEST_F(BgiRasterTest, NothingIsDrawnOutsideTheScreen) {
  SetFillStyle(kSolidFill, 4);
  SetViewPort(600, 440, 639, 479, false);
  const std::vector<uint8_t> before = testing::Snapshot(vga);
  // With the viewport's origin added, these bars cover screen columns −100 to −1 and 640 to 690.
  Bar(-700, 0, -601, 10);   // left of the screen: nothing wraps onto the rows above
  Bar(40, -500, 90, -450);  // right of the screen
  EXPECT_EQ(testing::Snapshot(vga), before);
  // This bar starts on the screen, at (630, 470), and is cut at the last pixel, (639, 479).
  Bar(30, 30, 100, 100);
  EXPECT_EQ(Px(639, 479), 4);
  EXPECT_EQ(Px(0, 0), 0);
}

TEST_F(BgiRasterTest, ClearViewPortClearsOnlyTheViewport) {
  SetFillStyle(kSolidFill, 7);
  Bar(0, 0, 20, 20);
  SetViewPort(5, 5, 10, 6, true);
  // ClearViewPort also returns the current position to the origin, so it is moved away first.
  MoveTo(3, 3);
  ClearViewPort();
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(At(4, 4, 8, 4), (Rows{"77777777", "7......7", "7......7", "77777777"}));
}

TEST_F(BgiRasterTest, UserPatternDrawsSetBitsInItsColourAndClearBitsInColour0) {
  SetFillStyle(kSolidFill, 9);
  Bar(0, 0, 31, 15);  // the background is overwritten, clear bits included
  // Row 1 uses 0x42, columns 1 and 6, which fall at x 9 and 6 within the bar; row 8 comes round to
  // the first byte, 0x81, and lights x 7 and 8.
  SetFillPattern({0x81, 0x42, 0x00, 0xFF, 0x0F, 0xF0, 0x18, 0x24}, 5);
  Bar(3, 1, 12, 8);
  // The pattern is aligned to the screen: row y uses byte y mod 8, bit 7 is column 0 mod 8.
  EXPECT_EQ(At(0, 0, 16, 10),
            (Rows{"9999999999999999", "999...5..5...999", "999..........999", "9995555555555999",
                  "999.5555....5999", "9995....5555.999", "99955......55999", "999..5....5..999",
                  "999....55....999", "9999999999999999"}));
}

struct PatternCase {
  int pattern;
  uint8_t row0;
  uint8_t row1;
};

class BgiFillPatternTest : public testing::GraphicsTest,
                           public ::testing::WithParamInterface<PatternCase> {};

TEST_P(BgiFillPatternTest, StandardPatternsFillTheirRows) {
  const PatternCase& c = GetParam();
  SetFillStyle(kSolidFill, 3);
  // Colour 3 underneath shows that clear bits are painted in colour 0 and not skipped.
  Bar(0, 0, 7, 1);
  SetFillStyle(c.pattern, 10);
  Bar(0, 0, 7, 1);
  for (int x = 0; x < 8; ++x) {
    // Bit 7 is the leftmost pixel, so a row of 0x01 lights only x = 7.
    EXPECT_EQ(Px(x, 0), (c.row0 >> (7 - x)) & 1 ? 10 : 0) << "pattern " << c.pattern << " x " << x;
    EXPECT_EQ(Px(x, 1), (c.row1 >> (7 - x)) & 1 ? 10 : 0) << "pattern " << c.pattern << " x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, BgiFillPatternTest,
    ::testing::Values(PatternCase{kEmptyFill, 0x00, 0x00}, PatternCase{kSolidFill, 0xFF, 0xFF},
                      PatternCase{kLineFill, 0xFF, 0xFF}, PatternCase{kLtSlashFill, 0x01, 0x02},
                      PatternCase{kHatchFill, 0xFF, 0x88}, PatternCase{kXHatchFill, 0x81, 0x42},
                      PatternCase{kInterleaveFill, 0xCC, 0x33},
                      PatternCase{kCloseDotFill, 0x88, 0x00}));

TEST_F(BgiRasterTest, PutPixelAlwaysCopiesAndGetPixelReadsBack) {
  SetWriteMode(kXorPut);
  PutPixel(10, 10, 5);
  // A copy leaves 5, where exclusive-or would bring the pixel back to 0.
  PutPixel(10, 10, 5);
  EXPECT_EQ(Px(10, 10), 5);
  PutPixel(11, 10, 0x1C);  // colours keep four bits
  EXPECT_EQ(GetPixel(11, 10), 0x0C);
  // Reading outside the screen gives 0.
  EXPECT_EQ(GetPixel(-1, 10), 0);
}

TEST_F(BgiRasterTest, DrawingMarksTheFrameChanged) {
  // TakeFrameChanged returns the mark and clears it, so this call drops one left by earlier
  // drawing; reading a pixel must not set it again.
  vga.TakeFrameChanged();
  GetPixel(0, 0);
  EXPECT_FALSE(vga.TakeFrameChanged());
  Bar(0, 0, 1, 1);
  EXPECT_TRUE(vga.TakeFrameChanged());
}

}  // namespace
}  // namespace vpc
