// Pixels and filled rectangles straight into the VGA planes.

#include <algorithm>
#include <cstring>

#include "platform/video/bgi_device.h"
#include "platform/video/detail/bgi_plot.h"

namespace vpc {
namespace {

// The standard fill patterns, one byte per row, bit 7 leftmost, aligned to the screen.
constexpr std::array<FillPatternType, kUserFill> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty: background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // ---
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // ///
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // /// thick
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // \\\ thick
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // \\\ light
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
}};

}  // namespace

// Dereferences vga_, so it may be used only after Ready has returned true.
detail::PixelPen Bgi::Pen(const ClipRect& clip, int colour, int mode) {
  return detail::PixelPen(*vga_, clip.x1, clip.y1, clip.x2, clip.y2, colour, mode);
}

// Collects one bit from each plane: at x = 10 it tests bit 0x20 of the row's byte 1, and a hit in
// planes 0 and 2 gives colour 5.
int Bgi::PixelAt(int x, int y) const {
  if (x < 0 || x > kMaxX || y < 0 || y > kMaxY) return 0;
  const int offset = y * Vga::kBytesPerLine + (x >> 3);
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  int colour = 0;
  for (int p = 0; p < Vga::kPlanes; ++p) {
    if (vga_->plane(p)[offset] & bit) colour |= 1 << p;
  }
  return colour;
}

// The row is counted from the top of the screen, not of the shape or viewport, so neighbouring
// bars join without a break in the pattern. The table has no entry for kUserFill, which is why
// that case is tested before indexing.
uint8_t Bgi::FillRow(int y) const {
  const FillPatternType& pattern =
      fill_.pattern == kUserFill ? user_pattern_ : kFillPatterns[fill_.pattern];
  return pattern[y & 7];
}

// The clip rectangle must lie on the screen, because the clipped values address plane memory
// directly. For x from 5 to 18 the left mask is 0x07 in byte 0, byte 1 is written whole, and the
// right mask is 0xE0 in byte 2.
void Bgi::FillSpan(const ClipRect& clip, int y, int x1, int x2, uint8_t pattern, int colour) {
  if (y < clip.y1 || y > clip.y2) return;
  x1 = std::max(x1, clip.x1);
  x2 = std::min(x2, clip.x2);
  if (x1 > x2) return;
  const int first = x1 >> 3;
  const int last = x2 >> 3;
  const uint8_t left_mask = static_cast<uint8_t>(0xFF >> (x1 & 7));
  const uint8_t right_mask = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
  for (int p = 0; p < Vga::kPlanes; ++p) {
    // Set pattern bits take the colour; clear bits are colour 0 in every plane.
    const uint8_t value = (colour >> p) & 1 ? pattern : 0;
    uint8_t* row = vga_->plane(p) + y * Vga::kBytesPerLine;
    auto merge = [&](int index, uint8_t mask) {
      row[index] = static_cast<uint8_t>((row[index] & ~mask) | (value & mask));
    };
    // A run within one byte needs both masks at once, as two separate merges would spill past its
    // ends: for x from 2 to 5, 0x3F & 0xFC = 0x3C.
    if (first == last) {
      merge(first, left_mask & right_mask);
      continue;
    }
    merge(first, left_mask);
    if (last - first > 1)
      std::memset(row + first + 1, value, static_cast<size_t>(last - first - 1));
    merge(last, right_mask);
  }
}

// Uses the fill settings only; the write mode and the drawing colour have no effect. Rows are
// limited here, while FillSpan cuts the columns.
void Bgi::Bar(int x1, int y1, int x2, int y2) {
  if (!Ready()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const ClipRect clip = Clip();
  const int top = std::max(y1 + view_.y1, clip.y1);
  const int bottom = std::min(y2 + view_.y1, clip.y2);
  for (int y = top; y <= bottom; ++y) {
    FillSpan(clip, y, x1 + view_.x1, x2 + view_.x1, FillRow(y), fill_.color);
  }
  Changed(x1 + view_.x1, top, x2 + view_.x1, bottom);
}

void Bgi::ClearViewPort() {
  if (!Ready()) return;
  // Taken from the viewport itself, because Clip() is the whole screen when clipping is off and
  // would clear too much.
  const ClipRect area = {view_.x1, view_.y1, view_.x2, view_.y2};
  for (int y = area.y1; y <= area.y2; ++y) FillSpan(area, y, area.x1, area.x2, 0x00, 0);
  cp_x_ = cp_y_ = 0;
  vga_->MarkChanged(area.x1, area.y1, area.x2, area.y2);
}

void Bgi::ClearDevice() {
  if (!Ready()) return;
  // Clears all planes whatever the viewport is. The viewport stays set; only the current position
  // returns to its origin.
  for (int p = 0; p < Vga::kPlanes; ++p) std::memset(vga_->plane(p), 0, Vga::kScreenBytes);
  cp_x_ = cp_y_ = 0;
  vga_->MarkFrameChanged();
}

void Bgi::PutPixel(int x, int y, int colour) {
  if (!Ready()) return;
  // A pixel always replaces what is there, whatever the write mode.
  Pen(Clip(), colour & kMaxColors, kCopyPut).Plot(x + view_.x1, y + view_.y1);
  Changed(x + view_.x1, y + view_.y1, x + view_.x1, y + view_.y1);
}

// Clipping does not apply to reading: a pixel outside the viewport but on the screen gives its
// real colour.
int Bgi::GetPixel(int x, int y) {
  if (!Ready()) return 0;
  return PixelAt(x + view_.x1, y + view_.y1);
}

}  // namespace vpc
