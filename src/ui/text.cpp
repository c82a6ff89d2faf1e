#include "ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "platform/video/vga.h"
#include "ui/text_convert.h"

uint8_t DefaultStyle = 4;
uint8_t DefaultAlign = kAlignLeft;
uint8_t DefaultColour = 0;
uint8_t ShadowColour = 1;
uint8_t PlainColour = 1;
uint8_t PlainShadowColour = 3;

namespace {

constexpr uint16_t kGraphicsIndexPort = vpc::Vga::kGraphicsIndex;  // 3CEh; the value goes to 3CFh
constexpr uint8_t kWriteMode2 = 2;  // each set bit of the written byte's low nibble fills a plane
constexpr int kScreenWidth = vpc::Vga::kWidth;
constexpr int kScreenHeight = vpc::Vga::kHeight;
constexpr int kBytesPerLine = vpc::Vga::kBytesPerLine;

constexpr char kEmphasis = '~';
constexpr char kEmphasisEnd = static_cast<char>(0xAA);
constexpr char kBlank = ' ';

// One word to 3CEh sets a graphics controller register: the index in the low byte, the value
// in the high byte.
void SetGraphicsRegister(int index, uint8_t value) {
  vpc::Out16(kGraphicsIndexPort, static_cast<uint16_t>(index | (value << 8)));
}

// Writes `colour` to the pixels of one byte of video memory selected by `bits`. The read loads
// the latches so the pixels outside the bit mask keep their colour.
void PaintByte(int offset, uint8_t bits, uint8_t colour) {
  SetGraphicsRegister(vpc::Vga::kGcBitMask, bits);
  const auto address = static_cast<uint16_t>(offset);
  (void)vpc::VideoRead(address);
  vpc::VideoWrite(address, colour);
}

// One glyph row: the 16 columns starting at screen column x, at most three video bytes. The
// bits that share a byte go out with one bit mask, which sets the same pixels as one write per
// pixel at a third of the bus traffic.
// The screen rectangle glyphs may paint: the whole screen, or the clipping viewport while
// DrawText runs, so that text never lands outside the open window.
struct PaintArea {
  int left = 0;
  int top = 0;
  int right = kScreenWidth - 1;
  int bottom = kScreenHeight - 1;
};
PaintArea g_paint_area;

// Narrows the paint area to a clipping viewport for one DrawText, putting the whole screen
// back afterwards.
class ViewportPaintArea {
 public:
  explicit ViewportPaintArea(const vpc::ViewPortType& view) {
    if (!view.clip) return;
    g_paint_area = PaintArea{std::max(view.x1, 0), std::max(view.y1, 0),
                             std::min(view.x2, kScreenWidth - 1), std::min(view.y2, kScreenHeight - 1)};
  }
  ~ViewportPaintArea() { g_paint_area = PaintArea{}; }
  ViewportPaintArea(const ViewportPaintArea&) = delete;
  ViewportPaintArea& operator=(const ViewportPaintArea&) = delete;
};

void PaintRow(int x, int y, uint16_t bits, uint8_t colour) {
  const PaintArea& area = g_paint_area;
  if (y < area.top || y > area.bottom) return;
  int pending_byte = -1;
  uint8_t pending_mask = 0;
  for (int k = 0; k < 16; ++k) {
    if (((bits >> k) & 1) == 0) continue;
    const int column = x + k;
    if (column < area.left || column > area.right) continue;  // never wrap onto another row
    const int byte = column / 8;
    const auto mask = static_cast<uint8_t>(0x80 >> (column % 8));
    if (byte != pending_byte) {
      if (pending_mask != 0) PaintByte(y * kBytesPerLine + pending_byte, pending_mask, colour);
      pending_byte = byte;
      pending_mask = 0;
    }
    pending_mask |= mask;
  }
  if (pending_mask != 0) PaintByte(y * kBytesPerLine + pending_byte, pending_mask, colour);
}

bool Has(TextStyle style, TextStyle bits) { return (style & bits) != 0; }

int Colour(TextStyle style) { return (style & kStyleColourMask) >> kStyleColourShift; }

// Position of a two-character code "\c" in `text`, or npos.
size_t FindCode(const std::string& text, char letter) {
  const char code[3] = {'\\', letter, '\0'};
  return text.find(code);
}

// Removes the first occurrence of "\c"; true when there was one.
bool TakeCode(std::string& text, char letter) {
  const size_t at = FindCode(text, letter);
  if (at == std::string::npos) return false;
  text.erase(at, 2);
  return true;
}

constexpr char kColourLetters[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                     '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
constexpr char kAlignLetters[4] = {'l', 'r', 'c', 'j'};

// The codes of a markup text taken out of it: colour, alignment and the style byte.
struct Markup {
  std::string text;
  uint8_t align = 0;
  TextStyle style = 0;
};

Markup ParseMarkup(std::string_view source) {
  Markup markup;
  markup.text.assign(source);

  uint8_t colour = DefaultColour;
  for (int c = 0; c < 16; ++c) {
    if (TakeCode(markup.text, kColourLetters[c])) {
      colour = static_cast<uint8_t>(c);
      break;
    }
  }

  markup.align = DefaultAlign;
  for (int a = 0; a < 4; ++a) {
    if (TakeCode(markup.text, kAlignLetters[a])) {
      markup.align = static_cast<uint8_t>(a);
      break;
    }
  }

  uint8_t style = DefaultStyle;
  if (TakeCode(markup.text, 'b')) style |= kStyleBold;
  if (TakeCode(markup.text, 'd')) style |= kStyleShadow;
  if (TakeCode(markup.text, 's')) style |= kStyleOutline;
  if (TakeCode(markup.text, 'm')) {
    style &= static_cast<uint8_t>(~DefaultStyle);
    style |= kStyleFixed;
  }
  if (TakeCode(markup.text, 'n')) style &= static_cast<uint8_t>(~DefaultStyle);

  // Byte arithmetic, as the style byte is one byte whatever the defaults hold.
  markup.style = static_cast<TextStyle>(colour * 8 + style);
  return markup;
}

std::string WithoutEmphasisMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != kEmphasis && c != kEmphasisEnd) out += c;
  }
  return out;
}

