/*
 * Runs a table of key presses through TranslateKey and compares the scan and character pair it
 * returns with the expected one. Both sides pass through Show first, so a failure prints readable
 * text next to the label of its row.
 */
#include "platform/input/key_translation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vpc {
namespace {

constexpr uint8_t kShift = 0x02;  // left Shift at 0040:0017
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;

struct TranslationCase {
  const char* what;
  uint8_t make;
  uint8_t character;
  uint8_t flags;
  // Empty means the key gives nothing, which is not the same as character 0: compare Ctrl+1 with
  // Ctrl+2.
  std::optional<KeyCode> expected;
};

std::string Show(const std::optional<KeyCode>& key) {
  if (!key) return "nothing";
  char text[16];
  std::snprintf(text, sizeof text, "%02X/%02X", key->scan, key->character);
  return text;
}

TEST(TranslateKey, AppliesShiftCtrlAndAltAsTheBiosDoes) {
  // Alt takes precedence over Ctrl and clears the character, while Ctrl keeps the low five bits of
  // a letter: c is 63h and becomes 03h. Function keys change their scan code instead, as F1 goes
  // from 3Bh to 54h with Shift. A code that is already translated, like 85h, must not be
  // translated again.
  const TranslationCase cases[] = {
      {"a", 0x1E, 'a', 0, KeyCode{0x1E, 'a'}},
      {"Shift+A from the host", 0x1E, 'A', kShift, KeyCode{0x1E, 'A'}},
      {"Alt+A", 0x1E, 'a', kAlt, KeyCode{0x1E, 0}},
      {"Alt+Ctrl+A", 0x1E, 'a', kAlt | kCtrl, KeyCode{0x1E, 0}},
      {"Ctrl+A", 0x1E, 'a', kCtrl, KeyCode{0x1E, 0x01}},
      {"Ctrl+C", 0x2E, 'c', kCtrl, KeyCode{0x2E, 0x03}},
      {"Ctrl+2 is NUL", 0x03, '2', kCtrl, KeyCode{0x03, 0}},
      {"Ctrl+1 does nothing", 0x02, '1', kCtrl, std::nullopt},
      {"Alt+1", 0x02, '1', kAlt, KeyCode{0x78, 0}},
      {"Alt+=", 0x0D, '=', kAlt, KeyCode{0x83, 0}},
      {"Shift+Tab", 0x0F, 0x09, kShift, KeyCode{0x0F, 0}},
      {"Ctrl+Tab", 0x0F, 0x09, kCtrl, KeyCode{0x94, 0}},
      {"Ctrl+Enter", 0x1C, 0x0D, kCtrl, KeyCode{0x1C, 0x0A}},
      {"Ctrl+Backspace", 0x0E, 0x08, kCtrl, KeyCode{0x0E, 0x7F}},
      {"F1", 0x3B, 0, 0, KeyCode{0x3B, 0}},
      {"Shift+F1", 0x3B, 0, kShift, KeyCode{0x54, 0}},
      {"Ctrl+F10", 0x44, 0, kCtrl, KeyCode{0x67, 0}},
      {"Alt+F10", 0x44, 0, kAlt, KeyCode{0x71, 0}},
      {"F11 key", 0x57, 0, 0, KeyCode{0x85, 0}},
      {"Shift+F12", 0x58, 0, kShift, KeyCode{0x88, 0}},
      {"Up", 0x48, 0, 0, KeyCode{0x48, 0}},
      {"Ctrl+Left", 0x4B, 0, kCtrl, KeyCode{0x73, 0}},
      {"Alt+Down", 0x50, 0, kAlt, KeyCode{0xA0, 0}},
      {"keypad 8 with Num Lock", 0x48, '8', 0, KeyCode{0x48, '8'}},
      {"a delivered code passes", 0x85, 0, kCtrl, KeyCode{0x85, 0}},
      {"Polish letter from the host", 0x1E, 0xA5, 0, KeyCode{0x1E, 0xA5}},
  };
  for (const TranslationCase& c : cases) {
    EXPECT_EQ(Show(TranslateKey(c.make, c.character, c.flags)), Show(c.expected)) << c.what;
  }
}

}  // namespace
}  // namespace vpc
