#pragma once
// The mouse pointer as front ends draw it over the screen: the driver's graphics cursor (16 x 16,
// a screen mask and a cursor mask, most significant bit leftmost, with a hot spot) at the
// pointer's position. The pointer is never in video memory; it is drawn over a rendered frame
// as the driver draws it on a 16-colour screen: each pixel ANDed with the screen mask (a clear
// bit makes colour 0), then XORed with the cursor mask (a set bit inverts all four planes).

#include <array>
#include <cstdint>

namespace vpc {

struct PointerShape {
  int16_t hot_x = 0;
  int16_t hot_y = 0;
  std::array<uint16_t, 16> screen_mask{};
  std::array<uint16_t, 16> cursor_mask{};
  friend bool operator==(const PointerShape&, const PointerShape&) = default;
};

// The driver's own arrow, hot spot at its tip (0, 0).
PointerShape DefaultPointerShape();

struct PointerOverlay {
  bool visible = false;
  int x = 0;  // the hot spot's screen position
  int y = 0;
  PointerShape shape;
};

constexpr int kPointerFrameWidth = 640;
constexpr int kPointerFrameHeight = 480;

// Draws a visible pointer into a 640 x 480 frame of colour numbers (0..15), in place.
void DrawPointer(const PointerOverlay& pointer, uint8_t* indexed);

// Draws a visible pointer into a 640 x 480 RGB frame (0xRRGGBB) that shows `indexed` through
// `palette_rgb` (the RGB each colour number shows now); only the pointer's pixels are written.
void DrawPointerRgb(const PointerOverlay& pointer, const uint8_t* indexed,
                    const std::array<uint32_t, 16>& palette_rgb, uint32_t* rgb);

}  // namespace vpc
