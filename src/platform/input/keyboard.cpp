/*
 * Models the PC keyboard between host key events and the program's BIOS and DOS calls. Host
 * presses update the modifier and lock flags, are translated to key codes and pushed into the ring
 * buffer in the BIOS data area; INT 16h and DOS reads take them out at its head. Buffer pointers
 * and flags live in emulated memory, where the program can change them too, so they are read
 * afresh on each use. A held key repeats through one scheduled event that schedules its successor.
 * Ctrl-Break only marks a flag, which later DOS calls turn into INT 23h.
 */
#include "platform/input/keyboard_device.h"

#include "platform/input/key_translation.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_names.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

// A BIOS or DOS service call costs a few microseconds, so a polling loop lets time pass.
constexpr uint64_t kServiceUs = 3;
// The buffer pointers hold offsets in segment 0040h, so this base is added to reach the physical
// address.
constexpr uint32_t kDataSegmentBase = 0x400;
// The keyboard's typematic period is (8 + A) * 2^B / 240 s for rate bits A (0..2), B (3..4).
constexpr uint64_t kTypematicUnitsPerSecond = 240;
constexpr uint64_t kDelayStepUs = 250000;
constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kExtendedPrefix = 0xE0;  // enhanced keyboard's grey keys, INT 16h 10h
constexpr uint8_t kFirstEnhancedOnlyScan = 0x85;  // F11 and above: unknown to INT 16h 00h
constexpr uint8_t kLockBits = Keyboard::kScrollLockOn | Keyboard::kNumLockOn | Keyboard::kCapsLockOn;
constexpr uint8_t kModifierBits =
    Keyboard::kRightShiftDown | Keyboard::kLeftShiftDown | Keyboard::kCtrlDown | Keyboard::kAltDown;

bool IsLockMake(uint8_t make) {
  return make == scan::kCapsLock || make == scan::kNumLock || make == scan::kScrollLock;
}

}  // namespace

Keyboard::Keyboard(Machine& machine, Bios& bios) : machine_(machine), bios_(bios) {
  PhysicalMemory& memory = machine_.memory();
  memory.Write16(kBufferStartPointer, kBufferStart);
  memory.Write16(kBufferEndPointer, kBufferEnd);
  memory.Write16(kBufferHead, kBufferStart);
  memory.Write16(kBufferTail, kBufferStart);
  set_status3(static_cast<uint8_t>(status3() | kEnhancedKeyboard));
  // A handler that is already installed is left alone. The flag records the installation so that
  // the destructor removes only what was set here.
  if (machine_.vectors().Get(kCtrlBreakVector) == nullptr) {
    machine_.vectors().Set(kCtrlBreakVector, &Keyboard::DosBreakHandler);
    installed_break_handler_ = true;
  }
}

Keyboard::~Keyboard() {
  StopRepeat();
  // The vector is checked again because a program may have replaced the handler since; its own one
  // then stays.
  if (installed_break_handler_ && machine_.vectors().Get(kCtrlBreakVector) == &Keyboard::DosBreakHandler)
    machine_.vectors().Set(kCtrlBreakVector, nullptr);
}

// --- The buffer ---

Keyboard::Bounds Keyboard::BufferBounds() const {
  // The pointers must be even and at least 4 bytes apart: one entry is always kept empty, so a
  // smaller ring could hold no key.
  const PhysicalMemory& memory = machine_.memory();
  const uint16_t start = memory.Read16(kBufferStartPointer);
  const uint16_t end = memory.Read16(kBufferEndPointer);
  // A program that moved the buffer keeps it; nonsense pointers fall back to the standard one.
  if (start % 2 == 0 && end % 2 == 0 && start < end && end - start >= 4) return {start, end};
  return {kBufferStart, kBufferEnd};
}

uint16_t Keyboard::Next(uint16_t offset, const Bounds& bounds) const {
  const uint16_t next = static_cast<uint16_t>(offset + 2);
  return next >= bounds.end ? bounds.start : next;
}

