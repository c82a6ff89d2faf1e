#pragma once
// The keyboard as the program sees it: the BIOS keyboard buffer in the data area (head at
// 0040:001A, tail at 0040:001C, fifteen entries in 0040:001E..003D), the shift and lock flags at
// 0040:0017/0018, INT 16h (read, status, shift flags, typematic rate and delay) and the DOS
// console input functions 07h, 08h, 0Bh and 0Ch on top, with DOS's Ctrl-C check (INT 23h) and
// the BIOS's Ctrl-Break (INT 1Bh).
//
// The host side stands in for the keyboard controller and the BIOS's INT 09h handler: a front
// end reports key presses and releases, and the model translates them for the shift state,
// fills the buffer and repeats a held key at the typematic rate, from machine time.
//
// The keyboard controller's ports (60h, 64h) and IRQ 1 are not modelled: the program never
// reads them, and everything it can observe (buffer, flags, timing) is here.
//
// This is the device; the functions the program calls are declared in keyboard.h.

#include <bitset>
#include <cstdint>
#include <optional>

#include "platform/input/scan_codes.h"
#include "platform/machine/bios.h"
#include "platform/machine/machine.h"

namespace vpc {

// The modifier keys a host can report separately (the right-hand ones have no make code of
// their own without the E0h prefix).
enum class Modifier { kLeftShift, kRightShift, kLeftCtrl, kRightCtrl, kLeftAlt, kRightAlt };

class Keyboard final : public Device {
 public:
  // Data area addresses.
  static constexpr uint32_t kShiftFlags = Bios::kShiftFlags;  // 0040:0017
  static constexpr uint32_t kShiftFlags2 = 0x418;
  static constexpr uint32_t kBufferHead = 0x41A;
  static constexpr uint32_t kBufferTail = 0x41C;
  static constexpr uint32_t kBreakFlag = 0x471;
  static constexpr uint32_t kBufferStartPointer = 0x480;
  static constexpr uint32_t kBufferEndPointer = 0x482;
  static constexpr uint32_t kKeyboardStatus3 = 0x496;
  // Offsets within segment 0040h.
  static constexpr uint16_t kBufferStart = 0x001E;
  static constexpr uint16_t kBufferEnd = 0x003E;
  static constexpr int kBufferCapacity = 15;  // one slot stays free to tell full from empty

  // 0040:0017
  static constexpr uint8_t kRightShiftDown = 0x01;
  static constexpr uint8_t kLeftShiftDown = 0x02;
  static constexpr uint8_t kCtrlDown = 0x04;
  static constexpr uint8_t kAltDown = 0x08;
  static constexpr uint8_t kScrollLockOn = 0x10;
  static constexpr uint8_t kNumLockOn = 0x20;
  static constexpr uint8_t kCapsLockOn = 0x40;
  static constexpr uint8_t kInsertOn = 0x80;
  // 0040:0018
  static constexpr uint8_t kLeftCtrlDown = 0x01;
  static constexpr uint8_t kLeftAltDown = 0x02;
  static constexpr uint8_t kScrollLockKeyDown = 0x10;
  static constexpr uint8_t kNumLockKeyDown = 0x20;
  static constexpr uint8_t kCapsLockKeyDown = 0x40;
  static constexpr uint8_t kInsertKeyDown = 0x80;
  // 0040:0096
  static constexpr uint8_t kRightCtrlDown = 0x04;
  static constexpr uint8_t kRightAltDown = 0x08;
  static constexpr uint8_t kEnhancedKeyboard = 0x10;
  // 0040:0071
  static constexpr uint8_t kBreakSeen = 0x80;

  static constexpr uint8_t kCtrlBreakVector = 0x1B;
  static constexpr uint8_t kCtrlCVector = 0x23;

  // The AT keyboard's power-on typematic: 10.9 characters a second after 500 ms.
  static constexpr uint8_t kDefaultRateCode = 0x0B;
  static constexpr uint8_t kDefaultDelayCode = 1;
  static constexpr uint8_t kMaxRateCode = 0x1F;
  static constexpr uint8_t kMaxDelayCode = 3;

  // Lays out an empty buffer and installs DOS's Ctrl-Break handler at INT 1Bh when the vector
  // is empty (it makes the next checked DOS call see a Ctrl-C).
  Keyboard(Machine& machine, Bios& bios);
  ~Keyboard() override;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // --- INT 16h (each call takes a few microseconds of machine time) ---
  // 00h / 10h: waits for a key and removes it. The standard function (enhanced false) drops
  // keys only an enhanced keyboard has (F11, F12 ...) and turns E0h prefixes into 00h.
  uint16_t Read(bool enhanced);
  // 01h / 11h: the next key without removing it.
  std::optional<uint16_t> Peek(bool enhanced);
  // 02h: the byte at 0040:0017.
  uint8_t ShiftFlags();
  // 12h: AL = 0040:0017, AH = which Ctrl, Alt and lock keys are held.
  uint16_t ExtendedShiftFlags();
  // 0305h: rate code 0..31 (30 down to 2 characters a second), delay code 0..3 (250 to
  // 1000 ms). Out-of-range codes change nothing and return false.
  bool SetTypematic(uint8_t rate_code, uint8_t delay_code);

