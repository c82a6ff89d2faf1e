/*
 * Checks the emulated VGA at the level of its ports and memory: write and read modes, plane masks,
 * palette and DAC registers, retrace timing and mode setting. Registers are mostly programmed
 * through the ports, as a program would do it, while the planes are filled and inspected directly,
 * so the controller logic under test does not disturb the setup. Many memory tests follow the
 * hardware's order of use: a read loads the latches, then a write combines them with the data.
 */
#include "platform/video/vga.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/machine/current.h"
#include "platform/machine/machine.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

using testing::PlanePixel;
using testing::SetPlanePixel;

class VgaTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on an adapter in the wrong mode.
  void SetUp() override { ASSERT_TRUE(vga.SetMode(Vga::kModeVga640x480)); }

  // Sets a register with one word: the index goes in the low byte and the value in the high byte.
  void Gc(int index, uint8_t value) {
    machine.Out16(Vga::kGraphicsIndex, static_cast<uint16_t>(index | (value << 8)));
  }
  void MapMask(uint8_t mask) {
    machine.Out16(Vga::kSequencerIndex, static_cast<uint16_t>(Vga::kSeqMapMask | (mask << 8)));
  }
  // Writes straight into the planes, past the map mask, bit mask and write mode, so the starting
  // bytes do not depend on the registers.
  void FillPlanes(uint16_t offset, std::array<uint8_t, 4> bytes) {
    for (int p = 0; p < 4; ++p) vga.plane(p)[offset] = bytes[p];
  }
  std::array<uint8_t, 4> PlaneBytes(uint16_t offset) const {
    return {vga.plane(0)[offset], vga.plane(1)[offset], vga.plane(2)[offset], vga.plane(3)[offset]};
  }

  Machine machine;
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
};

// One row of the write table: the controller registers, the latch contents, the byte written and
// the byte each plane must then hold.
struct WriteCase {
  const char* name;
  uint8_t mode;
  uint8_t set_reset;
  uint8_t enable_set_reset;
  // The low three bits rotate the data to the right, and bits 3 and 4 choose how it meets the
  // latches: 08h AND, 10h OR, 18h XOR, 0 replace. So 1Bh asks for XOR with a rotation by 3.
  uint8_t rotate_function;
  uint8_t bit_mask;
  std::array<uint8_t, 4> latches;  // loaded by a read before the write
  uint8_t data;
  std::array<uint8_t, 4> expected;
};

class VgaWriteModeTest : public VgaTest, public ::testing::WithParamInterface<WriteCase> {};

