#pragma once
// The rules each of the program's fonts must keep, and their packing into the tables the
// program links: 224 glyphs of 36 bytes for the text fonts, 256 × 8 bytes for the 8 × 8 font.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontgen/glyph_source.h"

namespace fontgen {

enum class FontKind {
  kProportional,  // font A: the normal text font
  kFixedPitch,    // font C: fixed pitch 6, with the small forms and the calculator's signs
  kBgi8x8,        // the graphics library's built-in 8 × 8 font
};

inline constexpr int kFirstCode = 32;
inline constexpr int kGlyphCount = 224;
inline constexpr int kGlyphBytes = 36;
inline constexpr int kFontBytes = kGlyphCount * kGlyphBytes;  // 8064
inline constexpr int kMaxRows = 17;
inline constexpr int kMaxWidth = 16;
inline constexpr int kBgiBytes = 256 * 8;

struct BuiltFont {
  std::vector<uint8_t> table;
  // For each code of the table (from kFirstCode, or from 0 in the 8 × 8 font): whether it shows
  // a glyph of its own rather than the placeholder.
  std::vector<bool> designed;
};

// The 18 Polish letters in code page 852, capitals and small letters interleaved.
inline constexpr std::array<uint8_t, 18> kPolishLetters = {
    0xA4, 0xA5, 0x8F, 0x86, 0xA8, 0xA9, 0x9D, 0x88, 0xE3,
    0xE4, 0xE0, 0xA2, 0x97, 0x98, 0x8D, 0xAB, 0xBD, 0xBE};

// Checks a parsed source against the rules of its font and packs it. Every broken rule is added
// to `errors` as "file:line: message"; the result is empty when there was any, or when the
// source itself did not parse cleanly.
std::optional<BuiltFont> BuildFont(const GlyphSource& source, FontKind kind,
                                   std::vector<std::string>& errors);

// Font B: every glyph of font A with its strokes doubled one column to the right and one column
// more of advance (kept within the 16 columns a row can hold).
std::vector<uint8_t> DoubleStrike(const std::vector<uint8_t>& font_a);

}  // namespace fontgen