// Rounds half to even (the default rounding mode), the rounding of every real result of the
// program.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

FontId FontOfStyle(TextStyle style) {
  switch (style & kStyleEffectMask) {
    case 1:
    case 3:
      return FontId::B;
    case 4:
    case 5:
    case 6:
    case 7:
      return FontId::C;
    default:
      return FontId::A;
  }
}

void ResetTextDefaults() {
  DefaultStyle = 4;
  DefaultAlign = kAlignLeft;
  DefaultColour = 0;
  ShadowColour = 1;
  PlainColour = 1;
  PlainShadowColour = 3;
}

void PaintGlyphs(int x, int y, uint8_t colour, std::string_view text, FontId font) {
  // Write mode 2 with the replace function; no interrupt handler may touch the graphics
  // controller between the index and the value.
  const bool interrupts_were_enabled = vpc::InterruptsEnabled();
  vpc::DisableInterrupts();
  SetGraphicsRegister(vpc::Vga::kGcMode, kWriteMode2);
  SetGraphicsRegister(vpc::Vga::kGcDataRotate, vpc::Vga::kFunctionReplace);
  if (interrupts_were_enabled) vpc::EnableInterrupts();

  for (char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    const uint8_t* glyph = FontGlyph(font, code);
    if (glyph == nullptr) continue;  // control codes are not drawn and take no room
    const int rows = glyph[1] < 17 ? glyph[1] : 17;
    for (int r = 0; r < rows; ++r) {
      const auto bits = static_cast<uint16_t>(glyph[2 + 2 * r] | (glyph[3 + 2 * r] << 8));
      if (bits != 0) PaintRow(x, y + r, bits, colour);
    }
    x += glyph[0] + 1;
  }
}

void RestoreGraphicsRegisters() { vpc::PutPixel(0, 0, vpc::GetPixel(0, 0)); }

void DrawText(TextStyle style, int x, int y, std::string_view text) {
  if (text.empty()) return;
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  x += view.x1;
  y += view.y1;
  const ViewportPaintArea clip(view);

  const FontId font = FontOfStyle(style);
  auto colour = static_cast<uint8_t>(Colour(style));
  uint8_t shadow = PlainShadowColour;
  const int effect = style & kStyleEffectMask;
  auto paint = [&](int px, int py, uint8_t c) { PaintGlyphs(px, py, c, text, font); };

  if (!Has(style, kStyleOutline)) {
    // The shadowed styles: colour 0 would vanish on the face colour and 15 on a white field.
    if (effect == 2 || effect == 3 || effect == 6 || effect == 7) {
      if (colour == 0) {
        colour = effect == 2 ? PlainColour : 1;
      } else if (colour == 15) {
        colour = 1;
        shadow = 2;
      }
    }
    switch (effect) {
      case 0:
      case 1:
      case 4:
        paint(x, y, colour);
        break;
      case 5:  // the fixed font double-struck
        paint(x, y, colour);
        paint(x + 1, y, colour);
        break;
      case 2:
      case 3:
      case 6:
        paint(x + 1, y + 1, shadow);
        paint(x, y, colour);
        break;
      case 7:
        paint(x + 2, y + 1, shadow);
        paint(x, y, colour);
        paint(x + 1, y, colour);
        break;
    }
  } else {
    const uint8_t outline = ShadowColour;
    switch (effect) {
      case 0:
      case 1:
      case 4:
        paint(x + 1, y + 1, outline);
        paint(x, y, colour);
        break;
      case 2:
      case 3:  // engraved
        paint(x + 2, y + 2, 1);
        paint(x, y, 3);
        paint(x + 1, y + 1, colour);
        break;
      case 5:
        paint(x + 1, y + 1, outline);
        paint(x + 2, y + 1, outline);
        paint(x, y, colour);
        paint(x + 1, y, colour);
        break;
      default:  // 6 and 7 have no outline form
        break;
    }
  }
  RestoreGraphicsRegisters();
}

