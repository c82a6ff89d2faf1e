// The scroll bar: its geometry, the arrow boxes, dragging the thumb, and keeping the thumb in
// step with the value.

#include <cstdint>

#include "pictures/builtin_pictures.h"
#include "ui/controls.h"
#include "ui/controls_fixture.h"

namespace ui_testing {
namespace {

class ScrollBarTest : public ControlTest {
 protected:
  // A vertical bar at (300, 100) of length 146: a 100-pixel track from y = 117.
  void Make(int minimum, int maximum, int16_t start, bool vertical = true) {
    value = start;
    ScrollInit(300, 100, 146, vertical, minimum, maximum, &value, bar);
    ScrollDraw(bar);
  }
  // A press at (x, y) released at once (one step later), handled as the caller does after
  // event 2.
  int ClickAt(int x, int y, int release_x, int release_y) {
    PointerAt(x, y);
    Buttons(vpc::MouseDriver::kLeftButton);
    Later(kStepUs, [this, release_x, release_y] { mouse.HostMoveTo(release_x, release_y); });
    Later(2 * kStepUs, [this] { Buttons(0); });
    code = 0;
    return ScrollEvent(EventPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, code, bar);
  }
  int ClickAt(int x, int y) { return ClickAt(x, y, x, y); }
  // A press on the thumb's track at `from` dragged along the bar to each of `to`.
  int Drag(int from, std::initializer_list<int> to) {
    constexpr int kAcross = 308;
    PointerAt(kAcross, from);
    Buttons(vpc::MouseDriver::kLeftButton);
    uint64_t at = 0;
    for (int y : to) {
      at += kStepUs;
      Later(at, [this, y] { mouse.HostMoveTo(kAcross, y); });
    }
    Later(at + kStepUs, [this] { Buttons(0); });
    code = 0;
    return ScrollEvent(EventPoint{static_cast<int16_t>(kAcross), static_cast<int16_t>(from)}, code,
                       bar);
  }
  // The thumb's top-left corner shows the sunken bevel's dark edge.
  bool ThumbAt(int p) const { return Px(302, 100 + p + 17) == 0 && Px(314, 100 + p + 29) == 15; }

