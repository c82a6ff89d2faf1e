/*
 * Maps a physical key, its typed character and the shift flags to the word the BIOS would store.
 * TranslateKey tries function keys first, then the cursor and keypad table, then the Alt and Ctrl
 * rules for typing keys. Alt is tested before Ctrl, and Ctrl before Shift, so with several held
 * the first one decides. An empty result means that no key is stored.
 */
#include "platform/input/key_translation.h"

#include <array>

#include "platform/input/keyboard_names.h"

namespace vpc {
namespace {

constexpr uint8_t kShiftBits = 0x03;  // right and left Shift at 0040:0017
constexpr uint8_t kCtrlBit = 0x04;
constexpr uint8_t kAltBit = 0x08;

struct CursorKey {
  uint8_t make;
  uint8_t ctrl;
  uint8_t alt;  // the codes of the grey cursor block with Alt (enhanced keyboard)
};

// An Alt code of 0 marks a combination that stores nothing, as for the keypad's centre key.
constexpr std::array<CursorKey, 14> kCursorKeys{{
    {scan::kHome, 0x77, 0x97},         {scan::kUp, 0x8D, 0x98},
    {scan::kPgUp, 0x84, 0x99},         {scan::kKeypadMinus, 0x8E, 0x4A},
    {scan::kLeft, 0x73, 0x9B},         {scan::kKeypadCentre, 0x8F, 0x00},
    {scan::kRight, 0x74, 0x9D},        {scan::kKeypadPlus, 0x90, 0x4E},
    {scan::kEnd, 0x75, 0x9F},          {scan::kDown, 0x91, 0xA0},
    {scan::kPgDn, 0x76, 0xA1},         {scan::kInsert, 0x92, 0xA2},
    {scan::kDelete, 0x93, 0xA3},       {scan::kKeypadStar, 0x96, 0x37},
}};

constexpr KeyCode Extended(uint8_t scan) { return KeyCode{scan, 0}; }

std::optional<KeyCode> WithAlt(uint8_t make, uint8_t character) {
  if (LetterForScanCode(make)) return Extended(make);
  // The digit row through the equals key maps to a run of codes in the same order, so the key two
  // places after kDigit1 gives kAlt1 + 2.
  if (make >= scan::kDigit1 && make <= scan::kEquals)
    return Extended(static_cast<uint8_t>(scan::kAlt1 + make - scan::kDigit1));
  switch (make) {
    case scan::kTab: return Extended(scan::kAltTab);
    case scan::kSpace: return KeyCode{make, ' '};
    // These keys keep their own scan code and lose their character, which tells the program that
    // Alt was held.
    case scan::kEsc:
    case scan::kBackspace:
    case scan::kEnter:
    case scan::kLeftBracket:
    case scan::kRightBracket:
    case scan::kSemicolon:
    case scan::kApostrophe:
    case scan::kBackquote:
    case scan::kBackslash:
    case scan::kComma:
    case scan::kPeriod:
    case scan::kSlash: return Extended(make);
    default: break;
  }
  return KeyCode{make, character};
}

std::optional<KeyCode> WithCtrl(uint8_t make, uint8_t character) {
  // Letters give their place in the alphabet: 'c' - 'a' + 1 = 3, the Ctrl-C character. The scan
  // code stays that of the key.
  if (const char letter = LetterForScanCode(make)) return KeyCode{make, static_cast<uint8_t>(letter - 'a' + 1)};
  switch (make) {
    case scan::kDigit2: return Extended(scan::kDigit2);  // Ctrl+2 is NUL: scan 03h, character 0
    case scan::kDigit6: return KeyCode{make, 0x1E};
    case scan::kMinus: return KeyCode{make, 0x1F};
    case scan::kEsc: return KeyCode{make, 0x1B};
    case scan::kBackspace: return KeyCode{make, 0x7F};
    case scan::kTab: return Extended(scan::kCtrlTab);
    case scan::kEnter: return KeyCode{make, 0x0A};
    case scan::kSpace: return KeyCode{make, ' '};
    case scan::kLeftBracket: return KeyCode{make, 0x1B};
    case scan::kRightBracket: return KeyCode{make, 0x1D};
    case scan::kBackslash: return KeyCode{make, 0x1C};
    default: break;
  }
  // The cases above must come first, since most of them also lie in this range. What is left, such
  // as Ctrl with the comma, stores nothing.
  if (make <= scan::kSpace) return std::nullopt;  // other typing keys do nothing with Ctrl
  return KeyCode{make, character};
}

}  // namespace

std::optional<KeyCode> TranslateKey(uint8_t make, uint8_t character, uint8_t shift_flags) {
  // Codes outside the physical range skip the tables, so an entry that is already translated is
  // not translated twice.
  if (make == 0 || make > scan::kLastMakeCode) return KeyCode{make, character};
  const bool alt = shift_flags & kAltBit;
  const bool ctrl = shift_flags & kCtrlBit;
  const bool shift = shift_flags & kShiftBits;

  // Each shift state has its own run of ten codes, so the key's distance from F1 picks the code in
  // whichever run applies.
  if (make >= scan::kF1 && make <= scan::kF10) {
    const uint8_t i = make - scan::kF1;
    if (alt) return Extended(scan::kAltF1 + i);
    if (ctrl) return Extended(scan::kCtrlF1 + i);
    if (shift) return Extended(scan::kShiftF1 + i);
    return Extended(make);
  }
  if (make == scan::kF11Make || make == scan::kF12Make) {
    const uint8_t i = make - scan::kF11Make;
    if (alt) return Extended(scan::kAltF11 + i);
    if (ctrl) return Extended(scan::kCtrlF11 + i);
    if (shift) return Extended(scan::kShiftF11 + i);
    return Extended(scan::kF11 + i);
  }
  for (const CursorKey& key : kCursorKeys) {
    if (key.make != make) continue;
    if (alt) return key.alt ? std::optional<KeyCode>(Extended(key.alt)) : std::nullopt;
    if (ctrl) return Extended(key.ctrl);
    return KeyCode{make, character};  // a keypad digit when Num Lock gives one, else extended
  }
  if (alt) return WithAlt(make, character);
  if (ctrl) return WithCtrl(make, character);
  // Reached with neither Alt nor Ctrl held. Shift+Tab drops its character so that a program can
  // tell it from a plain Tab.
  if (shift && make == scan::kTab) return Extended(scan::kTab);
  return KeyCode{make, character};
}

}  // namespace vpc
