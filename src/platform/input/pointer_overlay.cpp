/*
 * Turns the arrow picture into two bit masks at compile time and draws a pointer over a rendered
 * frame. Both draw routines share one walk over the 16 x 16 cells, which clips to the frame, works
 * out each new colour number from the indexed frame and hands it to a callback. They differ in
 * where that callback stores the result: back in the indexed frame, or as a palette colour in a
 * separate RGB frame.
 */
#include "platform/input/pointer_overlay.h"

#include <string_view>

namespace vpc {
namespace {

// '#' outline (screen 0, cursor 0: colour 0), 'o' fill (screen 0, cursor 1: colour 15),
// '.' transparent (screen 1, cursor 0).
constexpr std::array<std::string_view, 16> kArrow{{
    "#...............",
    "##..............",
    "#o#.............",
    "#oo#............",
    "#ooo#...........",
    "#oooo#..........",
    "#ooooo#.........",
    "#oooooo#........",
    "#ooooooo#.......",
    "#oooo#####......",
    "#oo#oo#.........",
    "#o#.#oo#........",
    "##..#oo#........",
    "#....#oo#.......",
    ".....#oo#.......",
    "......##........",
}};

constexpr PointerShape ShapeFromRows(const std::array<std::string_view, 16>& rows) {
  PointerShape shape;
  for (size_t r = 0; r < rows.size(); ++r) {
    uint16_t screen = 0;
    uint16_t cursor = 0;
    for (size_t c = 0; c < 16; ++c) {
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
      // A '#' sets neither bit. The row "#o#............." gives screen mask 1FFFh and cursor mask
      // 4000h.
      if (rows[r][c] == '.') screen |= bit;
      if (rows[r][c] == 'o') cursor |= bit;
    }
    shape.screen_mask[r] = screen;
    shape.cursor_mask[r] = cursor;
  }
  return shape;
}

constexpr uint8_t kAllPlanes = 0x0F;

// Calls `pixel(offset, new_colour)` for each pointer pixel inside the frame.
template <class PixelFn>
void ForEachPointerPixel(const PointerOverlay& pointer, const uint8_t* indexed, PixelFn pixel) {
  if (!pointer.visible) return;
  // Left and top go negative near the frame's edges, so clipping is done per pixel: x = 3 with
  // hot_x = 5 starts at -2, and columns 0 and 1 are skipped.
  const int left = pointer.x - pointer.shape.hot_x;
  const int top = pointer.y - pointer.shape.hot_y;
  for (int r = 0; r < 16; ++r) {
    const int y = top + r;
    if (y < 0 || y >= kPointerFrameHeight) continue;
    for (int c = 0; c < 16; ++c) {
      const int x = left + c;
      if (x < 0 || x >= kPointerFrameWidth) continue;
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
      const size_t offset = static_cast<size_t>(y) * kPointerFrameWidth + x;
      uint8_t colour = indexed[offset] & kAllPlanes;
      if (!(pointer.shape.screen_mask[r] & bit)) colour = 0;
      // With both mask bits set the pixel is inverted, so colour 3 becomes 12. The result stays
      // within 0..15, which keeps it a valid index into the 16-entry palette.
      if (pointer.shape.cursor_mask[r] & bit) colour ^= kAllPlanes;
      pixel(offset, colour);
    }
  }
}

}  // namespace

PointerShape DefaultPointerShape() {
  static constexpr PointerShape kShape = ShapeFromRows(kArrow);
  return kShape;
}

void DrawPointer(const PointerOverlay& pointer, uint8_t* indexed) {
  // The covered pixels are overwritten and not saved, so moving the pointer takes a freshly
  // rendered frame.
  ForEachPointerPixel(pointer, indexed, [indexed](size_t offset, uint8_t colour) { indexed[offset] = colour; });
}

void DrawPointerRgb(const PointerOverlay& pointer, const uint8_t* indexed,
                    const std::array<uint32_t, 16>& palette_rgb, uint32_t* rgb) {
  ForEachPointerPixel(pointer, indexed,
                      [&](size_t offset, uint8_t colour) { rgb[offset] = palette_rgb[colour]; });
}

}  // namespace vpc
