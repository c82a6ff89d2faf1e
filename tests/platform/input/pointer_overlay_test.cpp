#include "platform/input/pointer_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vpc {
namespace {

constexpr size_t kFramePixels = static_cast<size_t>(kPointerFrameWidth) * kPointerFrameHeight;

size_t At(int x, int y) { return static_cast<size_t>(y) * kPointerFrameWidth + x; }

// A shape with three marked pixels in its top row: screen-mask bit 15 clear (black), cursor
// bit 14 set (inverted), bits 13 clear in screen and set in cursor (white); the rest transparent.
PointerOverlay TestPointer(int x, int y) {
  PointerOverlay pointer;
  pointer.visible = true;
  pointer.x = x;
  pointer.y = y;
  pointer.shape.hot_x = 3;
  pointer.shape.hot_y = 2;
  pointer.shape.screen_mask.fill(0xFFFF);
  pointer.shape.screen_mask[0] = 0x5FFF;
  pointer.shape.cursor_mask[0] = 0x6000;
  return pointer;
}

TEST(DrawPointer, AndsTheScreenMaskAndXorsTheCursorMaskAtTheHotSpot) {
  std::vector<uint8_t> frame(kFramePixels, 6);
  DrawPointer(TestPointer(100, 50), frame.data());
  // The shape's corner is the position less the hot spot: (97, 48).
  EXPECT_EQ(frame[At(97, 48)], 0);       // AND 0, XOR 0
  EXPECT_EQ(frame[At(98, 48)], 6 ^ 15);  // AND 1, XOR 1: inverted
  EXPECT_EQ(frame[At(99, 48)], 15);      // AND 0, XOR 1
  EXPECT_EQ(frame[At(100, 48)], 6);      // transparent
  EXPECT_EQ(frame[At(96, 48)], 6);
  EXPECT_EQ(frame[At(97, 47)], 6);
  EXPECT_EQ(frame[At(97, 49)], 6);
}

TEST(DrawPointer, DefaultArrowHasItsTipAtTheHotSpot) {
  PointerOverlay pointer{true, 200, 100, DefaultPointerShape()};
  std::vector<uint8_t> frame(kFramePixels, 3);
  DrawPointer(pointer, frame.data());
  EXPECT_EQ(frame[At(200, 100)], 0);   // outline at the tip
  EXPECT_EQ(frame[At(201, 103)], 15);  // white inside
  EXPECT_EQ(frame[At(199, 100)], 3);
  EXPECT_EQ(frame[At(201, 100)], 3);
  EXPECT_EQ(frame[At(215, 115)], 3);
}

TEST(DrawPointer, HiddenPointerDrawsNothingAndEdgesClip) {
  std::vector<uint8_t> frame(kFramePixels + 64, 6);
  PointerOverlay hidden = TestPointer(100, 50);
  hidden.visible = false;
  DrawPointer(hidden, frame.data());
  EXPECT_EQ(std::count(frame.begin(), frame.end(), 6), static_cast<long>(frame.size()));

  // Corner beyond the bottom right and the top left: nothing written outside the frame.
  const PointerOverlay corner{true, 639, 479, DefaultPointerShape()};
  DrawPointer(corner, frame.data());
  EXPECT_EQ(frame[At(639, 479)], 0);
  for (size_t i = kFramePixels; i < frame.size(); ++i) EXPECT_EQ(frame[i], 6) << i;
  PointerOverlay top_left = TestPointer(1, 1);  // corner at (-2, -1)
  top_left.shape.screen_mask[1] = 0x1FFF;       // row 1 (y 0) makes x = -2, -1, 0 black
  DrawPointer(top_left, frame.data());
  EXPECT_EQ(frame[At(0, 0)], 0);
  EXPECT_EQ(frame[At(1, 0)], 6);
}

TEST(DrawPointerRgb, WritesThePaletteColourOfTheNewIndexOnly) {
  std::vector<uint8_t> indexed(kFramePixels, 6);
  std::vector<uint32_t> rgb(kFramePixels, 0xABCDEF);
  std::array<uint32_t, 16> palette;
  for (int i = 0; i < 16; ++i) palette[i] = 0x010101u * static_cast<uint32_t>(i);
  DrawPointerRgb(TestPointer(100, 50), indexed.data(), palette, rgb.data());
  EXPECT_EQ(rgb[At(97, 48)], palette[0]);
  EXPECT_EQ(rgb[At(98, 48)], palette[9]);
  EXPECT_EQ(rgb[At(99, 48)], palette[15]);
  EXPECT_EQ(rgb[At(100, 48)], palette[6]);  // inside the shape, transparent: the screen's colour
  EXPECT_EQ(rgb[At(120, 48)], 0xABCDEFu);   // outside the shape: untouched
  EXPECT_EQ(indexed[At(97, 48)], 6);
}

}  // namespace
}  // namespace vpc