bool Keyboard::Push(KeyCode key) {
  PhysicalMemory& memory = machine_.memory();
  const Bounds bounds = BufferBounds();
  uint16_t tail = memory.Read16(kBufferTail);
  // A tail outside the ring, or an odd one, would make the write below land on other BIOS data, so
  // the buffer is emptied and restarted first.
  if (tail < bounds.start || tail >= bounds.end || tail % 2) {
    ClearBuffer();
    tail = bounds.start;
  }
  // The tail may never catch up with the head, because equal pointers mean an empty buffer. A
  // 32-byte ring therefore holds 15 keys, not 16.
  const uint16_t next = Next(tail, bounds);
  if (next == memory.Read16(kBufferHead)) return false;  // full: the BIOS beeps and drops the key
  memory.Write16(kDataSegmentBase + tail, key.word());
  memory.Write16(kBufferTail, next);
  return true;
}

std::optional<uint16_t> Keyboard::Front() const {
  const PhysicalMemory& memory = machine_.memory();
  const Bounds bounds = BufferBounds();
  const uint16_t head = memory.Read16(kBufferHead);
  const uint16_t tail = memory.Read16(kBufferTail);
  // A head outside the ring counts as no key, so that no unrelated memory is returned as one.
  if (head == tail || head < bounds.start || head >= bounds.end || head % 2) return std::nullopt;
  return memory.Read16(kDataSegmentBase + head);
}

void Keyboard::PopFront() {
  PhysicalMemory& memory = machine_.memory();
  const uint16_t head = memory.Read16(kBufferHead);
  if (head == memory.Read16(kBufferTail)) return;
  memory.Write16(kBufferHead, Next(head, BufferBounds()));
}

void Keyboard::ClearBuffer() {
  PhysicalMemory& memory = machine_.memory();
  const uint16_t start = BufferBounds().start;
  memory.Write16(kBufferHead, start);
  memory.Write16(kBufferTail, start);
}

int Keyboard::buffered() const {
  const PhysicalMemory& memory = machine_.memory();
  const Bounds bounds = BufferBounds();
  const int head = memory.Read16(kBufferHead);
  const int tail = memory.Read16(kBufferTail);
  const int size = bounds.end - bounds.start;
  // Adding the size handles a tail that has wrapped. With a 32-byte ring, head 58 and tail 34 give
  // (34 - 58 + 32) % 32 = 8 bytes, which is 4 keys.
  return ((tail - head + size) % size) / 2;
}

// Shows the front key as the plain or the enhanced service sees it, without removing it. The plain
// service does discard leading keys it doesn't know, so even a plain Peek can change the buffer.
std::optional<uint16_t> Keyboard::FrontFor(bool enhanced) {
  for (;;) {
    const std::optional<uint16_t> key = Front();
    if (!key || enhanced) return key;
    const uint8_t character = *key & 0xFF;
    const uint8_t scan = *key >> 8;
    if ((character == 0 || character == kExtendedPrefix) && scan >= kFirstEnhancedOnlyScan) {
      PopFront();
      continue;
    }
    // A grey key looks like its older counterpart to the plain service: 48E0h becomes 4800h. With
    // scan code 0, E0h is an ordinary character and passes unchanged.
    if (character == kExtendedPrefix && scan != 0) return static_cast<uint16_t>(scan << 8);
    return key;
  }
}

// --- INT 16h ---

uint16_t Keyboard::Read(bool enhanced) {
  machine_.Spend(kServiceUs);
  for (;;) {
    // FrontFor has already dropped the keys to be skipped, so PopFront removes exactly the key
    // being returned, even if its character was changed.
    if (const std::optional<uint16_t> key = FrontFor(enhanced)) {
      PopFront();
      return *key;
    }
    machine_.Idle();
  }
}

std::optional<uint16_t> Keyboard::Peek(bool enhanced) {
  machine_.Spend(kServiceUs);
  return FrontFor(enhanced);
}

uint8_t Keyboard::ShiftFlags() {
  machine_.Spend(kServiceUs);
  return shift_flags();
}

uint16_t Keyboard::ExtendedShiftFlags() {
  machine_.Spend(kServiceUs);
  const uint8_t f2 = flags2();
  const uint8_t s3 = status3();
  uint8_t high = 0;
  // The left and right keys are kept in two different bytes of the BIOS data area and are gathered
  // here into the low four bits of the high byte.
  if (f2 & kLeftCtrlDown) high |= 0x01;
  if (f2 & kLeftAltDown) high |= 0x02;
  if (s3 & kRightCtrlDown) high |= 0x04;
  if (s3 & kRightAltDown) high |= 0x08;
  // The lock "key down" bits keep the positions they have in flags2.
  high |= f2 & (kScrollLockKeyDown | kNumLockKeyDown | kCapsLockKeyDown);
  return static_cast<uint16_t>(high << 8 | shift_flags());
}

