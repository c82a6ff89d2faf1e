/*
 * Feeds key presses, text and modifier changes into the emulated keyboard from the host side and
 * checks what the ui routines make of them. Keys wait in a buffer that KeyPressed inspects without
 * emptying, ReadKey takes from and FlushKeyboard clears. Typematic codes are read back from the
 * device, lock states from the BIOS shift flags.
 */
#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include "platform/input/keyboard.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/scan_codes.h"
#include "ui/ui_fixture.h"

namespace {

using ui_testing::UiMachineTest;
using KeyboardTest = UiMachineTest;

TEST_F(KeyboardTest, ReadKeyGivesCharactersAndExtendedKeysInTwoReads) {
  EXPECT_FALSE(KeyPressed());
  keyboard.HostKeyPress(vpc::scan::kA, 'a');
  keyboard.HostKeyPress(vpc::scan::kUp, 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  // The arrow was pressed with character 0, so its first read gives 0 and the scan code waits for
  // the next read.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), kScanUp);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, FlushKeyboardEmptiesTheBuffer) {
  keyboard.HostText('x');
  keyboard.HostText('y');
  FlushKeyboard();
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, SetTypematicSetsRateAndDelay) {
  SetTypematic(1, 0);
  EXPECT_EQ(keyboard.rate_code(), 1);
  EXPECT_EQ(keyboard.delay_code(), 0);
  SetTypematic(31, 3);
  EXPECT_EQ(keyboard.rate_code(), 31);
  EXPECT_EQ(keyboard.delay_code(), 3);
}

TEST_F(KeyboardTest, ShiftStateAndLocks) {
  EXPECT_FALSE(ShiftDown());
  keyboard.HostModifier(vpc::Modifier::kRightShift, true);
  EXPECT_TRUE(ShiftDown());
  EXPECT_EQ(ShiftState() & kShiftRight, kShiftRight);
  keyboard.HostModifier(vpc::Modifier::kRightShift, false);
  EXPECT_FALSE(ShiftDown());

  SetLockState(kCapsLock, true);
  SetLockState(kNumLock, true);
  EXPECT_EQ(bios.shift_flags() & (kCapsLock | kNumLock), kCapsLock | kNumLock);
  SetLockState(kCapsLock, false);
  EXPECT_EQ(bios.shift_flags() & (kCapsLock | kNumLock), kNumLock);
  // Clearing a lock that is already off leaves it off: the call sets a state, it does not toggle.
  SetLockState(kCapsLock, false);
  EXPECT_EQ(bios.shift_flags() & kCapsLock, 0);
}

}  // namespace
