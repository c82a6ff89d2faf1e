#pragma once
// Names in formulas: the stored form (upper case, at most 255 characters) and the rules for
// which names may be registered.

#include <cstdint>
#include <string_view>

// A name or formula text as the engine stores it: at most 255 bytes of code page 852.
struct NameString {
  uint8_t length;
  char chars[255];

  std::string_view View() const { return std::string_view(chars, length); }
};

// Copies at most 255 bytes of `text`, converting a..z to A..Z (no other letters change).
NameString UpperCaseName(std::string_view text);

// 0-9, A-Z and "_": the characters of word names (text already in upper case).
inline bool IsWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A variable, constant or function name: non-empty, no leading digit, only 0-9 A-Z _ after
// conversion to upper case, at most 255 characters.
bool IsValidName(std::string_view name);
// An operator name: a word of 0-9 A-Z _, or a symbol whose first character is none of those
// and whose later characters are none of blank, "(", ")", 0-9, A-Z, "_".
bool IsValidOperatorName(std::string_view name);