bool Keyboard::SetTypematic(uint8_t rate_code, uint8_t delay_code) {
  machine_.Spend(kServiceUs);
  if (rate_code > kMaxRateCode || delay_code > kMaxDelayCode) return false;
  rate_code_ = rate_code;
  delay_code_ = delay_code;
  // The keyboard takes the new setting at once, also for a key being held.
  if (held_ && held_->code && repeat_event_) {
    // The new time counts from the last repeat, or from the press before the first one, not from
    // now. A key last repeated at 1,000,000 us and set to rate 0 repeats next at 1,033,333 us.
    ScheduleRepeat(first_repeat_done_ ? last_repeat_us_ + RepeatPeriodUs(rate_code_)
                                      : press_us_ + RepeatDelayUs(delay_code_));
  }
  return true;
}

// Code 0 gives 250,000 us and code 3 gives 1,000,000 us.
uint64_t Keyboard::RepeatDelayUs(uint8_t delay_code) { return (delay_code % 4 + 1) * kDelayStepUs; }

// Rate code 0 gives 8 / 240 s = 33,333 us, about 30 repeats a second; code 1Fh gives (15 << 3) /
// 240 s = 500,000 us, 2 a second.
uint64_t Keyboard::RepeatPeriodUs(uint8_t rate_code) {
  const uint64_t a = rate_code & 0x07;
  const uint64_t b = (rate_code >> 3) & 0x03;
  return ((8 + a) << b) * 1'000'000 / kTypematicUnitsPerSecond;
}

// --- DOS ---

uint8_t Keyboard::DosReadKey(bool check_break) {
  machine_.Spend(kServiceUs);
  // The second half of an extended key comes before everything else, ahead of a pending break, so
  // the two calls stay paired.
  if (dos_pending_scan_) {
    const uint8_t scan = *dos_pending_scan_;
    dos_pending_scan_.reset();
    return scan;
  }
  for (;;) {
    // The flag is cleared before the interrupt, so one Ctrl-Break calls the handler once. Without
    // check_break it stays set for a later call that does check.
    if (check_break && dos_break_pending_) {
      dos_break_pending_ = false;
      machine_.CallInterrupt(kCtrlCVector);
      continue;
    }
    const std::optional<uint16_t> key = Front();
    if (!key) {
      machine_.Idle();
      continue;
    }
    PopFront();
    if (*key == 0) continue;  // the BIOS's Ctrl-Break mark is no character
    const uint8_t character = *key & 0xFF;
    const uint8_t scan = *key >> 8;
    // Without check_break, Ctrl-C falls through and is returned as character 3.
    if (check_break && character == kCtrlC) {
      machine_.CallInterrupt(kCtrlCVector);
      continue;
    }
    // An extended key takes two calls: 4800h returns 0 now and 48h on the next call.
    if (character == 0 || (character == kExtendedPrefix && scan != 0)) {
      dos_pending_scan_ = scan;
      return 0;
    }
    return character;
  }
}

// Reports whether DosReadKey has something to return, leaving that key in place. Break marks and
// Ctrl-C are consumed on the way, and the loop then looks again at whatever the handler left.
bool Keyboard::DosCheckInput() {
  machine_.Spend(kServiceUs);
  for (;;) {
    if (dos_break_pending_) {
      dos_break_pending_ = false;
      machine_.CallInterrupt(kCtrlCVector);
      continue;
    }
    if (dos_pending_scan_) return true;
    const std::optional<uint16_t> key = Front();
    if (!key) return false;
    if (*key == 0) {
      PopFront();
      continue;
    }
    if ((*key & 0xFF) == kCtrlC) {
      // DOS reads the Ctrl-C and calls INT 23h; when the handler returns, the call goes on.
      PopFront();
      machine_.CallInterrupt(kCtrlCVector);
      continue;
    }
    return true;
  }
}

uint8_t Keyboard::DosFlushInput(uint8_t function) {
  machine_.Spend(kServiceUs);
  ClearBuffer();
  // Without this, the read below would return the scan code of a key that was just flushed.
  dos_pending_scan_.reset();
  if (function == 0x07) return DosReadKey(false);
  if (function == 0x08) return DosReadKey(true);
  return 0;
}

void Keyboard::WriteShiftFlags(uint8_t flags) {
  machine_.Spend(kServiceUs);
  bios_.set_shift_flags(flags);
}

