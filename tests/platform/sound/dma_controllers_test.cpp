/*
 * Sets up the two DMA controllers through their ports, then plays the device: Pull takes data from
 * memory, Push delivers it, and both return the number of units moved. Channels 0 to 3 move bytes
 * and channels 5 to 7 words, which changes how addresses, counts and page limits behave. The
 * remaining tests cover masks, register access and the notices sent to clients. Reading a status
 * register clears its terminal-count bits, so the order of those reads matters.
 */
#include "platform/sound/dma_controllers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"
#include "platform/sound/dma_programming.h"

namespace vpc {
namespace {

class DmaTest : public ::testing::Test {
 protected:
  Machine machine;
  DmaControllers& dma = machine.Add(std::make_unique<DmaControllers>(machine));

  // The mode byte is passed with its two channel bits zero. Of the rest, 08h means memory to
  // device, 04h device to memory, 10h auto-initialise, 20h decrement and 40h single mode.
  void Program8(int channel, uint32_t address, uint32_t length, uint8_t mode) {
    testing::ProgramDmaChannel8(machine, channel, address, length, mode);
  }
  // The length is in bytes here too, although the channel counts words.
  void Program16(int channel, uint32_t address, uint32_t length_bytes, uint8_t mode) {
    testing::ProgramDmaChannel16(machine, channel, address, length_bytes, mode);
  }
  // Values start at 1, so copied data can be told from a zeroed buffer.
  void Fill(uint32_t address, int count) {
    for (int i = 0; i < count; ++i) machine.memory().Write8(address + i, static_cast<uint8_t>(i + 1));
  }
};

TEST_F(DmaTest, SingleTransferEndsAtTerminalCountAndMasksItsChannel) {
  Fill(0x23450, 8);
  Program8(1, 0x23450, 5, 0x48);  // single mode, memory to device
  ASSERT_TRUE(dma.Ready(1));
  uint8_t out[8] = {};
  // Asks for more than was programmed: the transfer stops after 5 and the return value says so.
  EXPECT_EQ(dma.Pull(1, out, 8), 5u);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(dma.Ready(1));
  EXPECT_TRUE(dma.Masked(1));
  // Status shows terminal count on channel 1 and is cleared by reading it.
  EXPECT_EQ(machine.In8(0x08) & 0x0F, 0x02);
  EXPECT_EQ(machine.In8(0x08) & 0x0F, 0x00);
}

TEST_F(DmaTest, AutoInitialiseReloadsAddressAndCount) {
  Fill(0x10000, 4);
  Program8(3, 0x10000, 4, 0x58);
  uint8_t out[10] = {};
  // Ten bytes from a four-byte block are two full passes and two bytes of a third.
  EXPECT_EQ(dma.Pull(3, out, 10), 10u);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 10), (std::vector<uint8_t>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
  EXPECT_TRUE(dma.Ready(3));
  // Terminal count is still recorded on each wrap; auto-initialise only keeps the channel from
  // being masked.
  EXPECT_TRUE(dma.TerminalCount(3));
}

TEST_F(DmaTest, ByteAddressWrapsInsideItsPage) {
  machine.memory().Write8(0x2FFFF, 0xAA);
  machine.memory().Write8(0x20000, 0xBB);
  // A decoy: this byte would turn up if the address carried into the next page.
  machine.memory().Write8(0x30000, 0xCC);
  Program8(0, 0x2FFFF, 2, 0x48);
  uint8_t out[2] = {};
  ASSERT_EQ(dma.Pull(0, out, 2), 2u);
  EXPECT_EQ(out[0], 0xAA);
  EXPECT_EQ(out[1], 0xBB);  // the page register does not carry
}

TEST_F(DmaTest, WordAddressWrapsInsideItsOneHundredTwentyEightKibPage) {
  machine.memory().Write16(0x3FFFE, 0x1111);
  machine.memory().Write16(0x20000, 0x2222);
  // The page of a word channel is 128 KiB, so the word after 3FFFEh comes from 20000h.
  Program16(6, 0x3FFFE, 4, 0x48);
  uint8_t out[4] = {};
  // The request is in words, so 2 units fill all 4 bytes.
  ASSERT_EQ(dma.Pull(6, out, 2), 2u);
  EXPECT_EQ(out[0] | (out[1] << 8), 0x1111);
  EXPECT_EQ(out[2] | (out[3] << 8), 0x2222);
}

TEST_F(DmaTest, WordChannelUsesWordAddressAndWordCount) {
  // Bit 16 of the address travels in the address register's top bit, not in the page.
  const uint32_t address = 0x1FF00;
  // 1FF00h / 2 = FF80h goes into the address register, and its top bit stands for address bit 16.
  Fill(address, 8);
  Program16(5, address, 8, 0x48);
  EXPECT_EQ(dma.CurrentAddress(5), address);
  uint8_t out[16] = {};
  EXPECT_EQ(dma.Pull(5, out, 8), 4u);  // 8 bytes = 4 words
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Channel 5 is the second controller's own channel 1, hence bit 1.
  EXPECT_EQ(machine.In8(0xD0) & 0x0F, 0x02);
}

TEST_F(DmaTest, DecrementModeReadsBackwards) {
  Fill(0x5000, 4);
  // Starts at the block's last byte and counts down, so the 1 at 5000h is left unread.
  Program8(1, 0x5003, 3, 0x68);
  uint8_t out[3] = {};
  ASSERT_EQ(dma.Pull(1, out, 3), 3u);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{4, 3, 2}));
}

