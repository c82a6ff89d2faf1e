// Text in the library's built-in 8 × 8 font, magnified by the character size, horizontal or
// rotated a quarter turn counter-clockwise (reading upwards).

#include <algorithm>

#include "fonts/bgi_font8x8.h"
#include "platform/video/bgi_device.h"
#include "platform/video/detail/bgi_plot.h"

namespace vpc {
namespace {

constexpr int kGlyphPixels = 8;
constexpr int kMinCharSize = 1;
constexpr int kMaxCharSize = 10;
// The stroked fonts' size 4 is their natural size; they are drawn with the 8 × 8 glyphs.
constexpr int kStrokedNaturalSize = 4;

// Integer division makes stroked sizes 1 to 7 all draw at magnification 1, while size 10 gives 10
// / 4 = 2. Without the lower bound, sizes below 4 would give 0 and the text would have no extent.
int Magnification(const TextSettingsType& text) {
  if (text.font == kDefaultFont) return text.char_size;
  return std::max(1, text.char_size / kStrokedNaturalSize);
}

}  // namespace

// Font and direction are both checked before anything is stored, so a rejected call leaves the
// previous style whole. The size is never rejected, only clamped: 25 becomes 10.
void Bgi::SetTextStyle(int font, int direction, int char_size) {
  machine_.Spend(kQueryUs);
  if (font < kDefaultFont || font > kLastFont) {
    Fail(kGrInvalidFontNum);
    return;
  }
  if (direction != kHorizDir && direction != kVertDir) {
    Fail(kGrError);
    return;
  }
  text_.font = font;
  text_.direction = direction;
  text_.char_size = std::clamp(char_size, kMinCharSize, kMaxCharSize);
}

void Bgi::SetTextJustify(int horiz, int vert) {
  machine_.Spend(kQueryUs);
  if (horiz < kLeftText || horiz > kRightText || vert < kBottomText || vert > kTopText) {
    Fail(kGrError);
    return;
  }
  text_.horiz = horiz;
  text_.vert = vert;
}

void Bgi::GetTextSettings(TextSettingsType& text) {
  machine_.Spend(kQueryUs);
  text = text_;
}

// Every byte takes a full cell, with no special case for control characters: three characters in
// the default font at size 2 measure 3 * 8 * 2 = 48 pixels.
int Bgi::TextWidth(std::string_view text) {
  machine_.Spend(kQueryUs);
  return static_cast<int>(text.size()) * kGlyphPixels * Magnification(text_);
}

int Bgi::TextHeight(std::string_view /*text*/) {
  machine_.Spend(kQueryUs);
  return kGlyphPixels * Magnification(text_);
}

void Bgi::DrawGlyph(const detail::PixelPen& pen, int x, int y, uint8_t code, int size,
                    int direction) {
  const uint8_t* rows = Bgi8x8Glyph(code);
  for (int gy = 0; gy < kGlyphPixels; ++gy) {
    for (int gx = 0; gx < kGlyphPixels; ++gx) {
      // Bit 7 is the leftmost pixel. Clear bits are skipped, not painted, so the background shows
      // through.
      if (!((rows[gy] >> (7 - gx)) & 1)) continue;
      // Rotated text turns the glyph's rows into columns, its left edge to the bottom.
      const int px = direction == kHorizDir ? x + gx * size : x + gy * size;
      const int py = direction == kHorizDir ? y + gy * size : y + (kGlyphPixels - 1 - gx) * size;
      for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) pen.Plot(px + dx, py + dy);
      }
    }
  }
}

void Bgi::OutTextXY(int x, int y, std::string_view text) {
  if (!Ready()) return;
  const int size = Magnification(text_);
  const int cell = kGlyphPixels * size;
  const int length = static_cast<int>(text.size()) * cell;
  const bool horizontal = text_.direction == kHorizDir;
  const int box_width = horizontal ? length : cell;
  const int box_height = horizontal ? cell : length;
  int left = x + view_.x1;
  int top = y + view_.y1;
  // Justification shifts the whole box, not each character: a horizontal box 24 pixels wide moves
  // 12 left when centred and 24 when right-justified.
  if (text_.horiz == kCenterText) left -= box_width / 2;
  if (text_.horiz == kRightText) left -= box_width;
  if (text_.vert == kCenterText) top -= box_height / 2;
  if (text_.vert == kBottomText) top -= box_height;
  const ClipRect clip = Clip();
  const detail::PixelPen pen = Pen(clip, colour_, kCopyPut);
  for (size_t k = 0; k < text.size(); ++k) {
    const int step = static_cast<int>(k) * cell;
    const int cx = horizontal ? left + step : left;
    // Rotated text starts at the bottom: with three cells of 8 pixels, the characters land 16, 8
    // and 0 pixels below the top.
    const int cy = horizontal ? top : top + box_height - cell - step;
    // With clipping on, a character that does not fit the viewport whole is left out.
    if (view_.clip &&
        (cx < clip.x1 || cy < clip.y1 || cx + cell - 1 > clip.x2 || cy + cell - 1 > clip.y2)) {
      continue;
    }
    DrawGlyph(pen, cx, cy, static_cast<uint8_t>(text[k]), size, text_.direction);
  }
  // The corners are inclusive, hence the -1. The whole box is reported, even where characters were
  // left out.
  Changed(left, top, left + box_width - 1, top + box_height - 1);
}

void Bgi::OutText(std::string_view text) {
  OutTextXY(cp_x_, cp_y_, text);
  // Only horizontal, left-justified text moves the current position, so successive calls continue
  // on one line. The advance counts characters that clipping left out as well.
  if (initialised_ && text_.direction == kHorizDir && text_.horiz == kLeftText) {
    cp_x_ += static_cast<int>(text.size()) * kGlyphPixels * Magnification(text_);
  }
}

}  // namespace vpc
