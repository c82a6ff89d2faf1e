/*
 * Checks how the VGA turns its four planes into a picture: as colour numbers, as RGB values
 * through the palette registers and the DAC, and with a flag that tells whether anything visible
 * has changed. The tests work on the adapter directly, with no BGI library on the machine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"
#include "platform/video/vga.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

using testing::FillNoise;
using testing::PlanePixel;
using testing::SetPlanePixel;

class VgaRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { vga.SetMode(Vga::kModeVga640x480); }

  Machine machine;
  // Must follow machine, whose Add takes ownership of the adapter and returns this reference.
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
};

TEST_F(VgaRenderTest, IndexedFrameShowsEachPixelsColourNumber) {
  FillNoise(vga);
  std::vector<uint8_t> pixels(Vga::kWidth * Vga::kHeight, 0xEE);
  vga.RenderIndexed(pixels.data());
  // Samples every seventh row to save time. The last row, 479, is not among them, so the corner
  // pixels are checked separately below.
  for (int y = 0; y < Vga::kHeight; y += 7) {
    for (int x = 0; x < Vga::kWidth; ++x) {
      ASSERT_EQ(pixels[y * Vga::kWidth + x], PlanePixel(vga, x, y)) << x << "," << y;
    }
  }
  SetPlanePixel(vga, 639, 479, 9);
  SetPlanePixel(vga, 0, 0, 6);
  vga.RenderIndexed(pixels.data());
  EXPECT_EQ(pixels.back(), 9);
  EXPECT_EQ(pixels.front(), 6);
}

TEST_F(VgaRenderTest, ColourGoesThroughThePaletteRegisterAndTheDac) {
  EXPECT_EQ(vga.ColourRgb(0), 0x000000u);
  EXPECT_EQ(vga.ColourRgb(6), 0xAA5500u);  // register 14h: brown
  EXPECT_EQ(vga.ColourRgb(7), 0xAAAAAAu);
  EXPECT_EQ(vga.ColourRgb(15), 0xFFFFFFu);
  vga.set_attribute_register(1, 0x3F);
  EXPECT_EQ(vga.ColourRgb(1), 0xFFFFFFu);
  // Colour 1 now points at entry 3Fh, which colour 15 uses as well, so both change together.
  // Component 32 widens to 128 + 2 = 82h.
  vga.SetDac(0x3F, 63, 0, 32);
  EXPECT_EQ(vga.ColourRgb(1), 0xFF0082u);
  EXPECT_EQ(vga.ColourRgb(15), 0xFF0082u);
}

TEST_F(VgaRenderTest, RgbFrameMatchesIndexedFrameThroughThePalette) {
  FillNoise(vga, 777);
  // Entry 14h serves colour 6, so 1, 2, 3 must come out as 04h, 08h, 0Ch.
  vga.SetDac(0x14, 1, 2, 3);
  vga.set_attribute_register(9, 0x00);
  std::vector<uint8_t> indexed(Vga::kWidth * Vga::kHeight);
  std::vector<uint32_t> rgb(Vga::kWidth * Vga::kHeight);
  vga.RenderIndexed(indexed.data());
  vga.RenderRgb(rgb.data());
  uint32_t colours[16];
  for (int c = 0; c < 16; ++c) colours[c] = vga.ColourRgb(c);
  EXPECT_EQ(colours[6], 0x04080Cu);
  EXPECT_EQ(colours[9], 0x000000u);
  for (size_t i = 0; i < rgb.size(); ++i) {
    ASSERT_EQ(rgb[i], colours[indexed[i]]) << "pixel " << i;
  }
}

TEST_F(VgaRenderTest, FrameChangedReportsMemoryPaletteAndDacChangesOnce) {
  vga.TakeFrameChanged();
  EXPECT_FALSE(vga.TakeFrameChanged());
  vga.Write(0, 1);
  EXPECT_TRUE(vga.TakeFrameChanged());
  EXPECT_FALSE(vga.TakeFrameChanged());
  machine.Out8(Vga::kDacWriteIndex, 4);
  // A DAC entry takes three writes: red, green and blue.
  for (int i = 0; i < 3; ++i) machine.Out8(Vga::kDacData, 9);
  EXPECT_TRUE(vga.TakeFrameChanged());
  // Makes the next attribute write an index, so 2 selects the register and 7 is its value.
  machine.In8(Vga::kInputStatus1);
  machine.Out8(Vga::kAttributeIndexData, 2);
  machine.Out8(Vga::kAttributeIndexData, 7);
  EXPECT_TRUE(vga.TakeFrameChanged());
  // A read only loads the latches and leaves the picture as it was.
  vga.Read(0);
  EXPECT_FALSE(vga.TakeFrameChanged());
}

}  // namespace
}  // namespace vpc
