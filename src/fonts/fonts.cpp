/*
 * Turns a font and a character code into a pointer into constant tables, so callers own nothing
 * and must not free it.
 */
#include "fonts/fonts.h"

#include "fonts/bgi_font8x8.h"
#include "fonts/detail/font_tables.h"

const uint8_t* FontTable(FontId font) {
  switch (font) {
    case FontId::A:
      return font_tables::kFontA;
    case FontId::B:
      return font_tables::kFontB;
    case FontId::C:
      return font_tables::kFontC;
  }
  return font_tables::kFontA;
}

const uint8_t* FontGlyph(FontId font, uint8_t code) {
  if (code < kFontFirstCode) return nullptr;
  // Code 65 starts at byte (65 − 32) × 36 = 1188.
  return FontTable(font) + (code - kFontFirstCode) * kFontGlyphBytes;
}

int FontAdvance(FontId font, uint8_t code) {
  const uint8_t* glyph = FontGlyph(font, code);
  return glyph ? glyph[0] + 1 : 0;
}

const uint8_t* Bgi8x8Glyph(uint8_t code) { return font_tables::kBgi8x8 + code * 8; }
