#pragma once
// A machine with a VGA and the graphics library in graphics mode, and helpers that read the
// screen straight from the planes (independently of the library's own GetPixel).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"

namespace vpc::testing {

// The colour number of screen pixel (x, y) from the four planes.
inline int PlanePixel(const Vga& vga, int x, int y) {
  const int offset = y * Vga::kBytesPerLine + x / 8;
  const int bit = 7 - x % 8;
  int colour = 0;
  for (int p = 0; p < Vga::kPlanes; ++p) colour |= ((vga.plane(p)[offset] >> bit) & 1) << p;
  return colour;
}

inline void SetPlanePixel(Vga& vga, int x, int y, int colour) {
  const int offset = y * Vga::kBytesPerLine + x / 8;
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
  for (int p = 0; p < Vga::kPlanes; ++p) {
    if ((colour >> p) & 1) {
      vga.plane(p)[offset] |= bit;
    } else {
      vga.plane(p)[offset] &= static_cast<uint8_t>(~bit);
    }
  }
}

// A screen rectangle as text, one string per row: '.' for colour 0, else the hex digit.
inline std::vector<std::string> Region(const Vga& vga, int x, int y, int w, int h) {
  std::vector<std::string> rows;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c) {
      const int colour = PlanePixel(vga, x + c, y + r);
      row += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
    }
    rows.push_back(row);
  }
  return rows;
}

// A copy of the whole screen, for "nothing else changed" checks.
inline std::vector<uint8_t> Snapshot(const Vga& vga) {
  std::vector<uint8_t> pixels(static_cast<size_t>(Vga::kWidth) * Vga::kHeight);
  vga.RenderIndexed(pixels.data());
  return pixels;
}

// Fills the screen with a fixed, irregular pattern of all 16 colours.
inline void FillNoise(Vga& vga, uint32_t seed = 12345) {
  for (int p = 0; p < Vga::kPlanes; ++p) {
    for (int i = 0; i < Vga::kScreenBytes; ++i) {
      seed = seed * 1103515245u + 12345u;
      vga.plane(p)[i] = static_cast<uint8_t>(seed >> 16);
    }
  }
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = kDetect;
    int mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), kGrOk);
  }

  int Px(int x, int y) const { return PlanePixel(vga, x, y); }
  std::vector<std::string> At(int x, int y, int w, int h) const { return Region(vga, x, y, w, h); }

  Machine machine;
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
  Bgi& bgi = machine.Add(std::make_unique<Bgi>(machine, vga));
};

}  // namespace vpc::testing
