#include "pictures/pointer_shapes.h"

#include <gtest/gtest.h>

namespace {

const struct {
  const char* name;
  const PointerShape& shape;
  int hot_x;
  int hot_y;
} kShapes[] = {
    {"ArrowPointer", ArrowPointer, 0, 0},
    {"BusyPointer", BusyPointer, 0, 0},
    {"MovePointer", MovePointer, 7, 7},
    {"TextPointer", TextPointer, 6, 0},
};

TEST(PointerShapesTest, HotSpotsAreWhereTheirUsersExpect) {
  for (const auto& s : kShapes) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.shape.hot_x, s.hot_x);
    EXPECT_EQ(s.shape.hot_y, s.hot_y);
  }
}

// The driver shows a pixel unless its screen bit is 1 and its cursor bit 0; the hot spot must
// be a pixel the user can see, or pointing would be guesswork.
TEST(PointerShapesTest, HotSpotPixelIsDrawn) {
  for (const auto& s : kShapes) {
    SCOPED_TRACE(s.name);
    const uint16_t bit = static_cast<uint16_t>(0x8000u >> s.hot_x);
    const bool see_through =
        (s.shape.screen_mask[s.hot_y] & bit) && !(s.shape.cursor_mask[s.hot_y] & bit);
    EXPECT_FALSE(see_through);
  }
}

TEST(PointerShapesTest, ArrowTipIsBlackAndItsBodyWhite) {
  // The arrow's first column is its black outline; inside it, row 4 is white.
  EXPECT_EQ(ArrowPointer.screen_mask[0] & 0x8000, 0);
  EXPECT_EQ(ArrowPointer.cursor_mask[0] & 0x8000, 0);
  EXPECT_EQ(ArrowPointer.screen_mask[4] & 0x4000, 0);
  EXPECT_NE(ArrowPointer.cursor_mask[4] & 0x4000, 0);
  // Far from the tip the screen shows through.
  EXPECT_NE(ArrowPointer.screen_mask[0] & 0x0001, 0);
  EXPECT_EQ(ArrowPointer.cursor_mask[0] & 0x0001, 0);
}

}  // namespace
