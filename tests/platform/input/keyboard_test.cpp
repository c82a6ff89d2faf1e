/*
 * Feeds host key events to an emulated keyboard and checks what a program sees through the BIOS
 * calls, the DOS calls and the BIOS data area. Host events are translated under the modifiers
 * held, then stored as two-byte entries in a ring buffer from which both sets of calls read. Time
 * is the machine's own: it moves when a test advances it or when a program call polls or waits,
 * and that is what sets off key repeat and scheduled key presses.
 */
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_device.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/keyboard_names.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counters are static and outlive a test, so each test has to start them at zero.
    ctrl_c_calls = 0;
    ctrl_break_calls = 0;
  }

  // The name must be one that KeyByName knows, as the result is used without a check.
  void Press(const char* name) {
    const KeyCode key = *KeyByName(name);
    keyboard.HostKeyPress(key.scan, key.character);
  }

  // Everything in the buffer, removed, as INT 16h 10h returns it.
  std::vector<uint16_t> Drain() {
    // Peeking before each read keeps BiosReadKey from waiting on an empty buffer.
    std::vector<uint16_t> keys;
    uint16_t key = 0;
    while (BiosPeekKey(&key)) keys.push_back(BiosReadKey());
    return keys;
  }

  // Head and tail are offsets from segment 40h, so 1Eh means address 41Eh.
  uint16_t Head() { return machine.memory().Read16(Keyboard::kBufferHead); }
  uint16_t Tail() { return machine.memory().Read16(Keyboard::kBufferTail); }
  uint8_t Flags() { return machine.memory().Read8(Keyboard::kShiftFlags); }
  uint8_t Flags2() { return machine.memory().Read8(Keyboard::kShiftFlags2); }

  // Static, so that the handlers set as interrupt vectors can count calls without capturing the
  // test object.
  static inline int ctrl_c_calls = 0;
  static inline int ctrl_break_calls = 0;

  Machine machine;
  // The keyboard takes a reference to the BIOS, so the machine, the BIOS and the keyboard must be
  // declared in this order.
  Bios& bios = machine.Add(std::make_unique<Bios>(machine, DateTime{2000, 9, 7, 12, 0, 0, 0}));
  Keyboard& keyboard = machine.Add(std::make_unique<Keyboard>(machine, bios));
};

TEST_F(KeyboardTest, EntriesLiveInTheDataAreaBuffer) {
  EXPECT_EQ(Head(), 0x1E);
  EXPECT_EQ(Tail(), 0x1E);
  keyboard.HostKeyPress(0x1E, 'a');
  // The scan code is the high byte and the character the low one: 1Eh and 'a' (61h) make 1E61h.
  // Each entry moves the tail by two bytes.
  EXPECT_EQ(machine.memory().Read16(0x41E), 0x1E61);
  EXPECT_EQ(Tail(), 0x20);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(BiosReadKey(), 0x1E61);
  EXPECT_EQ(Head(), 0x20);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, BufferWrapsAroundItsEnd) {
  // Forty keys in groups of four walk the head and tail round the 16 slots more than twice.
  std::vector<uint16_t> typed, read;
  for (int group = 0; group < 10; ++group) {
    for (int i = 0; i < 4; ++i) {
      // Runs through the alphabet and starts again after z: group 6, key 2 is number 26 and gives
      // 'a'.
      const uint8_t character = static_cast<uint8_t>('a' + (group * 4 + i) % 26);
      keyboard.HostText(character);
      typed.push_back(static_cast<uint16_t>(ScanCodeForCharacter(character) << 8 | character));
    }
    for (uint16_t key : Drain()) read.push_back(key);
    // The 16 slots take up 1Eh to 3Dh, so an offset of 3Eh would mean that the wrap was missed.
    EXPECT_GE(Head(), 0x1E);
    EXPECT_LT(Head(), 0x3E);
  }
  EXPECT_EQ(read, typed);
}