TEST_F(DmaTest, PushWritesMemoryOnlyInWriteMode) {
  const uint8_t data[3] = {7, 8, 9};
  Program8(1, 0x6000, 3, 0x44);  // device to memory
  EXPECT_EQ(dma.Push(1, data, 3), 3u);
  EXPECT_EQ(machine.memory().Read8(0x6002), 9);
  Program8(1, 0x7000, 3, 0x48);  // memory to device: a push moves nothing into memory
  // The channel still counts the three units as transferred, although memory is left alone.
  EXPECT_EQ(dma.Push(1, data, 3), 3u);
  EXPECT_EQ(machine.memory().Read8(0x7000), 0);
}

TEST_F(DmaTest, MasksAllMaskClearMaskMasterClearAndCascade) {
  Program8(1, 0x1000, 16, 0x58);
  Program8(2, 0x1000, 16, 0x58);
  EXPECT_TRUE(dma.Ready(1));
  machine.Out8(0x0F, 0x0F);  // mask all four
  EXPECT_FALSE(dma.Ready(1));
  EXPECT_EQ(machine.In8(0x0F) & 0x0F, 0x0F);
  machine.Out8(0x0E, 0);  // clear all masks
  EXPECT_TRUE(dma.Ready(1));
  EXPECT_TRUE(dma.Ready(2));
  // The first controller reaches memory through channel 4 of the second.
  machine.Out8(0xD4, 0x04);
  // Masking channel 4 silences channel 1 without touching its own mask, so unmasking channel 4 is
  // enough to bring it back.
  EXPECT_FALSE(dma.Ready(1));
  machine.Out8(0xD4, 0x00);
  EXPECT_TRUE(dma.Ready(1));
  machine.Out8(0x0D, 0);  // master clear masks everything again
  EXPECT_FALSE(dma.Ready(1));
  EXPECT_FALSE(dma.Ready(2));
}

TEST_F(DmaTest, FlipFlopOrdersLowAndHighBytes) {
  Program8(1, 0x12345, 0x300, 0x48);
  // Resets the flip-flop, so the next access is the low byte whatever was read or written before.
  machine.Out8(0x0C, 0);
  const uint8_t low = machine.In8(0x02);
  const uint8_t high = machine.In8(0x02);
  EXPECT_EQ(low | (high << 8), 0x2345);
  machine.Out8(0x0C, 0);
  // The count register holds the length less one: 300h is stored as 2FFh.
  EXPECT_EQ(machine.In8(0x03), 0xFF);  // count low byte of 2FFh
  EXPECT_EQ(machine.In8(0x03), 0x02);
  EXPECT_EQ(machine.In8(0x83), 0x01);  // page register
}

// Logs the callbacks as letters, so one string shows both their number and their order.
class CountingClient : public DmaClient {
 public:
  void DmaCatchUp() override { order.push_back('c'); }
  void DmaChanged() override { order.push_back('d'); }
  std::string order;
};

TEST_F(DmaTest, ClientsHearOfEveryRegisterWriteBeforeAndAfter) {
  CountingClient client;
  dma.Attach(&client);
  // A client must catch up under the old settings before the write takes effect, and hears of the
  // change afterwards: "cd" per write. The write after Detach adds nothing.
  machine.Out8(0x0A, 0x01);
  machine.Out8(0x83, 0x02);
  dma.Detach(&client);
  machine.Out8(0x0A, 0x05);
  EXPECT_EQ(client.order, "cdcd");
}

}  // namespace
}  // namespace vpc
