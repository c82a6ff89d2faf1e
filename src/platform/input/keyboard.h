#pragma once
// The keyboard services the program calls: BIOS INT 16h and the DOS console input functions, on
// the current machine's keyboard (the device model is in keyboard_device.h).

#include <cstdint>

namespace vpc {

// --- Program-facing functions (act on Current()) ---
// INT 16h 11h: a key is waiting. The enhanced status, so that F11 and F12 survive the check.
bool KeyPressed();
// INT 16h 10h (enhanced true) or 00h: waits for a key; scan code in the high byte.
uint16_t BiosReadKey(bool enhanced = true);
// INT 16h 11h / 01h: the next key without removing it; false when none.
bool BiosPeekKey(uint16_t* key, bool enhanced = true);
// DOS 07h: waits; 0 announces an extended key whose scan code follows on the next call.
uint8_t ReadKey();
// DOS 0Bh.
bool DosCheckInput();
// DOS 0Ch with AL = function (0: only empty the buffer).
uint8_t DosFlushInput(uint8_t function = 0);
// INT 16h 0305h; false for codes out of range.
bool SetTypematic(uint8_t rate_code, uint8_t delay_code);
// INT 16h 02h and 12h.
uint8_t GetShiftFlags();
uint16_t GetExtendedShiftFlags();
// Writes 0040:0017 (the program's lock-state operation).
void SetShiftFlags(uint8_t flags);

}  // namespace vpc