TEST_F(KeyboardTest, FullBufferDropsFurtherKeys) {
  // Types A to Q. Equal head and tail mean an empty buffer, so one of the 16 slots stays unused
  // and 15 keys fit.
  for (int i = 0; i < 17; ++i) keyboard.HostText(static_cast<uint8_t>('A' + i));
  EXPECT_EQ(keyboard.buffered(), Keyboard::kBufferCapacity);
  EXPECT_FALSE(keyboard.Push(KeyCode{0x1E, 'a'}));
  const std::vector<uint16_t> keys = Drain();
  ASSERT_EQ(keys.size(), 15u);
  EXPECT_EQ(keys.front() & 0xFF, 'A');
  EXPECT_EQ(keys.back() & 0xFF, 'O');  // P and Q were dropped
}

TEST_F(KeyboardTest, DosReadKeyGivesExtendedKeysAsZeroThenTheScanCode) {
  struct Case {
    KeyCode key;
    std::vector<uint8_t> reads;
  };
  // A character of zero makes an extended key, and so does E0h with a scan code. E0h without a
  // scan code is an ordinary character, so the character byte alone does not decide.
  const Case cases[] = {
      {{0x1E, 'a'}, {'a'}},
      {{0x3B, 0x00}, {0, 0x3B}},   // F1
      {{0x85, 0x00}, {0, 0x85}},   // F11
      {{0x1E, 0x00}, {0, 0x1E}},   // Alt+A
      {{0x0F, 0x00}, {0, 0x0F}},   // Shift+Tab
      {{0x48, 0xE0}, {0, 0x48}},   // grey Up of the enhanced keyboard
      {{0x00, 0xE0}, {0xE0}},      // the character E0h (Ó in code page 852)
      {{0x00, 0xA5}, {0xA5}},      // ą
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(keyboard.Push(c.key));
    // The scan code still owed after a zero counts as waiting input, so the loop collects both
    // bytes.
    std::vector<uint8_t> reads;
    while (DosCheckInput()) reads.push_back(ReadKey());
    EXPECT_EQ(reads, c.reads) << std::hex << c.key.word();
  }
}

TEST_F(KeyboardTest, StandardBiosReadDropsEnhancedOnlyKeys) {
  keyboard.Push(KeyCode{0x85, 0});     // F11
  keyboard.Push(KeyCode{0x48, 0xE0});  // grey Up
  keyboard.Push(KeyCode{0x85, 0});
  uint16_t key = 0;
  // The standard peek has to remove the F11 in front to reach the grey Up behind it, so here even
  // a peek changes the buffer.
  EXPECT_TRUE(BiosPeekKey(&key, false));
  // The standard call hides the E0h mark and shows the key as the older keyboard would, with a
  // character of zero.
  EXPECT_EQ(key, 0x4800);
  EXPECT_EQ(BiosReadKey(false), 0x4800);
  EXPECT_FALSE(BiosPeekKey(&key, false));  // the second F11 is gone too
  keyboard.Push(KeyCode{0x85, 0});
  keyboard.Push(KeyCode{0x48, 0xE0});
  EXPECT_EQ(BiosReadKey(true), 0x8500);
  EXPECT_EQ(BiosReadKey(true), 0x48E0);
}

TEST_F(KeyboardTest, CheckInputDoesNotRemoveAndFlushEmpties) {
  EXPECT_FALSE(DosCheckInput());
  Press("x");
  Press("F1");
  EXPECT_TRUE(DosCheckInput());
  EXPECT_TRUE(DosCheckInput());
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(DosCheckInput());  // the scan code of F1 is still to come
  // The flush must also forget the half-read F1, or its scan code would turn up as a later key.
  DosFlushInput();
  EXPECT_FALSE(DosCheckInput());
  EXPECT_EQ(Head(), Tail());
}

