/*
 * Passes key reads, flushing, typematic settings and the shift flags through to the platform
 * layer; SetLockState reads the flags first, so that the bits outside its mask are written back as
 * they were.
 */
#include "ui/keyboard.h"

#include "platform/input/keyboard.h"

uint8_t ReadKey() { return vpc::ReadKey(); }

bool KeyPressed() { return vpc::DosCheckInput(); }

void FlushKeyboard() { vpc::DosFlushInput(0); }

void SetTypematic(uint8_t rate_code, uint8_t delay_code) { vpc::SetTypematic(rate_code, delay_code); }

uint8_t ShiftState() { return vpc::GetShiftFlags(); }

bool ShiftDown() { return (ShiftState() & (kShiftLeft | kShiftRight)) != 0; }

void SetLockState(uint8_t lock, bool on) {
  const uint8_t flags = ShiftState();
  vpc::SetShiftFlags(on ? static_cast<uint8_t>(flags | lock) : static_cast<uint8_t>(flags & ~lock));
}
