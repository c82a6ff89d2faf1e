/*
 * Compares bevels, panels, the shadow strip, group boxes and the exploding frame with exact pixels
 * on the emulated screen. Most tests paint a small background with Clear, call one drawing
 * function and read single pixels or a small picture back. The last two tests look at time
 * instead: they use the machine's clock and the video frame number to check the pacing by vertical
 * retrace. Drawing colour, line style and viewport are global BGI state, so some tests also check
 * what a function leaves set.
 */
#include "ui/bevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/video/bgi.h"
#include "platform/video/vga.h"
#include "ui/text.h"
#include "ui/ui_fixture.h"

namespace {

using Picture = std::vector<std::string>;

class BevelsTest : public ui_testing::UiTest {
 protected:
  // A background of colour 9, so that colour 0 lines show.
  void Clear(int colour = 9) {
    vpc::SetFillStyle(vpc::kSolidFill, colour);
    vpc::Bar(0, 0, 60, 60);
  }
};

// One bevel kind with the colour expected on its bottom and right edges and the one on its top and
// left edges.
struct BevelCase {
  int kind;
  int bottom_right;
  int top_left;
};

class BevelKindTest : public BevelsTest, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(BevelKindTest, EdgesTakeTheKindsColoursTopLeftDrawnLast) {
  Clear();
  Bevel(2, 3, 12, 9, GetParam().kind);
  const int br = GetParam().bottom_right;
  const int tl = GetParam().top_left;
  // The bevel's corners are inclusive, so (2, 3) to (12, 9) has its bottom line on row 9 and its
  // right line on column 12.
  EXPECT_EQ(Px(7, 9), br) << "bottom";
  EXPECT_EQ(Px(12, 6), br) << "right";
  EXPECT_EQ(Px(12, 9), br) << "bottom-right corner";
  EXPECT_EQ(Px(7, 3), tl) << "top";
  EXPECT_EQ(Px(2, 6), tl) << "left";
  EXPECT_EQ(Px(2, 9), tl) << "bottom-left corner";
  EXPECT_EQ(Px(12, 3), tl) << "top-right corner";
  EXPECT_EQ(Px(7, 6), 9) << "inside";
  // Kind 1 draws its top and left edges last, in 15, so a 0 here is not simply the last edge's
  // colour.
  EXPECT_EQ(vpc::GetColor(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BevelKindTest,
                         ::testing::Values(BevelCase{1, 0, 15}, BevelCase{2, 15, 0}, BevelCase{3, 1, 3},
                                           BevelCase{4, 3, 1}, BevelCase{5, 1, 15}, BevelCase{6, 15, 1},
                                           BevelCase{7, 12, 0}, BevelCase{8, 12, 0}));

TEST_F(BevelsTest, BevelFrameAddsADarkInnerLineOnTheShadowedSides) {
  Clear();
  BevelFrame(0, 0, 7, 5, 2);  // sunken: inner line along the top and the left
  // Each string is one row and each character one pixel, as a hexadecimal digit, with a dot for
  // colour 0.
  EXPECT_EQ(At(0, 0, 8, 6), (Picture{"........",
                                     ".111119F",
                                     ".199999F",
                                     ".199999F",
                                     ".999999F",
                                     ".FFFFFFF"}));
  Clear();
  BevelFrame(0, 0, 7, 5, 1);  // raised: inner line along the bottom and the right
  EXPECT_EQ(At(0, 0, 8, 6), (Picture{"FFFFFFFF",
                                     "F999999.",
                                     "F999991.",
                                     "F999991.",
                                     "F911111.",
                                     "F......."}));
  Clear();
  BevelFrame(0, 0, 7, 5, 7);  // other kinds: the bevel only
  // (2, 1) and (6, 4) lie on the inner lines that kinds 2 and 1 would draw, so the background must
  // still show there.
  EXPECT_EQ(Px(2, 1), 9);
  EXPECT_EQ(Px(6, 4), 9);
}

TEST_F(BevelsTest, RaisedPanelDrawsItsOutlineTwoPixelsOutside) {
  Clear();
  // The face is 4 by 3 pixels, columns 2 to 5 and rows 2 to 4. The outline therefore runs from
  // column 0 to 7 and from row 0 to 6, and column 8 and row 7 stay background.
  RaisedPanel(2, 2, 4, 3);
  EXPECT_EQ(At(0, 0, 9, 8), (Picture{"111111119",
                                     "1FFFFFF.9",
                                     "1F22221.9",
                                     "1F22221.9",
                                     "1F22221.9",
                                     "1111111.9",
                                     "........9",
                                     "999999999"}));
}

TEST_F(BevelsTest, PanelKindsDrawEntryFieldAndSunkenFaces) {
  // Kind 2, the white entry field: colour 1 and 0 lines top and left, colour 15 bottom and
  // right, the face colour 2 showing between.
  const Picture kind2 = {"111111F",
                         "1....2F",
                         "1.FFF2F",
                         "1.FFF2F",
                         "1.2222F",
                         "1FFFFFF",
                         "9999999"};
  Clear();
  // The 3 by 2 field covers columns 2 to 4 and rows 2 and 3. Two pixels of lines on each side make
  // 7 by 6, so the picture's last row is untouched background.
  Panel(2, 2, 3, 2, 2);
  EXPECT_EQ(At(0, 0, 7, 7), kind2);
  Clear();
  Panel(2, 2, 3, 2, 0);
  EXPECT_EQ(At(0, 0, 7, 7), kind2) << "kind 0 is drawn as kind 2";

  Clear();
  // Kind 4 keeps the outer lines of kind 2 but fills the field with the face colour 2 and puts
  // colour 1 on the inner right and bottom.
  Panel(2, 2, 3, 2, 4);
  EXPECT_EQ(At(0, 0, 7, 7), (Picture{"111111F",
                                     "1....1F",
                                     "1.2221F",
                                     "1.2221F",
                                     "1.1111F",
                                     "1FFFFFF",
                                     "9999999"}));
  Clear();
  Panel(2, 2, 3, 2, 7);
  EXPECT_EQ(At(2, 2, 3, 2), (Picture{"333", "333"}));

  Clear();
  Panel(2, 2, 3, 2, 3);
  EXPECT_EQ(At(0, 0, 7, 7), Picture(7, "9999999")) << "kind 3 draws nothing";
}

TEST_F(BevelsTest, ShadowStripIsACheckerboardOfTheCurrentColour) {
  // An even, an odd and a negative left edge: a pattern that started afresh at the strip's corner
  // would fail for the odd ones.
  for (const int left : {0, 7, -3}) {
    Clear();
    // Clipping is off, so the strip at -3 may draw left of the viewport, from screen column 7.
    vpc::SetViewPort(10, 10, 100, 100, false);
    vpc::SetColor(0);
    ShadowStrip(left, 1, 8, 5);
    vpc::SetViewPort(0, 0, vpc::GetMaxX(), vpc::GetMaxY(), true);
    // Top 1 in a viewport that starts at row 10, with height 5, covers screen rows 11 to 15.
    for (int y = 11; y < 16; ++y) {
      for (int x = 10 + left; x < 18 + left; ++x) {
        // Every other pixel, the same lattice whatever the strip's corner.
        ASSERT_EQ(Px(x, y), (x + y) % 2 ? 0 : 9) << "left " << left << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(Px(9 + left, 12), 9);
    EXPECT_EQ(Px(18 + left, 12), 9);
    vpc::LineSettingsType line;
    // The line style is shared by later line drawing, so it has to be solid and of normal width
    // again after the strip.
    vpc::GetLineSettings(line);
    EXPECT_EQ(line.line_style, vpc::kSolidLn);
    EXPECT_EQ(line.thickness, vpc::kNormWidth);
  }
}

TEST_F(BevelsTest, GroupBoxDrawsTwoOutlinesAndItsCaptionOverTheTop) {
  Clear();
  GroupBox(4, 10, 40, 20, "Ab");
  // The outer outline spans columns 4 to 43 and rows 10 to 29; the inner one lies one pixel inside
  // it.
  EXPECT_EQ(Px(20, 29), 15);  // outer bottom (kind 6)
  EXPECT_EQ(Px(4, 20), 1);    // outer left
  EXPECT_EQ(Px(30, 11), 15);  // inner top (kind 5)
  EXPECT_EQ(Px(42, 20), 1);   // inner right
  const int bar_right = 4 + TextWidth(0, "Ab") + 8;
  EXPECT_EQ(Px(11, 6), 2);    // the caption's background from (x + 7, y - 4)
  EXPECT_EQ(Px(bar_right, 17), 2);
  EXPECT_EQ(Px(bar_right + 1, 10), 1);  // the outline again past the caption
  EXPECT_EQ(Px(10, 6), 9);
  bool text = false;
  // The outlines use 1 and 15 and the faces 2 and 9, so a pixel of colour 0 here can come only
  // from the letters.
  for (int y = 4; y < 18; ++y) {
    for (int x = 12; x < bar_right; ++x) text = text || Px(x, y) == 0;
  }
  EXPECT_TRUE(text);

  Clear();
  // An empty caption gets no background bar either, so the top outline runs on unbroken.
  GroupBox(4, 10, 40, 20, "");
  EXPECT_EQ(Px(11, 6), 9);
  EXPECT_EQ(Px(11, 10), 1);
}

struct FrameCall {
  int x, y, w, h;
  uint64_t frame;
};
// The callback is a plain function without a context argument, so its calls collect in this
// global, which the test clears first.
std::vector<FrameCall> g_frames;
void RecordFrame(int x, int y, int w, int h) {
  g_frames.push_back({x, y, w, h, vpc::Vga::FrameNumber(vpc::Current().now_us())});
}

TEST_F(BevelsTest, ExplodeFrameGrowsInElevenRetracePacedSteps) {
  g_frames.clear();
  ExplodeFrame(5, 6, 130, 27, &RecordFrame);
  // Eleven growing frames for k = 2 to 12, then one at the full size.
  ASSERT_EQ(g_frames.size(), 12u);
  for (int k = 2; k <= 12; ++k) {
    const FrameCall& call = g_frames[k - 2];
    EXPECT_EQ(call.x, 5);
    EXPECT_EQ(call.y, 6);
    EXPECT_EQ(call.w, 10 * k) << "step " << k;
    // The height is rounded to the nearest row: k = 3 gives 81 / 13 = 6.2, so 6, and k = 7 gives
    // 189 / 13 = 14.5 and a little more, so 15.
    EXPECT_EQ(call.h, static_cast<int>(std::nearbyint(k * 27 / 13.0))) << "step " << k;
  }
  EXPECT_EQ(g_frames.back().w, 130);
  EXPECT_EQ(g_frames.back().h, 27);
  // After the first step each one waits for a retrace of its own.
  for (size_t i = 2; i < g_frames.size(); ++i) EXPECT_GT(g_frames[i].frame, g_frames[i - 1].frame) << i;
}

TEST_F(BevelsTest, WaitRetraceReturnsAtTheStartOfTheNextRetrace) {
  // From the second round on, the call starts inside the retrace the round before waited for, yet
  // it must return within one frame.
  for (int i = 0; i < 3; ++i) {
    const uint64_t frame = vpc::Vga::FrameNumber(machine.now_us());
    WaitRetrace();
    EXPECT_TRUE(vga.InVerticalRetrace());
    EXPECT_LE(vpc::Vga::FrameNumber(machine.now_us()), frame + 1);
  }
}

}  // namespace