TEST_F(KeyboardTest, ReadKeyWaitsAndTimePasses) {
  // Nothing has been typed, so ReadKey itself must move the machine's time on until this event
  // brings the key.
  machine.scheduler().Schedule(120'000, [&] { Press("Enter"); });
  EXPECT_EQ(ReadKey(), 0x0D);
  EXPECT_GE(machine.now_us(), 120'000u);
}

TEST_F(KeyboardTest, FlushThenReadDiscardsWhatWasTypedBefore) {
  Press("a");
  machine.scheduler().Schedule(10'000, [&] { Press("b"); });
  // The flush removes a, then function 07h waits for a new key, which comes at 10 ms.
  EXPECT_EQ(DosFlushInput(0x07), 'b');
  EXPECT_GE(machine.now_us(), 10'000u);
}

TEST_F(KeyboardTest, PollingLoopLetsTimePass) {
  machine.scheduler().Schedule(5'000, [&] { Press("q"); });
  // The loop ends only because every KeyPressed call lets a little time pass. More than 100 polls
  // within 5 ms means about 50 µs each at most.
  int polls = 0;
  while (!KeyPressed()) ++polls;
  EXPECT_GT(polls, 100);
  EXPECT_GE(machine.now_us(), 5'000u);
}

TEST_F(KeyboardTest, ShiftCtrlAndAltKeysSetTheirBits) {
  struct Case {
    uint8_t make;
    uint8_t bit_0417;
    uint8_t bit_0418;
  };
  // The rows are right Shift, left Shift, left Ctrl and left Alt. The Shift keys have no bit in
  // the second flag byte.
  const Case cases[] = {{0x36, 0x01, 0}, {0x2A, 0x02, 0}, {0x1D, 0x04, 0x01}, {0x38, 0x08, 0x02}};
  for (const Case& c : cases) {
    keyboard.HostKeyDown(c.make, 0);
    EXPECT_EQ(Flags(), c.bit_0417) << int(c.make);
    EXPECT_EQ(Flags2(), c.bit_0418) << int(c.make);
    EXPECT_EQ(GetShiftFlags(), c.bit_0417);
    keyboard.HostKeyUp(c.make);
    EXPECT_EQ(Flags(), 0) << int(c.make);
    EXPECT_EQ(Flags2(), 0) << int(c.make);
  }
  // Modifiers change the flags but never put an entry in the buffer.
  EXPECT_EQ(keyboard.buffered(), 0);

  // Right Ctrl and Alt: the common bits, and their own at 0040:0096; Ctrl stays while either is held.
  keyboard.HostModifier(Modifier::kRightCtrl, true);
  keyboard.HostModifier(Modifier::kLeftCtrl, true);
  // The low byte 04h is the common Ctrl bit; the high byte 05h is left Ctrl (01h) plus right Ctrl
  // (04h).
  EXPECT_EQ(GetExtendedShiftFlags(), 0x0504);
  keyboard.HostModifier(Modifier::kLeftCtrl, false);
  EXPECT_EQ(Flags(), 0x04);
  EXPECT_EQ(machine.memory().Read8(Keyboard::kKeyboardStatus3) & Keyboard::kRightCtrlDown, Keyboard::kRightCtrlDown);
  keyboard.HostModifier(Modifier::kRightCtrl, false);
  EXPECT_EQ(Flags(), 0);
  keyboard.HostModifier(Modifier::kRightAlt, true);
  // Here 08h in the low byte is the common Alt bit, and 08h in the high byte is right Alt.
  EXPECT_EQ(GetExtendedShiftFlags(), 0x0808);
  keyboard.HostReleaseAll();
  EXPECT_EQ(GetExtendedShiftFlags(), 0);
}

TEST_F(KeyboardTest, LockKeysToggleOncePerPress) {
  struct Case {
    uint8_t make;
    uint8_t lock_bit;
    uint8_t key_down_bit;
  };
  // The rows are Caps Lock, Num Lock and Scroll Lock. The first byte tells whether the lock is on,
  // the second whether its key is down.
  const Case cases[] = {{0x3A, 0x40, 0x40}, {0x45, 0x20, 0x20}, {0x46, 0x10, 0x10}};
  for (const Case& c : cases) {
    keyboard.HostKeyDown(c.make, 0);
    EXPECT_EQ(Flags(), c.lock_bit) << int(c.make);
    EXPECT_EQ(Flags2(), c.key_down_bit) << int(c.make);
    keyboard.HostKeyDown(c.make, 0);  // held: the keyboard repeats the make code
    EXPECT_EQ(Flags(), c.lock_bit) << int(c.make);
    keyboard.HostKeyUp(c.make);
    EXPECT_EQ(Flags2(), 0) << int(c.make);
    // The second full press turns the lock off again.
    keyboard.HostKeyPress(c.make, 0);
    EXPECT_EQ(Flags(), 0) << int(c.make);
  }
  EXPECT_EQ(keyboard.buffered(), 0);

  // The program sets a lock in the data area; the host brings the locks in line with its own.
  SetShiftFlags(static_cast<uint8_t>(GetShiftFlags() | Keyboard::kCapsLockOn));
  EXPECT_EQ(bios.shift_flags(), Keyboard::kCapsLockOn);
  // The host's state replaces the program's: Caps Lock goes off and Num Lock comes on in one call.
  keyboard.HostSetLocks(false, true, false);
  EXPECT_EQ(bios.shift_flags(), Keyboard::kNumLockOn);
}

TEST_F(KeyboardTest, InsertTogglesItsFlagAndIsStoredOnce) {
  keyboard.HostKeyDown(0x52, 0);
  EXPECT_EQ(Flags(), Keyboard::kInsertOn);
  // Two seconds is far beyond the default delay of 500 ms, so a repeating key would have stored
  // more entries by now.
  machine.AdvanceTo(2'000'000);  // Insert does not repeat
  keyboard.HostKeyUp(0x52);
  Press("Insert");
  EXPECT_EQ(Flags(), 0);
  // One entry for each of the two presses; the second press also cleared the flag.
  EXPECT_EQ(Drain(), (std::vector<uint16_t>{0x5200, 0x5200}));
}

TEST_F(KeyboardTest, ModifiersHeldOnTheHostTranslateKeys) {
  keyboard.HostKeyDown(0x38, 0);  // Alt
  keyboard.HostKeyPress(0x1E, 'a');
  keyboard.HostKeyPress(0x3B, 0);
  keyboard.HostKeyUp(0x38);
  keyboard.HostKeyDown(0x2A, 0);  // Shift
  keyboard.HostKeyPress(0x0F, 0x09);
  keyboard.HostKeyPress(0x1E, 'A');
  keyboard.HostKeyUp(0x2A);
  keyboard.HostKeyPress(0x57, 0);  // F11
  // In order: Alt+A without its character, Alt+F1 with a code of its own, Shift+Tab, a capital A,
  // and F11, whose make code 57h is stored as 85h.
  EXPECT_EQ(Drain(), (std::vector<uint16_t>{0x1E00, 0x6800, 0x0F00, 0x1E41, 0x8500}));
}

struct TypematicCase {
  uint8_t rate_code;
  uint8_t delay_code;
  uint64_t delay_us;
  uint64_t period_us;
};

// Joins the keyboard fixture with a parameter, so each rate and delay pair runs on a new machine.
class TypematicTest : public KeyboardTest, public ::testing::WithParamInterface<TypematicCase> {};

TEST_P(TypematicTest, HeldKeyRepeatsAfterTheDelayAtTheRate) {
  const TypematicCase& c = GetParam();
  ASSERT_TRUE(SetTypematic(c.rate_code, c.delay_code));
  EXPECT_EQ(Keyboard::RepeatDelayUs(c.delay_code), c.delay_us);
  // The period is (8 + the low three bits) times 2 to the power of the next two bits, in units of
  // 1/240 second. Code 0Bh gives 11 * 2 = 22 units, or 91666 µs rounded down.
  EXPECT_EQ(Keyboard::RepeatPeriodUs(c.rate_code), c.period_us);
  const uint64_t start = machine.now_us();
  keyboard.HostKeyDown(0x2C, 'z');
  EXPECT_EQ(keyboard.buffered(), 1);
  machine.AdvanceTo(start + c.delay_us - 1);
  EXPECT_EQ(keyboard.buffered(), 1);
  machine.AdvanceTo(start + c.delay_us);
  EXPECT_EQ(keyboard.buffered(), 2);
  // The press and the repeat at the end of the delay make two entries. Two more periods are
  // complete here, and the third ends one microsecond later, so the count goes from 4 to 5.
  machine.AdvanceTo(start + c.delay_us + 3 * c.period_us - 1);
  EXPECT_EQ(keyboard.buffered(), 4);
  machine.AdvanceTo(start + c.delay_us + 3 * c.period_us);
  EXPECT_EQ(keyboard.buffered(), 5);
  keyboard.HostKeyUp(0x2C);
  // After the release a long wait must add nothing. Five entries are well below the buffer's
  // limit, so no repeat could have been dropped unnoticed.
  machine.AdvanceTo(machine.now_us() + 5'000'000);
  EXPECT_EQ(keyboard.buffered(), 5);
  for (uint16_t key : Drain()) EXPECT_EQ(key, 0x2C7A);
}

INSTANTIATE_TEST_SUITE_P(RatesAndDelays, TypematicTest,
                         ::testing::Values(TypematicCase{0x00, 0, 250'000, 33'333},    // 30 a second
                                           TypematicCase{0x0B, 1, 500'000, 91'666},    // 10.9, the default
                                           TypematicCase{0x01, 0, 250'000, 37'500},    // 26.7
                                           TypematicCase{0x14, 2, 750'000, 200'000},   // 5
                                           TypematicCase{0x1F, 3, 1'000'000, 500'000}  // 2
                                           ));

TEST_F(KeyboardTest, DefaultTypematicAndBadCodes) {
  EXPECT_EQ(keyboard.rate_code(), 0x0B);
  EXPECT_EQ(keyboard.delay_code(), 1);
  // Rates run from 0 to 31 and delays from 0 to 3. One bad code refuses the whole call, and both
  // settings stay as they were.
  EXPECT_FALSE(SetTypematic(32, 0));
  EXPECT_FALSE(SetTypematic(0, 4));
  EXPECT_EQ(keyboard.rate_code(), 0x0B);
  EXPECT_EQ(keyboard.delay_code(), 1);
}

TEST_F(KeyboardTest, OnlyTheLastKeyPressedRepeats) {
  SetTypematic(0, 0);
  keyboard.HostKeyDown(0x1E, 'a');
  machine.AdvanceTo(300'000);  // a, a, a (at 250 ms and 283 ms)
  keyboard.HostKeyDown(0x30, 'b');
  machine.AdvanceTo(560'000);  // b, then b at 550 ms
  keyboard.HostKeyUp(0x30);
  machine.AdvanceTo(2'000'000);  // a is still down, but the keyboard does not go back to it
  keyboard.HostKeyDown(0x1E, 'a');  // the host's own repeat of a key still held: ignored
  keyboard.HostKeyUp(0x1E);
  std::vector<uint8_t> characters;
  for (uint16_t key : Drain()) characters.push_back(key & 0xFF);
  // The next a would come at about 317 ms, after b has taken over at 300 ms; the next b would come
  // at about 583 ms, after its release at 560 ms.
  EXPECT_EQ(characters, (std::vector<uint8_t>{'a', 'a', 'a', 'b', 'b'}));
}

TEST_F(KeyboardTest, PressingShiftStopsTheRepeatAndAFullBufferDropsRepeats) {
  SetTypematic(0, 0);
  keyboard.HostKeyDown(0x1E, 'a');
  machine.AdvanceTo(2'000'000);
  // Around fifty repeats arrive in this time, and the buffer keeps the first 15 entries.
  EXPECT_EQ(keyboard.buffered(), Keyboard::kBufferCapacity);
  Drain();
  // The a is still held. If Shift did not stop it, the emptied buffer would fill again during the
  // next second.
  keyboard.HostKeyDown(0x2A, 0);
  machine.AdvanceTo(3'000'000);
  EXPECT_EQ(keyboard.buffered(), 0);
}

TEST_F(KeyboardTest, NewTypematicSettingAppliesToAHeldKey) {
  keyboard.HostKeyDown(0x1E, 'a');  // default: 500 ms, then 91.7 ms
  machine.AdvanceTo(100'000);
  // The new delay counts from the original press, not from this call: the repeat comes at 250 ms
  // instead of 350, and the next one 500 ms later.
  SetTypematic(0x1F, 0);  // 250 ms, then 500 ms
  machine.AdvanceTo(250'000);
  EXPECT_EQ(keyboard.buffered(), 2);
  machine.AdvanceTo(749'999);
  EXPECT_EQ(keyboard.buffered(), 2);
  machine.AdvanceTo(750'000);
  EXPECT_EQ(keyboard.buffered(), 3);
}

TEST_F(KeyboardTest, CtrlCReachesIntTwentyThreeThroughTheCheckedFunctions) {
  machine.vectors().Set(Keyboard::kCtrlCVector, [] { ++ctrl_c_calls; });
  keyboard.HostKeyDown(0x1D, 0);
  keyboard.HostKeyPress(0x2E, 'c');
  keyboard.HostKeyUp(0x1D);
  EXPECT_EQ(machine.memory().Read16(0x41E), 0x2E03);  // the BIOS stores the 03h
  // The check removes the 03h on its way, so nothing is left to report once the handler has run.
  EXPECT_FALSE(DosCheckInput());                        // DOS takes it and calls INT 23h
  EXPECT_EQ(ctrl_c_calls, 1);

  Press("Ctrl+C");
  Press("y");
  // The key must arrive after the flush, so it is scheduled 10 ms ahead instead of being pressed
  // now.
  machine.scheduler().Schedule(machine.now_us() + 10'000, [&] { Press("z"); });
  EXPECT_EQ(DosFlushInput(0x08), 'z');  // the flush drops both, then 08h waits
  // A flush discards Ctrl+C without looking at it, so the handler is not called a second time.
  EXPECT_EQ(ctrl_c_calls, 1);
}

TEST_F(KeyboardTest, FunctionEightSkipsCtrlCAndFunctionSevenReturnsIt) {
  machine.vectors().Set(Keyboard::kCtrlCVector, [] { ++ctrl_c_calls; });
  Press("Ctrl+C");
  Press("y");
  // The argument asks for the Ctrl+C check. The handler runs, and the read goes on to the next key
  // instead of returning 03h.
  EXPECT_EQ(keyboard.DosReadKey(true), 'y');
  EXPECT_EQ(ctrl_c_calls, 1);
  Press("Ctrl+C");
  EXPECT_EQ(ReadKey(), 0x03);  // 07h does not check
  EXPECT_EQ(ctrl_c_calls, 1);
}

TEST_F(KeyboardTest, CtrlBreakCallsIntOneBhAndEmptiesTheBuffer) {
  // Counting here replaces DOS's own handler for this vector, so DOS never learns of the break.
  machine.vectors().Set(Keyboard::kCtrlBreakVector, [] { ++ctrl_break_calls; });
  machine.vectors().Set(Keyboard::kCtrlCVector, [] { ++ctrl_c_calls; });
  Press("a");
  keyboard.HostKeyDown(0x1D, 0);
  keyboard.HostKeyPress(0x46, 0);  // Ctrl+Scroll Lock is Break
  keyboard.HostKeyUp(0x1D);
  EXPECT_EQ(ctrl_break_calls, 1);
  // With Ctrl held the key means Break and must not toggle the lock as well.
  EXPECT_EQ(Flags() & Keyboard::kScrollLockOn, 0);
  EXPECT_EQ(machine.memory().Read8(Keyboard::kBreakFlag) & Keyboard::kBreakSeen, Keyboard::kBreakSeen);
  // Starts at a value other than zero, so that the zero expected below must have come from the
  // peek.
  uint16_t key = 0xFFFF;
  EXPECT_TRUE(BiosPeekKey(&key));
  EXPECT_EQ(key, 0x0000);  // the BIOS's break mark replaced what was typed
  EXPECT_FALSE(DosCheckInput());  // DOS passes over the mark; the program's INT 1Bh told DOS nothing
  EXPECT_EQ(ctrl_c_calls, 0);
}

TEST_F(KeyboardTest, DosOwnBreakHandlerTurnsCtrlBreakIntoCtrlC) {
  machine.vectors().Set(Keyboard::kCtrlCVector, [] { ++ctrl_c_calls; });
  keyboard.HostCtrlBreak();  // INT 1Bh is still DOS's
  Press("k");
  // One check passes the break mark, calls the Ctrl+C handler once, and then still finds the k
  // typed afterwards.
  EXPECT_TRUE(DosCheckInput());
  EXPECT_EQ(ctrl_c_calls, 1);
  EXPECT_EQ(ReadKey(), 'k');
}

TEST(KeyboardAbsent, ProgramCallsFindNothingAndTimePasses) {
  // No keyboard is added, so the calls have to cope with a machine that lacks the device.
  Machine machine;
  EXPECT_FALSE(KeyPressed());
  EXPECT_FALSE(DosCheckInput());
  EXPECT_FALSE(SetTypematic(0, 0));
  // Polling costs time even without a keyboard, so a program's loop that waits for a key or a
  // timeout does not stand still.
  EXPECT_GT(machine.now_us(), 0u);
}

}  // namespace
}  // namespace vpc