  ScrollBar bar;
  int16_t value = 0;
  uint16_t code = 0;
};

TEST_F(ScrollBarTest, InitComputesTrackValuePerPixelAndThumb) {
  struct Case {
    int minimum, maximum;
    int16_t start, clamped;
    double per_pixel;
    int thumb;
  };
  const Case cases[] = {
      {0, 99, 50, 50, 1.0, 50},
      {0, 990, 990, 990, 10.0, 99},
      {-99, 0, -200, -99, 1.0, 0},
      {10, 10, 0, 10, 0.0, 0},  // one value: a tiny step, never a division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum);
    value = c.start;
    ScrollInit(300, 100, 146, true, c.minimum, c.maximum, &value, bar);
    EXPECT_EQ(bar.track_length, 100);
    EXPECT_EQ(value, c.clamped);
    if (c.per_pixel > 0) {
      EXPECT_DOUBLE_EQ(bar.value_per_pixel, c.per_pixel);
    } else {
      EXPECT_GT(bar.value_per_pixel, 0);
      EXPECT_LT(bar.value_per_pixel, 1e-3);
    }
    EXPECT_EQ(bar.thumb, c.thumb);
  }
  // A bar too short for a track still gets a finite value per pixel.
  ScrollInit(0, 0, 47, true, 0, 10, &value, bar);
  EXPECT_EQ(bar.track_length, 1);
  EXPECT_DOUBLE_EQ(bar.value_per_pixel, 10.0);
}

TEST_F(ScrollBarTest, DrawShowsArrowsSeparatorsAndThumb) {
  Make(0, 99, 30);
  EXPECT_TRUE(ShowsPicture(302, 102, ScrollUpPicture));
  EXPECT_TRUE(ShowsPicture(302, 100 + 146 - 15, ScrollDownPicture));
  EXPECT_EQ(Px(308, 115), 0);
  EXPECT_EQ(Px(308, 116), 15);
  EXPECT_EQ(Px(308, 100 + 146 - 17), 0);
  EXPECT_EQ(Px(308, 100 + 146 - 16), 15);
  EXPECT_TRUE(ThumbAt(30));

  FillScreen(kColourFace);
  Make(0, 99, 30, false);
  EXPECT_TRUE(ShowsPicture(302, 102, ScrollLeftPicture));
  EXPECT_TRUE(ShowsPicture(300 + 146 - 15, 102, ScrollRightPicture));
  EXPECT_EQ(Px(300 + 30 + 17, 102), 0);
  EXPECT_EQ(Px(300 + 30 + 29, 114), 15);
}

TEST_F(ScrollBarTest, ArrowBoxesStepByOne) {
  struct Case {
    const char* name;
    int16_t start;
    bool second;
    bool release_inside;
    int result;
    int16_t expected;
  };
  const Case cases[] = {
      {"first arrow lowers", 50, false, true, kScrollDecreased, 49},
      {"first arrow at the minimum", 0, false, true, kScrollNone, 0},
      {"second arrow raises", 50, true, true, kScrollIncreased, 51},
      {"second arrow at the maximum", 99, true, true, kScrollNone, 99},
      {"released outside", 50, true, false, kScrollNone, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillScreen(kColourFace);
    Make(0, 99, c.start);
    const int y = c.second ? 100 + 146 - 10 : 107;
    const int result = c.release_inside ? ClickAt(308, y) : ClickAt(308, y, 400, 400);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(code, kEventConsumed);
    EXPECT_EQ(value, c.expected);
    EXPECT_TRUE(ThumbAt(c.expected)) << "the thumb follows the value";
    EXPECT_TRUE(ShowsPicture(302, c.second ? 231 : 102,
                             c.second ? ScrollDownPicture : ScrollUpPicture))
        << "the box is raised again";
  }
}

TEST_F(ScrollBarTest, ArrowBoxIsPressedWhileHeld) {
  Make(0, 99, 50);
  int look = -1;
  Later(kStepUs / 2, [&] { look = Px(302, 102); });
  ClickAt(308, 107);
  EXPECT_EQ(look, 0) << "sunken";
}

TEST_F(ScrollBarTest, DraggingTheThumbToTheEndsGivesTheLimits) {
  Make(0, 1000, 0);
  EXPECT_EQ(Drag(120, {150, 200, 240, 260}), kScrollDragRose);
  EXPECT_EQ(value, 1000);
  EXPECT_EQ(code, kEventConsumed);
  EXPECT_TRUE(ThumbAt(99));
  EXPECT_EQ(Drag(200, {180, 90}), kScrollDragFell);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(ThumbAt(0));
  // The pointer holds the thumb's middle: at y + 23 + 50 the thumb sits at 50.
  EXPECT_EQ(Drag(150, {100 + 23 + 50}), kScrollDragRose);
  EXPECT_TRUE(ThumbAt(50));
  EXPECT_EQ(value, 505);  // Round (1000 / 99 * 50) = 505
}

TEST_F(ScrollBarTest, PressOnTheTrackWithoutMovingChangesNothing) {
  Make(0, 99, 40);
  EXPECT_EQ(Drag(200, {}), kScrollNone);
  EXPECT_EQ(code, kEventConsumed);
  EXPECT_EQ(value, 40);
  EXPECT_EQ(ClickAt(100, 100), kScrollNone);
  EXPECT_EQ(code, 0) << "a press off the bar is not used";
}

TEST_F(ScrollBarTest, SetValueAndSync) {
  Make(0, 99, 10);
  int16_t other = 500;
  ScrollSetValue(&other, bar);
  EXPECT_EQ(other, 99);
  EXPECT_EQ(bar.thumb, 99);
  ScrollDraw(bar);
  EXPECT_TRUE(ThumbAt(99));

  other = 20;
  ScrollSync(bar);
  EXPECT_TRUE(ThumbAt(20));
  EXPECT_FALSE(ThumbAt(99)) << "the old thumb is erased";
  EXPECT_EQ(Px(302, 100 + 99 + 17), kColourFace);
}

}  // namespace
}  // namespace ui_testing
