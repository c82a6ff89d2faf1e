#pragma once
// The graphics library's built-in 8 × 8 font (OutTextXY) for code page 852 codes 0..255.

#include <cstdint>

// The 8 rows of a character, row 0 first; bit 7 is the leftmost pixel.
const uint8_t* Bgi8x8Glyph(uint8_t code);