  // --- DOS (INT 21h) ---
  // 07h (check_break false) and 08h (true): waits for a character; an extended key comes as 0,
  // then its scan code on the next call. 08h calls INT 23h for a Ctrl-C instead of returning it.
  uint8_t DosReadKey(bool check_break);
  // 0Bh: true when a character is waiting. A waiting Ctrl-C (or a Ctrl-Break seen by DOS's INT
  // 1Bh handler) is removed and INT 23h is called, as DOS does.
  bool DosCheckInput();
  // 0Ch: empties the buffer, then runs function 07h or 08h when asked (returning its
  // character); any other function number only empties the buffer and returns 0.
  uint8_t DosFlushInput(uint8_t function);

  // The program writes 0040:0017 (to set or clear a lock).
  void WriteShiftFlags(uint8_t flags);

  // --- Host side (no machine time) ---
  // A key went down. `scan` is its make code (scan_codes.h) or, for a front end that already
  // knows what the BIOS delivers (a script's key name), a delivered code; `character` is what
  // the key types in the host's layout with Shift and Caps Lock applied (0 for keys that type
  // nothing: arrows, function keys). Ctrl and Alt are applied here as the BIOS does. Shift,
  // Ctrl, Alt and the lock keys update the flags and buffer nothing; Ctrl+Scroll Lock is
  // Ctrl-Break. The key repeats at the typematic rate until it is released or another key goes
  // down; a second HostKeyDown for a key already held is ignored (front ends must not forward
  // the host's own auto-repeat). For keys that type text, a front end passes the character the
  // host's text input gave for the press.
  void HostKeyDown(uint8_t scan, uint8_t character);
  void HostKeyUp(uint8_t scan);
  // A press and release at once (a script's `key NAME`).
  void HostKeyPress(uint8_t scan, uint8_t character);
  // A code page 852 character that arrived as text without a key (input method, paste, a
  // script's `type`): buffered with its US-layout scan code (0 outside ASCII), never repeated.
  void HostText(uint8_t character);
  void HostModifier(Modifier modifier, bool down);
  // Brings the lock states in line with the host's (at start-up or when the window gains focus).
  void HostSetLocks(bool scroll_lock, bool num_lock, bool caps_lock);
  // Ctrl-Break: the BIOS empties the buffer, stores 0000h, sets 0040:0071 bit 7 and calls INT 1Bh.
  void HostCtrlBreak();
  // The window lost the keyboard: every key counts as released.
  void HostReleaseAll();

  // --- State ---
  uint8_t shift_flags() const;
  int buffered() const;
  // Appends an entry as the BIOS does; false (and nothing stored) when the buffer is full.
  bool Push(KeyCode key);
  uint8_t rate_code() const { return rate_code_; }
  uint8_t delay_code() const { return delay_code_; }
  static uint64_t RepeatDelayUs(uint8_t delay_code);
  static uint64_t RepeatPeriodUs(uint8_t rate_code);

 private:
  struct HeldKey {
    uint8_t make = 0;
    std::optional<KeyCode> code;  // what each repeat stores; nothing for keys that do not repeat
  };

  struct Bounds {
    uint16_t start;
    uint16_t end;
  };
  Bounds BufferBounds() const;
  uint16_t Next(uint16_t offset, const Bounds& bounds) const;
  std::optional<uint16_t> Front() const;
  void PopFront();
  void ClearBuffer();
  // Front() for the standard functions: drops enhanced-only keys, maps E0h to 00h.
  std::optional<uint16_t> FrontFor(bool enhanced);
  uint8_t flags2() const;
  void set_flags2(uint8_t value);
  uint8_t status3() const;
  void set_status3(uint8_t value);
  void UpdateModifierBits();
  bool HandleLockKey(uint8_t make, bool down);
  void StopRepeat();
  void ScheduleRepeat(uint64_t at_us);
  void Repeat();
  static void DosBreakHandler();

  Machine& machine_;
  Bios& bios_;
  uint8_t rate_code_ = kDefaultRateCode;
  uint8_t delay_code_ = kDefaultDelayCode;
  std::optional<HeldKey> held_;    // the key that repeats
  std::bitset<256> keys_down_;      // every key the host holds, by the code it went down with
  uint64_t last_repeat_us_ = 0;
  bool first_repeat_done_ = false;
  uint64_t press_us_ = 0;
  Scheduler::EventId repeat_event_ = 0;
  std::optional<uint8_t> dos_pending_scan_;  // the second byte of an extended key for DOS 07h
  bool dos_break_pending_ = false;
  bool installed_break_handler_ = false;
  // Host modifier keys held; the data area bits are derived from these.
  bool left_shift_ = false, right_shift_ = false;
  bool left_ctrl_ = false, right_ctrl_ = false;
  bool left_alt_ = false, right_alt_ = false;
};

}  // namespace vpc
