#pragma once
// Text on the graphics screen: the glyph painter, plain text in the eight styles, the markup
// language of user-interface strings, and text measuring.
//
// Strings are code page 852 bytes. Markup (two-character codes, removed before drawing; only the
// first occurrence of each code counts):
//   "\0".."\9", "\A".."\F"  colour 0..15 (the first in this order that occurs wins)
//   "\l" "\r" "\c" "\j"     alignment left, right, centre, justify (first in this order wins)
//   "\b" bold (style bit 0), "\d" shadow (bit 1), "\s" outline (bit 7),
//   "\m" fixed pitch (clears the DefaultStyle bits, sets bit 2), "\n" normal (clears them)
//   "~"   emphasis: the following characters bold up to the next blank or AAh
//   AAh   ends emphasis without a visible blank
// Painted text ignores the viewport's clipping: it must lie inside the screen.

#include <cstdint>
#include <string>
#include <string_view>

#include "fonts/fonts.h"

// The 8-bit font-and-colour byte: bit 7 outline mode, bits 3..6 colour, bits 0..2 font and effect.
using TextStyle = uint8_t;

inline constexpr TextStyle kStyleBold = 0x01;    // font B (with bit 2 clear)
inline constexpr TextStyle kStyleShadow = 0x02;  // offset copy in PlainShadowColour
inline constexpr TextStyle kStyleFixed = 0x04;   // font C
inline constexpr TextStyle kStyleEffectMask = 0x07;
inline constexpr TextStyle kStyleOutline = 0x80;
inline constexpr int kStyleColourShift = 3;
inline constexpr TextStyle kStyleColourMask = 0x78;

// The style byte of a colour and the font-and-effect bits (outline included when given).
constexpr TextStyle MakeTextStyle(uint8_t colour, uint8_t effect) {
  return static_cast<TextStyle>(((colour & 0x0F) << kStyleColourShift) | (effect & 0x87));
}

// The font a style draws with: B for effects 1 and 3, C for 4..7, A otherwise.
FontId FontOfStyle(TextStyle style);

// Text defaults, process-wide. Whoever changes one for a drawing puts the old value back.
extern uint8_t DefaultStyle;       // 4: style bits added to every markup text
extern uint8_t DefaultAlign;       // 0: 0 left, 1 right, 2 centre, 3 justify
extern uint8_t DefaultColour;      // 0: colour of a markup text without colour code
extern uint8_t ShadowColour;       // 1: offset copy in outline mode
extern uint8_t PlainColour;        // 1: colour of style 2 when the style's colour is 0
extern uint8_t PlainShadowColour;  // 3: offset copy of the shadowed styles 2, 3, 6, 7

inline constexpr uint8_t kAlignLeft = 0;
inline constexpr uint8_t kAlignRight = 1;
inline constexpr uint8_t kAlignCentre = 2;
inline constexpr uint8_t kAlignJustify = 3;

// Puts the text defaults back to their initial values (start-up; tests).
void ResetTextDefaults();

// Paints the glyphs of `text` in `font` and `colour` with their top-left corner at screen
// position (x, y), straight into video memory through the VGA bit-mask register. Characters
// below 32 are skipped. The graphics controller is left in write mode 2: callers end with
// RestoreGraphicsRegisters().
void PaintGlyphs(int x, int y, uint8_t colour, std::string_view text, FontId font);

// The pixel read and rewrite at (0, 0) through the graphics library, which makes it restore the
// graphics controller state it relies on after PaintGlyphs.
void RestoreGraphicsRegisters();

// Draws `text` (no markup interpreted) at viewport position (x, y) in the given style.
void DrawText(TextStyle style, int x, int y, std::string_view text);

// Draws one line with markup at viewport position (x, y); `width` is the room for alignment.
void DrawMarkupText(int x, int y, int width, std::string_view text);

// Width in pixels of `text` in the font of `style` (shadow offsets not counted); 0 when empty.
int TextWidth(TextStyle style, std::string_view text);

// Width in pixels with "~" emphasis honoured (markup codes stripped when the style is already
// bold or fixed).
int MarkupWidth(TextStyle style, std::string_view text);

// The right end a markup line reaches when drawn in `width`, measured from the line's left edge.
int MarkupExtent(int width, std::string_view text);

// `text` without its markup: the first occurrence of each colour, alignment and style code,
// and every "~" and AAh.
std::string StripMarkup(std::string_view text);

// `text` cut from the end until it fits in `width` pixels in `style` (or is empty).
std::string FitText(TextStyle style, int width, std::string_view text);

// Draws "(" .. "/" and "0" .. "9" in their small forms of font C, colour 0, 5 pixels apart, at
// viewport position (x, y). Other characters draw nothing but still take their 5 pixels.
void DrawSmallDigits(int x, int y, std::string_view text);
