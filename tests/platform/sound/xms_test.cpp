/*
 * Drives the XMS driver through its entry point with DOS-style register calls. Call packs a
 * request into registers and hands them back as the driver left them. For allocate, free and move,
 * ax is 1 on success and 0 on failure, and ErrorOf then reads the error code from bx. Two tests
 * cover a missing driver; the rest share a fixture with a 64 KiB one.
 */
#include "platform/sound/xms.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

namespace vpc {
namespace {

// The function number goes in the high byte of ax, so 0x77 is sent as 0x7700; entry changes regs
// in place.
XmsRegisters Call(XmsDriverEntry entry, uint8_t function, uint16_t dx = 0, uint16_t bx = 0,
                  const XmsMoveRecord* move = nullptr) {
  XmsRegisters regs;
  regs.ax = static_cast<uint16_t>(function << 8);
  regs.bx = bx;
  regs.dx = dx;
  regs.move = move;
  entry(regs);
  return regs;
}

// The cast keeps only the low byte of bx, where the error code is returned.
uint8_t ErrorOf(const XmsRegisters& regs) { return static_cast<uint8_t>(regs.bx); }

TEST(Xms, SizeZeroMeansNoDriver) {
  Machine machine;
  machine.Add(std::make_unique<Xms>(machine, 0));
  EXPECT_NE(XmsInstallationCheck(), Xms::kInstalled);
  EXPECT_EQ(XmsDriverAddress(), nullptr);
}

TEST(Xms, NoDeviceMeansNoDriver) {
  Machine machine;
  EXPECT_NE(XmsInstallationCheck(), Xms::kInstalled);
  EXPECT_EQ(XmsDriverAddress(), nullptr);
}

class XmsTest : public ::testing::Test {
 protected:
  Machine machine;
  Xms& xms = machine.Add(std::make_unique<Xms>(machine, 64));
  // Members initialise in declaration order, so the device is added before its address is asked
  // for.
  XmsDriverEntry entry = XmsDriverAddress();
};

TEST_F(XmsTest, InstalledDriverAnswersVersionAndFreeMemory) {
  EXPECT_EQ(XmsInstallationCheck(), Xms::kInstalled);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Call(entry, Xms::kGetVersion).ax, 0x0300);
  const XmsRegisters free = Call(entry, Xms::kQueryFree);
  EXPECT_EQ(free.ax, 64);
  EXPECT_EQ(free.dx, 64);
}

TEST_F(XmsTest, AllocateInKibFreeAndErrors) {
  const XmsRegisters a = Call(entry, Xms::kAllocate, 40);
  ASSERT_EQ(a.ax, 1);
  const uint16_t handle = a.dx;
  EXPECT_EQ(Call(entry, Xms::kQueryFree).dx, 24);
  EXPECT_EQ(Call(entry, Xms::kHandleInfo, handle).dx, 40);
  // 40 of 64 KiB are taken, so 24 remain and 25 is the smallest request that must fail.
  const XmsRegisters too_big = Call(entry, Xms::kAllocate, 25);
  EXPECT_EQ(too_big.ax, 0);
  EXPECT_EQ(ErrorOf(too_big), Xms::kErrNoMemory);
  EXPECT_EQ(Call(entry, Xms::kFree, handle).ax, 1);
  EXPECT_EQ(Call(entry, Xms::kQueryFree).dx, 64);
  const XmsRegisters again = Call(entry, Xms::kFree, handle);
  EXPECT_EQ(again.ax, 0);
  EXPECT_EQ(ErrorOf(again), Xms::kErrBadHandle);
  EXPECT_EQ(ErrorOf(Call(entry, 0x77)), Xms::kErrNotImplemented);
}

TEST_F(XmsTest, HandlesRunOut) {
  // Blocks of size 0 take a handle but no memory, so the handles run out before the 64 KiB.
  for (int i = 0; i < Xms::kHandles; ++i) ASSERT_EQ(Call(entry, Xms::kAllocate, 0).ax, 1) << i;
  const XmsRegisters r = Call(entry, Xms::kAllocate, 0);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(ErrorOf(r), Xms::kErrNoHandles);
}

TEST_F(XmsTest, MovesBetweenConventionalMemoryAndBlocks) {
  const uint16_t h1 = Call(entry, Xms::kAllocate, 1).dx;
  const uint16_t h2 = Call(entry, Xms::kAllocate, 1).dx;
  for (int i = 0; i < 6; ++i) machine.memory().Write8(0x12340 + i, static_cast<uint8_t>(0x10 + i));
  // Conventional 1234:0000 -> block 1 at offset 100.
  XmsMoveRecord in{6, 0, 0x12340000, h1, 100};
  ASSERT_EQ(Call(entry, Xms::kMove, 0, 0, &in).ax, 1);
  EXPECT_EQ((*xms.Block(h1))[105], 0x15);
  // Offset 102 of the first block holds the third byte written, so this carries 0x12 to 0x15 into
  // the second block.
  XmsMoveRecord across{4, h1, 102, h2, 0};
  ASSERT_EQ(Call(entry, Xms::kMove, 0, 0, &across).ax, 1);
  XmsMoveRecord out{4, h2, 0, 0, 0x20000010};  // to 2000:0010
  ASSERT_EQ(Call(entry, Xms::kMove, 0, 0, &out).ax, 1);
  EXPECT_EQ(machine.memory().Read8(0x20010), 0x12);
  EXPECT_EQ(machine.memory().Read8(0x20013), 0x15);
}

struct MoveErrorCase {
  const char* name;
  XmsMoveRecord record;
  uint8_t error;
};

TEST_F(XmsTest, MoveRefusesOddLengthsAndBadHandlesAndOffsets) {
  const uint16_t h = Call(entry, Xms::kAllocate, 1).dx;
  // Handle 0 stands for conventional memory, addressed as segment:offset. A 1 KiB block ends at
  // 1024, so 1022 + 4 overruns it; FFFF:000E is linear 0xFFFFE, and four bytes from there cross
  // 0x100000.
  const MoveErrorCase cases[] = {
      {"odd length", {3, 0, 0x10000000, h, 0}, Xms::kErrBadLength},
      {"unknown source", {2, 9, 0, h, 0}, Xms::kErrBadSourceHandle},
      {"unknown destination", {2, h, 0, 9, 0}, Xms::kErrBadDestHandle},
      {"source past the block", {4, h, 1022, 0, 0x10000000}, Xms::kErrBadSourceOffset},
      {"destination past the block", {4, 0, 0x10000000, h, 1022}, Xms::kErrBadDestOffset},
      {"destination past 1 MiB", {4, h, 0, 0, 0xFFFF000E}, Xms::kErrBadDestOffset},
  };
  for (const MoveErrorCase& c : cases) {
    const XmsRegisters r = Call(entry, Xms::kMove, 0, 0, &c.record);
    EXPECT_EQ(r.ax, 0) << c.name;
    EXPECT_EQ(ErrorOf(r), c.error) << c.name;
  }
}

}  // namespace
}  // namespace vpc
