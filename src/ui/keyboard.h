#pragma once
// The keyboard as the program uses it: the DOS console input functions, the typematic rate and
// the shift and lock flags of the BIOS data area.

#include <cstdint>

// Waits for a key (DOS 07h); 0 announces an extended key whose scan code is the next read.
uint8_t ReadKey();
// A character is waiting (DOS 0Bh).
bool KeyPressed();
// Empties the keyboard buffer (DOS 0Ch with AL = 0).
void FlushKeyboard();
// INT 16h 0305h: rate code 0..31 (0 fastest), delay code 0..3 (0 shortest).
void SetTypematic(uint8_t rate_code, uint8_t delay_code);

// Bits of the shift state byte (0040:0017).
inline constexpr uint8_t kShiftRight = 0x01;
inline constexpr uint8_t kShiftLeft = 0x02;
inline constexpr uint8_t kScrollLock = 0x10;
inline constexpr uint8_t kNumLock = 0x20;
inline constexpr uint8_t kCapsLock = 0x40;

uint8_t ShiftState();
// Either Shift key is down.
bool ShiftDown();
// Sets the lock's bit (kScrollLock, kNumLock, kCapsLock) when `on`, else clears it.
void SetLockState(uint8_t lock, bool on);

// Extended-key scan codes that callers test.
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kScanShiftTab = 15;
inline constexpr uint8_t kScanF1 = 59;
inline constexpr uint8_t kScanF10 = 68;
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanPageUp = 73;
inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanPageDown = 81;
inline constexpr uint8_t kScanInsert = 82;
inline constexpr uint8_t kScanDelete = 83;
inline constexpr uint8_t kScanF11 = 133;
inline constexpr uint8_t kScanF12 = 134;
