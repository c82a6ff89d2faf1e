#pragma once
// Pixels into the planes, inline: lines, arcs and text plot every pixel through here. A pen
// holds the plane pointers, the clip rectangle and the colour's bit per plane, so the loop of
// a line keeps them in registers.

#include <array>
#include <cstdint>

#include "platform/video/bgi.h"
#include "platform/video/vga.h"

namespace vpc::detail {

class PixelPen {
 public:
  PixelPen(Vga& vga, int x1, int y1, int x2, int y2, int colour, int mode)
      : x1_(x1), y1_(y1), x2_(x2), y2_(y2), xor_(mode == kXorPut) {
    for (int p = 0; p < Vga::kPlanes; ++p) {
      planes_[p] = vga.plane(p);
      ink_[p] = (colour >> p) & 1 ? 0xFF : 0x00;
    }
  }

  void Plot(int x, int y) const {
    if (x < x1_ || x > x2_ || y < y1_ || y > y2_) return;
    const int offset = y * Vga::kBytesPerLine + (x >> 3);
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int p = 0; p < Vga::kPlanes; ++p) {
      uint8_t& byte = planes_[p][offset];
      const uint8_t ink = ink_[p] & bit;
      byte = xor_ ? static_cast<uint8_t>(byte ^ ink) : static_cast<uint8_t>((byte & ~bit) | ink);
    }
  }

 private:
  std::array<uint8_t*, Vga::kPlanes> planes_;
  std::array<uint8_t, Vga::kPlanes> ink_;
  int x1_, y1_, x2_, y2_;
  bool xor_;
};

}  // namespace vpc::detail