// The handler has no object to work on, so it finds the keyboard through the current machine. It
// only sets the flag; INT 23h is called later, from within a DOS call.
void Keyboard::DosBreakHandler() {
  if (!HasCurrent()) return;
  if (Keyboard* keyboard = Current().Find<Keyboard>()) keyboard->dos_break_pending_ = true;
}

// --- Flags ---

uint8_t Keyboard::shift_flags() const { return bios_.shift_flags(); }
uint8_t Keyboard::flags2() const { return machine_.memory().Read8(kShiftFlags2); }
void Keyboard::set_flags2(uint8_t value) { machine_.memory().Write8(kShiftFlags2, value); }
uint8_t Keyboard::status3() const { return machine_.memory().Read8(kKeyboardStatus3); }
void Keyboard::set_status3(uint8_t value) { machine_.memory().Write8(kKeyboardStatus3, value); }

// Rebuilds the modifier bits from the six tracked keys and leaves the lock and Insert bits alone.
// Ctrl and Alt stay on while either side is held, so releasing left Ctrl with right Ctrl down
// keeps kCtrlDown.
void Keyboard::UpdateModifierBits() {
  uint8_t flags = static_cast<uint8_t>(shift_flags() & ~kModifierBits);
  if (right_shift_) flags |= kRightShiftDown;
  if (left_shift_) flags |= kLeftShiftDown;
  if (left_ctrl_ || right_ctrl_) flags |= kCtrlDown;
  if (left_alt_ || right_alt_) flags |= kAltDown;
  bios_.set_shift_flags(flags);

  uint8_t f2 = static_cast<uint8_t>(flags2() & ~(kLeftCtrlDown | kLeftAltDown));
  if (left_ctrl_) f2 |= kLeftCtrlDown;
  if (left_alt_) f2 |= kLeftAltDown;
  set_flags2(f2);

  uint8_t s3 = static_cast<uint8_t>(status3() & ~(kRightCtrlDown | kRightAltDown));
  if (right_ctrl_) s3 |= kRightCtrlDown;
  if (right_alt_) s3 |= kRightAltDown;
  set_status3(s3);
}

void Keyboard::HostModifier(Modifier modifier, bool down) {
  if (down) StopRepeat();  // the keyboard repeats only the last key pressed
  switch (modifier) {
    case Modifier::kLeftShift: left_shift_ = down; break;
    case Modifier::kRightShift: right_shift_ = down; break;
    case Modifier::kLeftCtrl: left_ctrl_ = down; break;
    case Modifier::kRightCtrl: right_ctrl_ = down; break;
    case Modifier::kLeftAlt: left_alt_ = down; break;
    case Modifier::kRightAlt: right_alt_ = down; break;
  }
  UpdateModifierBits();
}

// Lock keys toggle their state on the press only; the "key down" bits at 0040:0018 keep a
// held key's repeated make codes from toggling again.
bool Keyboard::HandleLockKey(uint8_t make, bool down) {
  uint8_t on_bit = 0;
  uint8_t down_bit = 0;
  switch (make) {
    case scan::kCapsLock: on_bit = kCapsLockOn; down_bit = kCapsLockKeyDown; break;
    case scan::kNumLock: on_bit = kNumLockOn; down_bit = kNumLockKeyDown; break;
    case scan::kScrollLock: on_bit = kScrollLockOn; down_bit = kScrollLockKeyDown; break;
    // Tells HostKeyUp that this is not a lock key and the release still has to be handled.
    default: return false;
  }
  const uint8_t f2 = flags2();
  if (down) {
    if (!(f2 & down_bit)) bios_.set_shift_flags(shift_flags() ^ on_bit);
    set_flags2(f2 | down_bit);
  } else {
    set_flags2(static_cast<uint8_t>(f2 & ~down_bit));
  }
  return true;
}

// Sets the lock states outright instead of toggling them. The "key down" bits are not touched, so
// a lock key held at the moment still won't toggle again.
void Keyboard::HostSetLocks(bool scroll_lock, bool num_lock, bool caps_lock) {
  uint8_t flags = static_cast<uint8_t>(shift_flags() & ~kLockBits);
  if (scroll_lock) flags |= kScrollLockOn;
  if (num_lock) flags |= kNumLockOn;
  if (caps_lock) flags |= kCapsLockOn;
  bios_.set_shift_flags(flags);
}