int TextWidth(TextStyle style, std::string_view text) {
  const FontId font = FontOfStyle(style);
  int width = 0;
  for (char c : text) width += FontAdvance(font, static_cast<uint8_t>(c));
  return width;
}

int MarkupWidth(TextStyle style, std::string_view text) {
  const bool has_emphasis =
      text.find(kEmphasis) != std::string_view::npos || text.find(kEmphasisEnd) != std::string_view::npos;
  if (!has_emphasis) return TextWidth(style, text);
  if (Has(style, kStyleBold | kStyleFixed)) return TextWidth(style, StripMarkup(text));

  TextStyle running = style;
  int width = 0;
  for (char c : text) {
    if (c == kBlank || c == kEmphasisEnd) running &= static_cast<TextStyle>(~kStyleBold);
    if (c == kEmphasis) running |= kStyleBold;
    if (c != kEmphasis && c != kEmphasisEnd) {
      width += FontAdvance(FontOfStyle(running), static_cast<uint8_t>(c));
    }
  }
  return width;
}

std::string StripMarkup(std::string_view source) {
  std::string text(source);
  for (char letter : kColourLetters) TakeCode(text, letter);
  for (char letter : kAlignLetters) TakeCode(text, letter);
  for (char letter : {'b', 'd', 's', 'm', 'n'}) TakeCode(text, letter);
  return WithoutEmphasisMarks(text);
}

void DrawMarkupText(int x, int y, int width, std::string_view source) {
  if (source.empty()) return;
  Markup markup = ParseMarkup(source);
  std::string& text = markup.text;
  const TextStyle style = markup.style;

  int blank_advance = 0;
  bool justify = false;
  switch (markup.align) {
    case kAlignRight:
      x += width - MarkupWidth(style, text);
      break;
    case kAlignCentre:
      // Half the absolute difference: a text wider than the room moves right as well.
      x += std::abs(width - MarkupWidth(style, text)) / 2;
      break;
    case kAlignJustify: {
      text = SqueezeBlanks(text);
      const int blanks = CountChar(text, kBlank);
      // A line without a blank has nothing to stretch: it is drawn left-aligned.
      if (blanks > 0) {
        justify = true;
        const double extra = static_cast<double>(width - MarkupWidth(style, text) - 4) / blanks;
        blank_advance = TextWidth(style, " ") + RoundHalfEven(extra);
      }
      break;
    }
    default:
      break;
  }

  const bool bold = Has(style, kStyleBold);
  if ((bold || text.find(kEmphasis) == std::string::npos) && !justify) {
    // The emphasis marks are markup, never drawn (a lone AAh, or "~" in a bold text).
    DrawText(style, x, y, WithoutEmphasisMarks(text));
    return;
  }

  TextStyle running = style;
  for (char c : text) {
    if (!bold) {
      if (c == kBlank || c == kEmphasisEnd) running &= static_cast<TextStyle>(~kStyleBold);
      if (c == kEmphasis) running |= kStyleBold;
    }
    if (c == kEmphasis || c == kEmphasisEnd) continue;
    if (c == kBlank) {
      x += justify ? blank_advance : TextWidth(running, " ");
      continue;
    }
    const std::string_view one(&c, 1);
    DrawText(running, x, y, one);
    x += TextWidth(running, one);
  }
}

int MarkupExtent(int width, std::string_view source) {
  const Markup markup = ParseMarkup(source);
  const int text_width = MarkupWidth(markup.style, markup.text);
  switch (markup.align) {
    case kAlignRight:
      return width;
    case kAlignCentre:
      return (width - text_width) / 2 + text_width;
    case kAlignJustify:
      // Drawn left-aligned when there is no blank to stretch.
      return CountChar(SqueezeBlanks(markup.text), kBlank) > 0 ? width : text_width;
    default:
      return text_width;
  }
}

std::string FitText(TextStyle style, int width, std::string_view text) {
  while (!text.empty() && TextWidth(style, text) > width) text.remove_suffix(1);
  return std::string(text);
}

void DrawSmallDigits(int x, int y, std::string_view text) {
  constexpr uint8_t kSmallSigns = 0xB5;   // ( ) * + , - . /
  constexpr uint8_t kSmallDigits = 0xC8;  // 0 .. 9
  constexpr int kSmallAdvance = 5;
  for (char c : text) {
    char glyph = 0;
    if (c >= '(' && c <= '/') glyph = static_cast<char>(kSmallSigns + (c - '('));
    if (c >= '0' && c <= '9') glyph = static_cast<char>(kSmallDigits + (c - '0'));
    if (glyph != 0) DrawText(MakeTextStyle(0, kStyleFixed), x, y, std::string_view(&glyph, 1));
    x += kSmallAdvance;
  }
}
