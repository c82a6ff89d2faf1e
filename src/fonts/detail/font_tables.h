#pragma once
// The constant font tables, generated at build time from the glyph sources in assets/fonts/.
// Only the fonts library reads them directly; everyone else goes through fonts.h.

#include <cstdint>

namespace font_tables {

extern const uint8_t kFontA[8064];
extern const uint8_t kFontB[8064];
extern const uint8_t kFontC[8064];
extern const uint8_t kBgi8x8[2048];

}  // namespace font_tables