// --- Host keys ---

void Keyboard::HostKeyDown(uint8_t scan, uint8_t character) {
  switch (scan) {
    case scan::kLeftShift: HostModifier(Modifier::kLeftShift, true); return;
    case scan::kRightShift: HostModifier(Modifier::kRightShift, true); return;
    case scan::kCtrl: HostModifier(Modifier::kLeftCtrl, true); return;
    case scan::kAlt: HostModifier(Modifier::kLeftAlt, true); return;
    default: break;
  }
  if (IsLockMake(scan)) {
    StopRepeat();
    // Ctrl with Scroll Lock is Ctrl-Break, so it must be caught before HandleLockKey would toggle
    // the lock.
    if (scan == scan::kScrollLock && (shift_flags() & kCtrlDown)) {
      HostCtrlBreak();
      return;
    }
    HandleLockKey(scan, true);
    return;
  }
  if (keys_down_[scan]) return;  // the host's own repeat of a held key: the model repeats itself
  keys_down_[scan] = true;
  StopRepeat();

  // The code is fixed at the press: repeats send this stored code, even if a modifier is released
  // meanwhile.
  const std::optional<KeyCode> code = TranslateKey(scan, character, shift_flags());
  bool repeats = code.has_value();
  if (scan == scan::kInsert && code && code->character == 0) {
    // Insert toggles its flag and is stored too, but only once per press: it does not repeat.
    const uint8_t f2 = flags2();
    repeats = false;
    if (!(f2 & kInsertKeyDown)) {
      bios_.set_shift_flags(shift_flags() ^ kInsertOn);
      set_flags2(f2 | kInsertKeyDown);
      Push(*code);
    }
  } else if (code) {
    Push(*code);
  }
  // A key without a repeating code is still recorded as held, but with no code, so neither Repeat
  // nor SetTypematic acts on it.
  held_ = HeldKey{scan, repeats ? code : std::nullopt};
  if (repeats) {
    press_us_ = machine_.now_us();
    first_repeat_done_ = false;
    ScheduleRepeat(press_us_ + RepeatDelayUs(delay_code_));
  }
}

void Keyboard::HostKeyUp(uint8_t scan) {
  switch (scan) {
    case scan::kLeftShift: HostModifier(Modifier::kLeftShift, false); return;
    case scan::kRightShift: HostModifier(Modifier::kRightShift, false); return;
    case scan::kCtrl: HostModifier(Modifier::kLeftCtrl, false); return;
    case scan::kAlt: HostModifier(Modifier::kLeftAlt, false); return;
    default: break;
  }
  // Lock keys never enter keys_down_ or held_, so clearing their "key down" bit is all the release
  // needs.
  if (HandleLockKey(scan, false)) return;
  if (scan == scan::kInsert) set_flags2(static_cast<uint8_t>(flags2() & ~kInsertKeyDown));
  keys_down_[scan] = false;
  // Only the release of the last key pressed ends the repeat; letting go of an earlier key leaves
  // it running.
  if (held_ && held_->make == scan) {
    StopRepeat();
    held_.reset();
  }
}

// The release follows at once and cancels the repeat just scheduled, so the key is stored at most
// once.
void Keyboard::HostKeyPress(uint8_t scan, uint8_t character) {
  HostKeyDown(scan, character);
  HostKeyUp(scan);
}

// Stores a character directly, past the shift state, the held-key tracking and the repeat.
// Character 0 is refused because it would read as an extended key.
void Keyboard::HostText(uint8_t character) {
  if (character == 0) return;
  Push(KeyCode{ScanCodeForCharacter(character), character});
}

// The buffer and the break flag are brought up to date before the interrupt, so a handler already
// finds them in their new state.
void Keyboard::HostCtrlBreak() {
  StopRepeat();
  ClearBuffer();
  // The zero word wakes a waiting INT 16h read, which returns 0; the DOS reads skip it.
  Push(KeyCode{0, 0});
  PhysicalMemory& memory = machine_.memory();
  memory.Write8(kBreakFlag, memory.Read8(kBreakFlag) | kBreakSeen);
  machine_.CallInterrupt(kCtrlBreakVector);
}

