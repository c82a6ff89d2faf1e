#pragma once
// The program's three bitmap fonts for code page 852 codes 32..255: A (proportional normal
// text), B (bold, the strokes of A doubled) and C (fixed pitch 6, with small forms for axis
// labels and the calculator's signs).
//
// A glyph is 36 bytes: byte 0 is the advance − 1, byte 1 the number of rows (0..17), then up to
// 17 rows of 16-bit little-endian words from the text's top row, bit k = pixel in column k.

#include <cstddef>
#include <cstdint>

enum class FontId : uint8_t { A = 0, B = 1, C = 2 };

inline constexpr uint8_t kFontFirstCode = 32;
inline constexpr size_t kFontGlyphBytes = 36;
inline constexpr size_t kFontTableBytes = 224 * kFontGlyphBytes;  // 8064

// The 36 bytes of a character's glyph, or nullptr for codes below 32 (they are not drawn).
const uint8_t* FontGlyph(FontId font, uint8_t code);

// The whole table of a font: kFontTableBytes bytes, glyph of code c at (c − 32) × 36.
const uint8_t* FontTable(FontId font);

// The advance of a character in pixels (byte 0 + 1); 0 for codes below 32.
int FontAdvance(FontId font, uint8_t code);