// The latches are filled by storing their values in the planes and reading that offset. The final
// write goes to the same offset, so bits taken from the latches are compared with the bytes that
// were there.
TEST_P(VgaWriteModeTest, WritesThroughTheGraphicsController) {
  const WriteCase& c = GetParam();
  constexpr uint16_t kOffset = 1234;
  FillPlanes(kOffset, c.latches);
  vga.Read(kOffset);
  Gc(Vga::kGcMode, c.mode);
  Gc(Vga::kGcSetReset, c.set_reset);
  Gc(Vga::kGcEnableSetReset, c.enable_set_reset);
  Gc(Vga::kGcDataRotate, c.rotate_function);
  Gc(Vga::kGcBitMask, c.bit_mask);
  // Mode 2 example: data 0Bh has bits 0, 1 and 3 set, so under mask 81h those planes become 81h,
  // while plane 2 turns FFh into 7Eh. Mode 3 example: 0Fh rotated by 4 is F0h, ANDed with mask 3Ch
  // gives 30h, and only plane 0 has its set/reset bit on.
  vga.Write(kOffset, c.data);
  EXPECT_EQ(PlaneBytes(kOffset), c.expected) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Modes, VgaWriteModeTest,
    ::testing::Values(
        //        name                               mode  s/r  enable  rot/fn  mask  latches                   data  planes 0..3
        WriteCase{"mode 0 replace",                     0, 0,    0,      0x00,  0xFF, {1, 2, 3, 4},             0xA5, {0xA5, 0xA5, 0xA5, 0xA5}},
        WriteCase{"mode 0 set/reset on planes 0-3",     0, 0x05, 0x0F,   0x00,  0xFF, {1, 2, 3, 4},             0x3C, {0xFF, 0x00, 0xFF, 0x00}},
        WriteCase{"mode 0 set/reset on plane 1 only",   0, 0x0F, 0x02,   0x00,  0xFF, {0, 0, 0, 0},             0x81, {0x81, 0xFF, 0x81, 0x81}},
        WriteCase{"mode 0 rotate by 4",                 0, 0,    0,      0x04,  0xFF, {0, 0, 0, 0},             0x0F, {0xF0, 0xF0, 0xF0, 0xF0}},
        WriteCase{"mode 0 rotate by 1",                 0, 0,    0,      0x01,  0xFF, {0, 0, 0, 0},             0x01, {0x80, 0x80, 0x80, 0x80}},
        WriteCase{"mode 0 AND latches",                 0, 0,    0,      0x08,  0xFF, {0xF0, 0xF0, 0x0F, 0xFF}, 0x3C, {0x30, 0x30, 0x0C, 0x3C}},
        WriteCase{"mode 0 OR latches",                  0, 0,    0,      0x10,  0xFF, {0xF0, 0xF0, 0x0F, 0x00}, 0x3C, {0xFC, 0xFC, 0x3F, 0x3C}},
        WriteCase{"mode 0 XOR latches",                 0, 0,    0,      0x18,  0xFF, {0xF0, 0xF0, 0x0F, 0xFF}, 0x3C, {0xCC, 0xCC, 0x33, 0xC3}},
        WriteCase{"mode 0 bit mask keeps latch bits",   0, 0,    0,      0x00,  0x0F, {0xF0, 0xAA, 0x55, 0x00}, 0x00, {0xF0, 0xA0, 0x50, 0x00}},
        WriteCase{"mode 1 copies the latches",          1, 0x0F, 0x0F,   0x18,  0x00, {0x12, 0x34, 0x56, 0x78}, 0xFF, {0x12, 0x34, 0x56, 0x78}},
        WriteCase{"mode 2 colour with bit mask",        2, 0,    0,      0x00,  0x81, {0x00, 0x00, 0xFF, 0x00}, 0x0B, {0x81, 0x81, 0x7E, 0x81}},
        WriteCase{"mode 2 ignores rotation, XORs",      2, 0,    0,      0x1B,  0xFF, {0xFF, 0x00, 0x00, 0x0F}, 0x09, {0x00, 0x00, 0x00, 0xF0}},
        WriteCase{"mode 3 data masks set/reset",        3, 0x0C, 0x00,   0x00,  0xFF, {0x0F, 0x0F, 0x00, 0x00}, 0xF0, {0x0F, 0x0F, 0xF0, 0xF0}},
        WriteCase{"mode 3 rotated data ANDs bit mask",  3, 0x01, 0x00,   0x04,  0x3C, {0, 0, 0, 0},             0x0F, {0x30, 0x00, 0x00, 0x00}}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return "case" + std::to_string(info.index); });
// clang-format on

TEST_F(VgaTest, MapMaskLimitsWritesToTheEnabledPlanes) {
  FillPlanes(10, {0x11, 0x22, 0x33, 0x44});
  // Mask 05h enables planes 0 and 2 only.
  MapMask(0x05);
  vga.Write(10, 0xEE);
  EXPECT_EQ(PlaneBytes(10), (std::array<uint8_t, 4>{0xEE, 0x22, 0xEE, 0x44}));
}

TEST_F(VgaTest, ReadMode0ReturnsTheSelectedPlaneAndLoadsAllLatches) {
  FillPlanes(500, {0x11, 0x22, 0x33, 0x44});
  for (uint8_t map = 0; map < 4; ++map) {
    Gc(Vga::kGcReadMapSelect, map);
    EXPECT_EQ(vga.Read(500), 0x11 * (map + 1)) << "map " << int(map);
  }
  // Each read loads all four latches, whichever plane it returns.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(vga.latch(p), 0x11 * (p + 1));
}

TEST_F(VgaTest, ReadMode1ComparesColours) {
  // Eight pixels at offset 0: colours 5, 5, 1, 4, 13, 0, 5, 15.
  const int colours[8] = {5, 5, 1, 4, 13, 0, 5, 15};
  // The leftmost pixel, x 0, becomes bit 7 of the result.
  for (int x = 0; x < 8; ++x) SetPlanePixel(vga, x, 0, colours[x]);
  Gc(Vga::kGcMode, Vga::kGcModeReadMode1);
  Gc(Vga::kGcColourCompare, 5);
  // A 1 bit makes its plane take part in the comparison, so 0Fh compares the whole colour. Pixels
  // 0, 1 and 6 have colour 5, which gives 11000010.
  Gc(Vga::kGcColourDontCare, 0x0F);
  EXPECT_EQ(vga.Read(0), 0b11000010);
  // Only planes 0 and 2 matter: 5, 5, 13, 5 and 15 (bits 0 and 2 set) match.
  Gc(Vga::kGcColourDontCare, 0x05);
  EXPECT_EQ(vga.Read(0), 0b11001011);
  // Read mode 1 loads the latches as well.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(vga.latch(p), vga.plane(p)[0]);
}