// Forgets every held key and clears the "key down" bits, but the lock and Insert states stay as
// they were.
void Keyboard::HostReleaseAll() {
  StopRepeat();
  held_.reset();
  keys_down_.reset();
  left_shift_ = right_shift_ = left_ctrl_ = right_ctrl_ = left_alt_ = right_alt_ = false;
  UpdateModifierBits();
  set_flags2(static_cast<uint8_t>(flags2() & ~(kScrollLockKeyDown | kNumLockKeyDown | kCapsLockKeyDown | kInsertKeyDown)));
}

// --- Typematic ---

void Keyboard::StopRepeat() {
  // A repeat_event_ of 0 means that nothing is scheduled, so this can be called at any time.
  if (repeat_event_) machine_.scheduler().Cancel(repeat_event_);
  repeat_event_ = 0;
}

void Keyboard::ScheduleRepeat(uint64_t at_us) {
  // Cancelling first keeps at most one repeat pending; two would double the rate.
  StopRepeat();
  repeat_event_ = machine_.scheduler().Schedule(at_us, [this, at_us] {
    // This event has already fired, so its number is dropped before Repeat schedules the next one
    // and StopRepeat would try to cancel it.
    repeat_event_ = 0;
    // Stores the planned time, not the current one, so an event that runs late does not shift the
    // repeats after it.
    last_repeat_us_ = at_us;
    first_repeat_done_ = true;
    Repeat();
  });
}

void Keyboard::Repeat() {
  if (!held_ || !held_->code) return;
  Push(*held_->code);  // a full buffer drops the repeat
  ScheduleRepeat(last_repeat_us_ + RepeatPeriodUs(rate_code_));
}

// --- Program-facing functions ---

namespace {

// The keyboard's own methods spend the service time; without a keyboard it is spent here, so that
// a polling loop still moves the clock.
Keyboard* FindKeyboard() {
  Machine& machine = Current();
  Keyboard* keyboard = machine.Find<Keyboard>();
  if (!keyboard) machine.Spend(kServiceUs);  // no keyboard: nothing ever arrives
  return keyboard;
}

}  // namespace

bool KeyPressed() {
  Keyboard* keyboard = FindKeyboard();
  // The enhanced view counts F11 and grey keys too and discards nothing from the buffer.
  return keyboard && keyboard->Peek(true).has_value();
}

uint16_t BiosReadKey(bool enhanced) {
  Keyboard* keyboard = FindKeyboard();
  // Without a keyboard this returns 0 at once, since waiting for a key would never end.
  return keyboard ? keyboard->Read(enhanced) : 0;
}

bool BiosPeekKey(uint16_t* key, bool enhanced) {
  Keyboard* keyboard = FindKeyboard();
  const std::optional<uint16_t> front = keyboard ? keyboard->Peek(enhanced) : std::nullopt;
  // `key` may be null. It receives 0 when nothing waits, but a Ctrl-Break mark is 0 as well, so
  // only the return value tells them apart.
  if (key) *key = front.value_or(0);
  return front.has_value();
}

uint8_t ReadKey() {
  Keyboard* keyboard = FindKeyboard();
  return keyboard ? keyboard->DosReadKey(false) : 0;
}

bool DosCheckInput() {
  Keyboard* keyboard = FindKeyboard();
  return keyboard && keyboard->DosCheckInput();
}

uint8_t DosFlushInput(uint8_t function) {
  Keyboard* keyboard = FindKeyboard();
  return keyboard ? keyboard->DosFlushInput(function) : 0;
}

bool SetTypematic(uint8_t rate_code, uint8_t delay_code) {
  Keyboard* keyboard = FindKeyboard();
  return keyboard && keyboard->SetTypematic(rate_code, delay_code);
}

uint8_t GetShiftFlags() {
  Keyboard* keyboard = FindKeyboard();
  // The flag byte lives in the BIOS data area, so it can be read even without a keyboard.
  return keyboard ? keyboard->ShiftFlags() : Current().memory().Read8(Bios::kShiftFlags);
}

uint16_t GetExtendedShiftFlags() {
  Keyboard* keyboard = FindKeyboard();
  // Without a keyboard the high byte, with the left and right key bits, is 0.
  return keyboard ? keyboard->ExtendedShiftFlags() : Current().memory().Read8(Bios::kShiftFlags);
}

void SetShiftFlags(uint8_t flags) {
  if (Keyboard* keyboard = FindKeyboard()) {
    keyboard->WriteShiftFlags(flags);
  } else {
    Current().memory().Write8(Bios::kShiftFlags, flags);
  }
}

}  // namespace vpc
