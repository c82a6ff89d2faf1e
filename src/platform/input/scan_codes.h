#pragma once
// Keyboard scan codes: the set-1 make codes of the physical keys (what an AT keyboard controller
// hands the BIOS), and the extended codes the BIOS puts in its buffer for combinations that
// have no character (Alt+letter, shifted function keys, F11, F12 ...).

#include <cstdint>

namespace vpc {

// One entry of the BIOS keyboard buffer: what INT 16h returns as AH (scan) and AL (character).
struct KeyCode {
  uint8_t scan = 0;
  uint8_t character = 0;
  uint16_t word() const { return static_cast<uint16_t>(scan << 8 | character); }
  friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

}  // namespace vpc

namespace vpc::scan {

// Physical keys (make codes).
constexpr uint8_t kEsc = 0x01;
constexpr uint8_t kDigit1 = 0x02;  // 1..9, 0, '-', '=' follow as 02h..0Dh
constexpr uint8_t kDigit2 = 0x03;
constexpr uint8_t kDigit6 = 0x07;
constexpr uint8_t kDigit0 = 0x0B;
constexpr uint8_t kMinus = 0x0C;
constexpr uint8_t kEquals = 0x0D;
constexpr uint8_t kBackspace = 0x0E;
constexpr uint8_t kTab = 0x0F;
constexpr uint8_t kQ = 0x10;
constexpr uint8_t kLeftBracket = 0x1A;
constexpr uint8_t kRightBracket = 0x1B;
constexpr uint8_t kEnter = 0x1C;
constexpr uint8_t kCtrl = 0x1D;
constexpr uint8_t kA = 0x1E;
constexpr uint8_t kSemicolon = 0x27;
constexpr uint8_t kApostrophe = 0x28;
constexpr uint8_t kBackquote = 0x29;
constexpr uint8_t kLeftShift = 0x2A;
constexpr uint8_t kBackslash = 0x2B;
constexpr uint8_t kZ = 0x2C;
constexpr uint8_t kC = 0x2E;
constexpr uint8_t kComma = 0x33;
constexpr uint8_t kPeriod = 0x34;
constexpr uint8_t kSlash = 0x35;
constexpr uint8_t kRightShift = 0x36;
constexpr uint8_t kKeypadStar = 0x37;
constexpr uint8_t kAlt = 0x38;
constexpr uint8_t kSpace = 0x39;
constexpr uint8_t kCapsLock = 0x3A;
constexpr uint8_t kF1 = 0x3B;  // F1..F10 are 3Bh..44h
constexpr uint8_t kF10 = 0x44;
constexpr uint8_t kNumLock = 0x45;
constexpr uint8_t kScrollLock = 0x46;  // with Ctrl: Break, as on the first PC keyboards
constexpr uint8_t kHome = 0x47;
constexpr uint8_t kUp = 0x48;
constexpr uint8_t kPgUp = 0x49;
constexpr uint8_t kKeypadMinus = 0x4A;
constexpr uint8_t kLeft = 0x4B;
constexpr uint8_t kKeypadCentre = 0x4C;
constexpr uint8_t kRight = 0x4D;
constexpr uint8_t kKeypadPlus = 0x4E;
constexpr uint8_t kEnd = 0x4F;
constexpr uint8_t kDown = 0x50;
constexpr uint8_t kPgDn = 0x51;
constexpr uint8_t kInsert = 0x52;
constexpr uint8_t kDelete = 0x53;
constexpr uint8_t kF11Make = 0x57;
constexpr uint8_t kF12Make = 0x58;
// The highest make code of a physical key; higher codes are the BIOS's own extended codes.
constexpr uint8_t kLastMakeCode = 0x58;

// Extended codes the BIOS delivers (with character 0).
constexpr uint8_t kShiftF1 = 0x54;  // Shift+F1..F10: 54h..5Dh
constexpr uint8_t kCtrlF1 = 0x5E;   // Ctrl+F1..F10: 5Eh..67h
constexpr uint8_t kAltF1 = 0x68;    // Alt+F1..F10: 68h..71h
constexpr uint8_t kAlt1 = 0x78;     // Alt+1..9, 0, '-', '=': 78h..83h
constexpr uint8_t kF11 = 0x85;
constexpr uint8_t kF12 = 0x86;
constexpr uint8_t kShiftF11 = 0x87;
constexpr uint8_t kCtrlF11 = 0x89;
constexpr uint8_t kAltF11 = 0x8B;
constexpr uint8_t kCtrlTab = 0x94;
constexpr uint8_t kAltTab = 0xA5;

}  // namespace vpc::scan