TEST_F(VgaTest, RegistersReadBackThroughTheirIndexPorts) {
  Gc(Vga::kGcBitMask, 0x5A);
  // Selects the register again with a byte write, which changes the index and leaves the value
  // alone.
  machine.Out8(Vga::kGraphicsIndex, Vga::kGcBitMask);
  EXPECT_EQ(machine.In8(Vga::kGraphicsData), 0x5A);
  MapMask(0x03);
  machine.Out8(Vga::kSequencerIndex, Vga::kSeqMapMask);
  EXPECT_EQ(machine.In8(Vga::kSequencerData), 0x03);
}

TEST_F(VgaTest, AttributeControllerAlternatesIndexAndDataUntil3DAhIsRead) {
  const std::array<uint8_t, 16> bios = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                        0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(vga.attribute_register(i), bios[i]) << i;

  // Index and data share one port, and this read makes the next write an index whatever went
  // before.
  machine.In8(Vga::kInputStatus1);
  machine.Out8(Vga::kAttributeIndexData, 0x03);
  machine.Out8(Vga::kAttributeIndexData, 0x2A);  // data for register 3
  machine.Out8(Vga::kAttributeIndexData, 0x04);  // an index again
  machine.Out8(Vga::kAttributeIndexData, 0x15);
  EXPECT_EQ(vga.attribute_register(3), 0x2A);
  EXPECT_EQ(vga.attribute_register(4), 0x15);

  // Left waiting for data, a read of 3DAh makes the next write an index.
  machine.Out8(Vga::kAttributeIndexData, 0x05);
  machine.In8(Vga::kInputStatus1);
  machine.Out8(Vga::kAttributeIndexData, 0x26);  // index 6 with the palette address source bit
  machine.Out8(Vga::kAttributeIndexData, 0x3F);
  // Index 5 was still waiting for data when the port was reset, so register 5 keeps its starting
  // value and 26h was not stored in it.
  EXPECT_EQ(vga.attribute_register(5), 0x05);
  EXPECT_EQ(vga.attribute_register(6), 0x3F);
  EXPECT_EQ(machine.In8(Vga::kAttributeIndexData), 0x26);
  EXPECT_EQ(machine.In8(Vga::kAttributeDataRead), 0x3F);
}

TEST_F(VgaTest, DacHoldsSixBitComponentsWithAutoIncrement) {
  machine.Out8(Vga::kDacWriteIndex, 100);
  // Nine bytes fill three entries of red, green and blue. Only the low six bits are kept, so FFh
  // reads back as 3Fh and 40h as 0.
  const uint8_t written[9] = {0x3F, 0x00, 0x15, 0xFF, 0x40, 0x2A, 1, 2, 3};
  for (uint8_t v : written) machine.Out8(Vga::kDacData, v);
  // The index moves on after each third byte: nine bytes take it from 100 to 103.
  EXPECT_EQ(machine.In8(Vga::kDacWriteIndex), 103);
  EXPECT_EQ(machine.In8(Vga::kDacReadIndex), 0x00);  // state: writing

  machine.Out8(Vga::kDacReadIndex, 100);
  EXPECT_EQ(machine.In8(Vga::kDacReadIndex), 0x03);  // state: reading
  for (uint8_t v : written) EXPECT_EQ(machine.In8(Vga::kDacData), v & 0x3F);
  uint8_t r, g, b;
  vga.GetDac(103, r, g, b);  // the next entry is untouched (black above the first 64)
  // The OR is 0 only if all three components are 0.
  EXPECT_EQ(r | g | b, 0);
}

