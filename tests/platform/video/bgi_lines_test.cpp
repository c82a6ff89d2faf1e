/*
 * Checks the exact pixels of lines, rectangles and polygons under different styles, widths and
 * write modes. Results are compared as pictures of hex colour digits, where a dot is colour 0.
 * Exclusive-or mode doubles as a probe for pixels drawn twice, since a second drawing cancels the
 * first. Drawing a line from its other end must give the same pixels, which is what lets a shape
 * be erased by repeating it in either direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/bgi.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

using Rows = std::vector<std::string>;
using BgiLinesTest = testing::GraphicsTest;

struct StyleCase {
  const char* name;
  int style;
  uint16_t pattern;
  const char* pixels;  // 32 pixels of a horizontal line from its left end
};

class BgiLineStyleTest : public testing::GraphicsTest,
                         public ::testing::WithParamInterface<StyleCase> {};

TEST_P(BgiLineStyleTest, HorizontalAndVerticalLinesFollowThePattern) {
  const StyleCase& c = GetParam();
  SetLineStyle(c.style, c.pattern, kNormWidth);
  Line(31, 5, 0, 5);  // drawn from the right: the pattern still starts at the left end
  EXPECT_EQ(At(0, 5, 32, 1)[0], c.pixels) << c.name;
  Line(40, 0, 40, 31);
  std::string column;
  for (const std::string& row : At(40, 0, 1, 32)) column += row;
  EXPECT_EQ(column, c.pixels) << c.name;
}

// The pattern argument matters only with kUserBitLn; the other styles pass 0 and still draw their
// own pattern. A user pattern runs from bit 15 down: 0x5555 starts with a clear bit, so its first
// pixel is blank. 32 pixels show the 16 bits twice.
INSTANTIATE_TEST_SUITE_P(
    Styles, BgiLineStyleTest,
    ::testing::Values(
        StyleCase{"solid", kSolidLn, 0, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        StyleCase{"dotted", kDottedLn, 0, "FF..FF..FF..FF..FF..FF..FF..FF.."},
        StyleCase{"centre", kCenterLn, 0, "FFFFFF...FFFF...FFFFFF...FFFF..."},
        StyleCase{"dashed", kDashedLn, 0, "FFFFF...FFFFF...FFFFF...FFFFF..."},
        StyleCase{"user 5555h", kUserBitLn, 0x5555, ".F.F.F.F.F.F.F.F.F.F.F.F.F.F.F.F"},
        StyleCase{"user AAAAh", kUserBitLn, 0xAAAA, "F.F.F.F.F.F.F.F.F.F.F.F.F.F.F.F."},
        StyleCase{"user F00Fh", kUserBitLn, 0xF00F, "FFFF........FFFFFFFF........FFFF"}),
    [](const ::testing::TestParamInfo<StyleCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, and the case names contain
      // spaces, so the index is used instead.
      return "case" + std::to_string(info.index);
    });

struct ShapeCase {
  const char* name;
  int x1, y1, x2, y2;
  Rows expected;  // the screen from (0, 0)
};

class BgiLineShapeTest : public testing::GraphicsTest,
                         public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(BgiLineShapeTest, LinesCoverTheSamePixelsInEitherDirection) {
  const ShapeCase& c = GetParam();
  // The picture sets the size of the area compared, so it needs at least one row.
  const int w = static_cast<int>(c.expected[0].size());
  const int h = static_cast<int>(c.expected.size());
  Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(At(0, 0, w, h), c.expected) << c.name;
  ClearDevice();
  Line(c.x2, c.y2, c.x1, c.y1);
  EXPECT_EQ(At(0, 0, w, h), c.expected) << c.name << " reversed";
}

// Halfway points go towards the left or top end. In the shallow case y is 0.5 at x = 1 and stays
// on row 0; in the rising case it is 1.5 there and goes to row 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BgiLineShapeTest,
    ::testing::Values(ShapeCase{"shallow", 0, 0, 4, 2, {"FF...", "..FF.", "....F"}},
                      ShapeCase{"steep", 0, 0, 2, 4, {"F..", "F..", ".F.", ".F.", "..F"}},
                      ShapeCase{"rising", 0, 2, 4, 0, {"....F", "..FF.", "FF..."}},
                      ShapeCase{"diagonal", 0, 0, 3, 3, {"F...", ".F..", "..F.", "...F"}},
                      ShapeCase{"point", 1, 1, 1, 1, {"...", ".F.", "..."}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
      return "case" + std::to_string(info.index);
    });

TEST_F(BgiLinesTest, ThickLinesAreThreePixelsAcrossTheirMajorAxis) {
  SetLineStyle(kSolidLn, 0, kThickWidth);
  Line(2, 2, 6, 2);
  Line(10, 1, 10, 4);
  // This line is mostly horizontal, so its pixels on rows 1, 1, 2 and 2 each grow one row up and
  // one down, while its ends stay at columns 14 and 17.
  Line(14, 1, 17, 2);
  EXPECT_EQ(At(0, 0, 19, 6),
            (Rows{"..............FF...", "..FFFFF..FFF..FFFF.", "..FFFFF..FFF..FFFF.",
                  "..FFFFF..FFF....FF.", ".........FFF.......", "..................."}));
}

TEST_F(BgiLinesTest, RectangleOutlineIncludesEveryCornerOnce) {
  // A corner drawn by both of its edges would cancel to colour 0 and leave a gap.
  SetWriteMode(kXorPut);
  Rectangle(15, 13, 10, 10);
  EXPECT_EQ(At(9, 9, 8, 6),
            (Rows{"........", ".FFFFFF.", ".F....F.", ".F....F.", ".FFFFFF.", "........"}));
}

TEST_F(BgiLinesTest, ThickRectangleIsAThreePixelRing) {
  SetWriteMode(kXorPut);  // each pixel drawn once, so none cancels out
  SetLineStyle(kSolidLn, 0, kThickWidth);
  // The ring reaches one pixel either side of each edge, x 9 to 17 and y 9 to 16, leaving a hole
  // of 3 × 2.
  Rectangle(10, 10, 16, 15);
  EXPECT_EQ(At(8, 8, 11, 10),
            (Rows{"...........", ".FFFFFFFFF.", ".FFFFFFFFF.", ".FFFFFFFFF.", ".FFF...FFF.",
                  ".FFF...FFF.", ".FFFFFFFFF.", ".FFFFFFFFF.", ".FFFFFFFFF.", "..........."}));
}

TEST_F(BgiLinesTest, DottedFocusRectangleInExclusiveOr) {
  SetColor(2);
  SetWriteMode(kXorPut);
  SetLineStyle(kUserBitLn, 0xAAAA, kNormWidth);
  // The corners belong to the horizontal edges. The vertical edges light row 22, as if counted
  // from the corner at row 20; a pattern restarted at row 21 would light 21 and 23.
  Rectangle(20, 20, 27, 24);
  EXPECT_EQ(At(20, 20, 8, 5), (Rows{"2.2.2.2.", "........", "2......2", "........", "2.2.2.2."}));
}

struct XorCase {
  const char* name;
  int style;
  uint16_t pattern;
  int thickness;
};

class BgiXorTest : public testing::GraphicsTest, public ::testing::WithParamInterface<XorCase> {};

TEST_P(BgiXorTest, DrawingTwiceInExclusiveOrRestoresTheScreen) {
  const XorCase& c = GetParam();
  testing::FillNoise(vga);
  const std::vector<uint8_t> before = testing::Snapshot(vga);
  SetColor(11);
  SetWriteMode(kXorPut);
  SetLineStyle(c.style, c.pattern, c.thickness);
  const PointType poly[] = {{300, 300}, {350, 310}, {320, 380}, {300, 300}};
  for (int pass = 0; pass < 2; ++pass) {
    Line(5, 7, 200, 93);
    Line(100, 10, 97, 300);
    Rectangle(50, 60, 250, 200);
    Rectangle(400, 400, 401, 401);
    // LineTo moves the current position, so each pass must set it again to draw the same line.
    MoveTo(600, 5);
    LineTo(500, 30);
    DrawPoly(4, poly);
    // Without this check the test would also pass if nothing were drawn.
    if (pass == 0) {
      EXPECT_NE(testing::Snapshot(vga), before) << c.name;
    }
  }
  EXPECT_EQ(testing::Snapshot(vga), before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Styles, BgiXorTest,
                         ::testing::Values(XorCase{"solid", kSolidLn, 0, kNormWidth},
                                           XorCase{"solid thick", kSolidLn, 0, kThickWidth},
                                           XorCase{"dashed thick", kDashedLn, 0, kThickWidth},
                                           XorCase{"user AAAAh", kUserBitLn, 0xAAAA, kNormWidth}),
                         [](const ::testing::TestParamInfo<XorCase>& info) {
                           return "case" + std::to_string(info.index);
                         });

TEST_F(BgiLinesTest, LinesAreClippedToTheViewport) {
  SetViewPort(10, 10, 20, 20, true);
  // On the screen the line runs from x 5 to 40; clipping keeps 10 to 20, which is 11 pixels.
  Line(-5, 5, 30, 5);
  EXPECT_EQ(At(8, 15, 15, 1)[0], ".." + std::string(11, 'F') + "..");
  SetViewPort(10, 10, 20, 20, false);
  // Without clipping all 36 pixels from x 5 to 40 appear.
  Line(-5, 6, 30, 6);
  EXPECT_EQ(At(4, 16, 38, 1)[0], "." + std::string(36, 'F') + ".");
}

TEST_F(BgiLinesTest, CurrentPositionMovesWithLineToAndLineRel) {
  SetViewPort(100, 100, 200, 200, true);
  MoveTo(5, 5);
  LineTo(8, 5);
  LineRel(0, 2);
  EXPECT_EQ(GetX(), 8);
  EXPECT_EQ(GetY(), 7);
  EXPECT_EQ(At(104, 104, 6, 5), (Rows{"......", ".FFFF.", "....F.", "....F.", "......"}));
}

TEST_F(BgiLinesTest, DrawPolyJoinsThePoints) {
  // The first point is repeated at the end to give the third side.
  const PointType triangle[] = {{0, 0}, {4, 0}, {0, 4}, {0, 0}};
  DrawPoly(4, triangle);
  EXPECT_EQ(At(0, 0, 5, 5), (Rows{"FFFFF", "F..F.", "F.F..", "FF...", "F...."}));
  // A single point makes no line and is reported as an error.
  DrawPoly(1, triangle);
  EXPECT_EQ(GraphResult(), kGrError);
}

}  // namespace
}  // namespace vpc
