/*
 * Checks the routines that program the two DMA controllers for a Sound Blaster 16 on channels 1
 * and 5. A spy between program and controllers records the exact order of port writes, while the
 * simulated controllers show the resulting address, count and mask.
 */
#include <gtest/gtest.h>

#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

class SbDmaTest : public SoundFixture {
 protected:
  void SetUp() override { BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16, 0x220, 5, 1, 5)); }
  // The second controller's registers lie two ports apart, hence the step of 2. The spy maps the
  // ports back when destroyed, so it must go before the machine does.
  std::unique_ptr<PortSpy> SpyOnDma() {
    std::vector<uint16_t> ports;
    for (uint16_t p = 0x00; p <= 0x0F; ++p) ports.push_back(p);
    for (uint16_t p = 0xC0; p <= 0xDE; p += 2) ports.push_back(p);
    for (uint16_t p : vpc::DmaControllers::kPagePorts) ports.push_back(p);
    return std::make_unique<PortSpy>(*machine, *dma, ports);
  }
  using Writes = std::vector<std::pair<uint16_t, uint8_t>>;
};

TEST_F(SbDmaTest, ProgramDma8WritesTheDocumentedSequence) {
  auto dma_spy = SpyOnDma();
  ProgramDma8(3, 0x7F123, 0x800, kDmaModeMemoryToCard | kDmaModeAutoInit);
  // The channel is masked first and unmasked last, so it cannot run half programmed. Clearing the
  // flip-flop at 0Ch makes the low byte come first: 7F123h becomes page 07h, then 23h and F1h, and
  // 800h bytes are written as 7FFh.
  const Writes expected = {{0x0A, 0x07}, {0x0C, 0x00}, {0x0B, 0x5B}, {0x82, 0x07}, {0x06, 0x23},
                           {0x06, 0xF1}, {0x07, 0xFF}, {0x07, 0x07}, {0x0A, 0x03}};
  EXPECT_EQ(dma_spy->writes, expected);
  EXPECT_EQ(dma->CurrentAddress(3), 0x7F123u);
  EXPECT_EQ(dma->CurrentCount(3), 0x7FFu);
  EXPECT_FALSE(dma->Masked(3));
}

TEST_F(SbDmaTest, ProgramDma16UsesWordAddressAndCount) {
  auto dma_spy = SpyOnDma();
  ProgramDma16(5, 0x3F000, 0x1000, kDmaModeMemoryToCard);
  // Bit 16 of the address lands in bit 7 of the high address byte.
  const Writes expected = {{0xD4, 0x05}, {0xD8, 0x00}, {0xD6, 0x49}, {0x8B, 0x03}, {0xC4, 0x00},
                           {0xC4, 0xF8}, {0xC6, 0xFF}, {0xC6, 0x07}, {0xD4, 0x01}};
  EXPECT_EQ(dma_spy->writes, expected);
  EXPECT_EQ(dma->CurrentAddress(5), 0x3F000u);
  // 1000h bytes are 800h words, and the count register holds one less.
  EXPECT_EQ(dma->CurrentCount(5), 0x7FFu);
}

TEST_F(SbDmaTest, MaskAndUnmaskBothControllers) {
  // Programming leaves both channels unmasked, so the checks after MaskDma see a real change.
  ProgramDma8(1, 0x10000, 16, kDmaModeMemoryToCard);
  ProgramDma16(6, 0x20000, 16, kDmaModeMemoryToCard);
  MaskDma(1);
  MaskDma(6);
  EXPECT_TRUE(dma->Masked(1));
  EXPECT_TRUE(dma->Masked(6));
  UnmaskDma(1);
  UnmaskDma(6);
  EXPECT_FALSE(dma->Masked(1));
  EXPECT_FALSE(dma->Masked(6));
}

TEST_F(SbDmaTest, StartDmaPicksTheChannel) {
  StartDma(true, 0x30000, 0x1000, kDmaModeMemoryToCard);
  EXPECT_EQ(CurrentDmaChannel, 5);
  EXPECT_EQ(dma->CurrentCount(5), 0x7FFu);  // words
  StartDma(false, 0x30000, 0x1000, kDmaModeMemoryToCard);
  EXPECT_EQ(CurrentDmaChannel, 1);
  // A 16-bit channel equal to the 8-bit one: the 8-bit controller, counted in bytes.
  SetSbParam(kSbParamDma16, 1);
  StartDma(true, 0x40000, 0x1000, kDmaModeMemoryToCard);
  EXPECT_EQ(CurrentDmaChannel, 1);
  EXPECT_EQ(dma->CurrentCount(1), 0xFFFu);
  EXPECT_EQ(dma->CurrentAddress(1), 0x40000u);
  // No 16-bit channel at all: the same.
  SetSbParam(kSbParamDma16, -1);
  StartDma(true, 0x50000, 0x10, kDmaModeMemoryToCard);
  EXPECT_EQ(CurrentDmaChannel, 1);
}

}  // namespace
}  // namespace sound_test