TEST_F(VgaTest, DacStartsWithTheBiosColours) {
  struct Entry {
    int index;
    uint8_t r, g, b;
  };
  // In these entries the low three index bits add 42 to blue, green and red, and the next three
  // add 21 in the same order. So 14h, binary 010100, gives red 42 and green 21, and 3Ch gives red
  // 42 + 21 = 63 with green and blue 21.
  for (const Entry& e : {Entry{0x00, 0, 0, 0}, Entry{0x01, 0, 0, 42}, Entry{0x07, 42, 42, 42},
                         Entry{0x14, 42, 21, 0}, Entry{0x38, 21, 21, 21}, Entry{0x3C, 63, 21, 21},
                         Entry{0x3F, 63, 63, 63}}) {
    uint8_t r, g, b;
    vga.GetDac(e.index, r, g, b);
    EXPECT_EQ(r, e.r) << e.index;
    EXPECT_EQ(g, e.g) << e.index;
    EXPECT_EQ(b, e.b) << e.index;
  }
}

TEST_F(VgaTest, VerticalRetraceComesSixtyTimesASecondForAboutAMillisecond) {
  int rises = 0;
  uint64_t retrace_us = 0;
  // Starts from the present state, so a retrace already under way is not counted as a new one.
  bool before = vga.InVerticalRetrace();
  const uint64_t start = machine.now_us();
  constexpr uint64_t kStepUs = 10;
  // Samples one second in 10 µs steps. These are far shorter than a retrace, so none slips between
  // two samples.
  for (uint64_t t = start; t < start + 1'000'000; t += kStepUs) {
    machine.AdvanceTo(t);
    const bool now = vga.InVerticalRetrace();
    if (now && !before) ++rises;
    if (now) retrace_us += kStepUs;
    before = now;
  }
  EXPECT_EQ(rises, 60);
  // The time spent in retrace is shared over 60 frames; the wide bounds only ask for about a
  // millisecond.
  const double per_frame_us = static_cast<double>(retrace_us) / 60;
  EXPECT_GT(per_frame_us, 500);
  EXPECT_LT(per_frame_us, 1500);
}

TEST_F(VgaTest, WaitingForRetraceAtThePortEndsAtTheStartOfEachFrame) {
  // The program's wait: bit 3 clear, then set.
  auto wait_retrace = [&] {
    // Lets a retrace in progress run out first; otherwise the second loop could end in the middle
    // of one. Neither loop advances the clock itself, so they can end only because reading the
    // port takes machine time.
    while (machine.In8(Vga::kInputStatus1) & Vga::kStatusVerticalRetrace) {
    }
    while (!(machine.In8(Vga::kInputStatus1) & Vga::kStatusVerticalRetrace)) {
    }
    return machine.now_us();
  };
  const uint64_t first = wait_retrace();
  const uint64_t second = wait_retrace();
  // One frame at 60 Hz lasts about 16667 µs; the 2 µs allow for the time of the port reads.
  EXPECT_NEAR(static_cast<double>(second - first), 1e6 / 60, 2.0);
}

TEST_F(VgaTest, DisplayDisabledBitCoversBlankingOnly) {
  const uint64_t frame_us = 1'000'000 / 60;
  // Rounds up to the next frame boundary, so the offsets below count from the start of a picture.
  const uint64_t base = (machine.now_us() / frame_us + 1) * frame_us;  // a frame boundary
  machine.AdvanceTo(base + 5000);  // the middle of the picture, in a line's visible part
  EXPECT_EQ(vga.InputStatus1() & Vga::kStatusDisplayDisabled, 0);
  // Horizontal blanking shows within every line of 31.7 us.
  int blank = 0;
  for (int i = 0; i < 32; ++i) {
    machine.AdvanceTo(machine.now_us() + 1);
    // The flag is bit 0, so adding the masked value counts the blanked samples. The 32 steps of 1
    // µs span just over one line.
    blank += vga.InputStatus1() & Vga::kStatusDisplayDisabled;
  }
  EXPECT_GE(blank, 4);
  EXPECT_LE(blank, 8);
  // The last 100 µs of a frame fall within the retrace, where both status bits are set.
  machine.AdvanceTo(base + frame_us - 100);  // inside vertical retrace
  EXPECT_EQ(vga.InputStatus1(), Vga::kStatusDisplayDisabled | Vga::kStatusVerticalRetrace);
}

