#pragma once
// Key names for front ends and scripts ("Enter", "F11", "Alt+A", "Ctrl+C", "ą" ...) and the
// keys of the standard US layout that type each ASCII character. A name gives the (scan code,
// character) pair exactly as the BIOS delivers that key, so a front end can hand it to
// Keyboard::HostKeyDown without holding any modifier.

#include <optional>
#include <string_view>

#include "platform/input/scan_codes.h"

namespace vpc {

// Names: Enter, Esc, Tab, Shift+Tab, Backspace, Space, Delete, Insert, Up, Down, Left, Right,
// Home, End, PgUp, PgDn, F1..F12, Alt+A..Alt+Z, Ctrl+A..Ctrl+Z (case-insensitive), or a single
// character in UTF-8 (case-sensitive; letters outside ASCII become code page 852 with scan
// code 0). Nothing for an unknown name or a character code page 852 lacks.
std::optional<KeyCode> KeyByName(std::string_view name);

// The make code of the US-layout key that types an ASCII character (with or without Shift),
// including Enter (0Dh), Tab, Backspace and Esc; 0 for any other code.
uint8_t ScanCodeForCharacter(uint8_t character);

// The letter (lower case) on a typing key of the US layout, 0 when the key is not a letter.
char LetterForScanCode(uint8_t scan);

}  // namespace vpc
