/*
 * Checks text drawing against the font data itself instead of stored pictures. GlyphRows turns a
 * glyph into rows of '#' and '.', and Mask reads a screen rectangle back in the same form, so the
 * two can be compared directly. On that basis the tests cover magnification, justification,
 * vertical direction, clipping at the viewport and the movement of the current position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/bgi_font8x8.h"
#include "platform/video/bgi.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

using BgiTextTest = testing::GraphicsTest;

// The pixels the font gives character `code` at magnification `size` (rows of '#' and '.').
std::vector<std::string> GlyphRows(uint8_t code, int size) {
  // A glyph is eight bytes, one for each row from the top.
  const uint8_t* rows = Bgi8x8Glyph(code);
  std::vector<std::string> out;
  for (int y = 0; y < 8 * size; ++y) {
    std::string row;
    // Bit 7 is the leftmost pixel. Dividing by size repeats each font pixel both ways: at size 3,
    // x 0 to 2 read bit 7 and x 3 to 5 read bit 6.
    for (int x = 0; x < 8 * size; ++x) row += (rows[y / size] >> (7 - x / size)) & 1 ? '#' : '.';
    out.push_back(row);
  }
  return out;
}

// The screen rectangle with colour `colour` as '#' and every other colour as '.'.
std::vector<std::string> Mask(const Vga& vga, int x, int y, int w, int h, int colour) {
  std::vector<std::string> out;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c) row += testing::PlanePixel(vga, x + c, y + r) == colour ? '#' : '.';
    out.push_back(row);
  }
  return out;
}

// Guards the comparisons below: with a blank glyph they would succeed even if nothing were drawn.
bool HasPixels(uint8_t code) {
  const uint8_t* rows = Bgi8x8Glyph(code);
  for (int i = 0; i < 8; ++i) {
    if (rows[i]) return true;
  }
  return false;
}

TEST_F(BgiTextTest, OutTextXYDrawsTheFontsPixelsInTheCurrentColour) {
  ASSERT_TRUE(HasPixels('A'));
  ASSERT_TRUE(HasPixels('g'));
  SetFillStyle(kSolidFill, 2);
  // Paints a ground of colour 2 under the text, so a cell background filled with 0 would be
  // noticed.
  Bar(0, 0, 60, 30);
  SetColor(13);
  OutTextXY(10, 20, "Ag");
  EXPECT_EQ(Mask(vga, 10, 20, 8, 8, 13), GlyphRows('A', 1));
  EXPECT_EQ(Mask(vga, 18, 20, 8, 8, 13), GlyphRows('g', 1));
  // Only set bits are drawn: the rest keeps the background.
  for (int y = 20; y < 28; ++y) {
    for (int x = 10; x < 26; ++x) {
      const int colour = Px(x, y);
      EXPECT_TRUE(colour == 13 || colour == 2) << x << "," << y;
    }
  }
  // Two characters of 8 pixels from x 10 end at 25, so 26 is the first column beyond the text.
  EXPECT_EQ(Px(26, 20), 2);
}

TEST_F(BgiTextTest, CharacterSizeMagnifiesEachPixel) {
  SetTextStyle(kDefaultFont, kHorizDir, 3);
  // Three characters × 8 pixels × size 3 make 72; the height is 8 × 3 = 24.
  EXPECT_EQ(BgiTextWidth("abc"), 72);
  EXPECT_EQ(BgiTextHeight("abc"), 24);
  OutTextXY(100, 100, "W");
  EXPECT_EQ(Mask(vga, 100, 100, 24, 24, 15), GlyphRows('W', 3));
}

TEST_F(BgiTextTest, JustificationPlacesTheTextBoxAroundThePoint) {
  struct Case {
    int horiz, vert;
    int left, top;  // where "AB" (16 × 8) lands for the point (200, 100)
  };
  // Centring moves the box back by half its size and right or bottom by all of it: x 200 becomes
  // 192 or 184, y 100 becomes 96 or 92.
  for (const Case& c : {Case{kLeftText, kTopText, 200, 100}, Case{kCenterText, kTopText, 192, 100},
                        Case{kRightText, kTopText, 184, 100}, Case{kLeftText, kCenterText, 200, 96},
                        Case{kLeftText, kBottomText, 200, 92}}) {
    // The boxes of successive cases overlap, so text left from one would spoil the next.
    ClearDevice();
    SetTextJustify(c.horiz, c.vert);
    OutTextXY(200, 100, "AB");
    EXPECT_EQ(Mask(vga, c.left, c.top, 8, 8, 15), GlyphRows('A', 1)) << c.horiz << "/" << c.vert;
    EXPECT_EQ(Mask(vga, c.left + 8, c.top, 8, 8, 15), GlyphRows('B', 1))
        << c.horiz << "/" << c.vert;
  }
}

TEST_F(BgiTextTest, VerticalTextReadsUpwards) {
  SetTextStyle(kDefaultFont, kVertDir, 1);
  OutTextXY(50, 50, "AB");  // left/top: the box is 8 wide, 16 high; "A" at its bottom
  const std::vector<std::string> a = GlyphRows('A', 1);
  const std::vector<std::string> b = GlyphRows('B', 1);
  // "A" fills rows 58 to 65 and "B" rows 50 to 57. The top left pixel of "A", for example, lands
  // at 50,65, the bottom left of its cell.
  for (int gy = 0; gy < 8; ++gy) {
    for (int gx = 0; gx < 8; ++gx) {
      // Glyph pixel (gx, gy) turns to (gy, 7 − gx) within its cell.
      EXPECT_EQ(Px(50 + gy, 58 + 7 - gx) == 15, a[gy][gx] == '#') << "A " << gx << "," << gy;
      EXPECT_EQ(Px(50 + gy, 50 + 7 - gx) == 15, b[gy][gx] == '#') << "B " << gx << "," << gy;
    }
  }
}

TEST_F(BgiTextTest, CharactersThatDoNotFitTheViewportAreLeftOut) {
  ASSERT_TRUE(HasPixels('M'));
  // The viewport is 20 pixels wide, room for two characters of 8 but not three. Text coordinates
  // count from its corner.
  SetViewPort(100, 100, 119, 119, true);
  OutTextXY(0, 0, "MMM");  // the third character would reach x 124
  EXPECT_EQ(Mask(vga, 100, 100, 8, 8, 15), GlyphRows('M', 1));
  EXPECT_EQ(Mask(vga, 108, 100, 8, 8, 15), GlyphRows('M', 1));
  // The third character is dropped whole, not cut, so even its columns 116 to 119 inside the
  // viewport stay empty.
  EXPECT_EQ(Mask(vga, 116, 100, 8, 8, 15), std::vector<std::string>(8, "........"));
  OutTextXY(0, 15, "M");  // would reach row 122
  EXPECT_EQ(Mask(vga, 100, 115, 8, 5, 15), std::vector<std::string>(5, "........"));
}

TEST_F(BgiTextTest, WindowRestingTextStateReadsBack) {
  SetTextStyle(kSmallFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  TextSettingsType text;
  GetTextSettings(text);
  EXPECT_EQ(text.font, kSmallFont);
  EXPECT_EQ(text.direction, kHorizDir);
  EXPECT_EQ(text.char_size, 4);
  EXPECT_EQ(text.horiz, kLeftText);
  EXPECT_EQ(text.vert, kTopText);
  EXPECT_EQ(GraphResult(), kGrOk);
}

TEST_F(BgiTextTest, OutTextMovesTheCurrentPositionAlongLeftJustifiedText) {
  MoveTo(10, 10);
  OutText("abc");
  // Three characters of 8 pixels move x from 10 to 34.
  EXPECT_EQ(GetX(), 34);
  EXPECT_EQ(GetY(), 10);
  SetTextJustify(kCenterText, kTopText);
  OutText("abc");
  // Centred text leaves the position where it was.
  EXPECT_EQ(GetX(), 34);
}

}  // namespace
}  // namespace vpc