TEST_F(VgaTest, ModeSetLoadsDefaultsAndClearsMemoryUnlessAsked) {
  vga.plane(2)[100] = 0x77;
  Gc(Vga::kGcMode, 2);
  vga.set_attribute_register(1, 0x3F);
  // Keeping memory does not keep the registers: the mode and palette registers changed above must
  // still return to their defaults.
  ASSERT_TRUE(vga.SetMode(Vga::kModeVga640x480 | Vga::kModeKeepMemory));
  EXPECT_EQ(vga.plane(2)[100], 0x77);
  EXPECT_EQ(vga.graphics_register(Vga::kGcMode), 0);
  EXPECT_EQ(vga.attribute_register(1), 0x01);
  // Without the keep flag the same mode setting clears the planes, for text mode too.
  ASSERT_TRUE(vga.SetMode(Vga::kModeText));
  EXPECT_FALSE(vga.graphics_mode());
  EXPECT_EQ(vga.plane(2)[100], 0);
  // A mode the adapter does not support is refused through the return value.
  EXPECT_FALSE(vga.SetMode(0x13));
  ASSERT_TRUE(vga.SetMode(Vga::kModeVga640x480));
  EXPECT_TRUE(vga.graphics_mode());
}

TEST_F(VgaTest, ProgramMemoryAccessGoesThroughTheCurrentMachine) {
  const uint64_t before = machine.now_us();
  VideoWrite(7, 0x81);
  EXPECT_EQ(VideoRead(7), 0x81);
  // One write and one read cost 1 µs of machine time each.
  EXPECT_EQ(machine.now_us() - before, 2u);
  // After a mode set all planes are enabled in write mode 0, so the byte reaches plane 3 as well.
  EXPECT_EQ(vga.plane(3)[7], 0x81);
}

TEST(VgaAbsentTest, VideoMemoryWithoutAnAdapterReadsFFh) {
  Machine machine;
  VideoWrite(0, 0);
  // The zero written above is lost, and with no device to answer, memory and ports both read as
  // FFh.
  EXPECT_EQ(VideoRead(0), 0xFF);
  EXPECT_EQ(machine.In8(Vga::kInputStatus1), 0xFF);
}

// The program's glyph painter: write mode 2, one bit-mask value per pixel, a read to load the
// latches, then the colour written; every other pixel of the byte must keep its colour.
TEST_F(VgaTest, WriteMode2GlyphPaintingSetsExactlyThePaintedPixels) {
  // x 13 is not on a byte border: the three glyph columns use pixels 13 to 15, the last three bits
  // of byte 1, so their neighbours in that byte are at stake.
  constexpr int kX = 13, kY = 40, kColour = 12, kBackground = 3;
  const uint8_t glyph[3] = {0b10100000, 0b01000000, 0b11100000};  // 3 × 3
  for (int y = kY; y < kY + 3; ++y) {
    // Colours a strip wider than the glyph, so damage to the pixels on either side shows.
    for (int x = kX - 8; x < kX + 11; ++x) SetPlanePixel(vga, x, y, kBackground);
  }
  // Holds off interrupts so that no handler can run between the two controller settings.
  DisableInterrupts();
  machine.Out16(Vga::kGraphicsIndex, 0x0205);  // mode 2
  machine.Out16(Vga::kGraphicsIndex, 0x0003);  // replace, no rotation
  EnableInterrupts();
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 8; ++k) {
      if (!((glyph[r] >> (7 - k)) & 1)) continue;
      const int x = kX + k;
      // Puts register 8, the bit mask, in the low byte and the pixel's bit in the high byte: for x
      // 13 that is 80h >> 5 = 04h, written as 0408h.
      machine.Out16(Vga::kGraphicsIndex, static_cast<uint16_t>(((0x80 >> (x % 8)) << 8) | 0x08));
      const uint16_t offset = static_cast<uint16_t>((kY + r) * 80 + x / 8);
      // Loads the latches with this byte's pixels, which the write puts back wherever the mask is
      // 0. Without it they would take on the colours of the byte read last.
      VideoRead(offset);
      VideoWrite(offset, kColour);
    }
  }
  for (int r = 0; r < 3; ++r) {
    for (int x = kX - 8; x < kX + 11; ++x) {
      const int k = x - kX;
      // The range check comes first because k runs from -8 to 10, and from 8 on the shift count
      // would be negative.
      const bool set = k >= 0 && k < 8 && ((glyph[r] >> (7 - k)) & 1);
      EXPECT_EQ(PlanePixel(vga, x, kY + r), set ? kColour : kBackground) << x << "," << kY + r;
    }
  }
}

}  // namespace
}  // namespace vpc
