// Drawing a window: body, title bar (active with the blend strip, or inactive), close box,
// shadows and the optional client bevel; ActivateTitle and DeactivateTitle.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "pictures/builtin_pictures.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/window_internal.h"
#include "ui/windows.h"

namespace window_detail {
namespace {

constexpr int kActiveLeftColour = 13;   // title bar left of the blend
constexpr int kActiveRightColour = 12;  // and right of it
// ShowWindow's x2 and y2 end exactly where the shadows end, so a wider shadow needs a larger + 8
// there, or closing leaves its edge on the screen. With x1 = 10, w = 100 and border 3 the right
// strip covers columns 120..124, and x2 is 124.
constexpr int kShadowWidth = 5;
constexpr int kClientBevelKind = kBevelSunkenDark;

constexpr TextStyle kInactiveTitleStyle = 0x11;  // colour 2, font B
constexpr TextStyle kInactiveFitStyle = 0x81;
constexpr TextStyle kActiveTitleStyle = 0xF9;    // outline, colour 15, font B

// The blend strip is 62 pixels wide and 25 rows high; it is put with its height word set to the
// title height - 1, never more rows than the picture holds.
constexpr int kBlendWidth = 62;
constexpr int kBlendRows = 25;
// Four header bytes, then 25 rows of 4 planes of 8 bytes (62 pixels rounded up), then 2 closing
// bytes: 806.
constexpr size_t kBlendBytes = 4 + kBlendRows * 4 * ((kBlendWidth + 7) / 8) + 2;

void PutBlendStrip(int x, int y, int title_height) {
  // A picture of any other size is left out, since the copy below would overrun the array or leave
  // part of it zero.
  if (TitleBlendPicture.size() != kBlendBytes) return;
  std::array<uint8_t, kBlendBytes> strip{};
  std::copy(TitleBlendPicture.begin(), TitleBlendPicture.end(), strip.begin());
  const int rows = std::clamp(title_height, 1, kBlendRows);
  // The image header holds height - 1, low byte first. A title height of 18 stores 17; one of 30
  // is cut to 25 rows and stores 24.
  strip[2] = static_cast<uint8_t>((rows - 1) & 0xFF);
  strip[3] = static_cast<uint8_t>((rows - 1) >> 8);
  vpc::PutImage(x, y, strip.data(), strip.size(), vpc::kCopyPut);
}

void FillBar(int colour, int x1, int y1, int x2, int y2) {
  vpc::SetFillStyle(vpc::kSolidFill, colour);
  vpc::Bar(x1, y1, x2, y2);
}

}  // namespace

void FullScreenViewport(bool clip) { vpc::SetViewPort(0, 0, MaxX, MaxY, clip); }

void RestoreViewport(const vpc::ViewPortType& viewport) {
  vpc::SetViewPort(viewport.x1, viewport.y1, viewport.x2, viewport.y2, viewport.clip);
}

// The fill settings carry only a pattern number and a colour, so a user pattern has to be set
// again from its own bytes.
void RestoreFill(const vpc::FillSettingsType& fill, const vpc::FillPatternType& pattern) {
  if (fill.pattern == vpc::kUserFill) {
    vpc::SetFillPattern(pattern, fill.color);
  } else {
    vpc::SetFillStyle(fill.pattern, fill.color);
  }
}

void RestoreText(const vpc::TextSettingsType& text) {
  vpc::SetTextStyle(text.font, text.direction, text.char_size);
  vpc::SetTextJustify(text.horiz, text.vert);
}

// The settings must be read before FullScreenViewport replaces the viewport, the first of them to
// change. Drawing code declares the guard first in its scope, so that the destructor runs after
// the last drawing call.
ScreenDrawing::ScreenDrawing() {
  vpc::GetViewSettings(viewport_);
  vpc::GetFillSettings(fill_);
  vpc::GetFillPattern(fill_pattern_);
  vpc::GetLineSettings(line_);
  vpc::GetTextSettings(text_);
  colour_ = vpc::GetColor();
  FullScreenViewport(false);
  MouseHide();
}

ScreenDrawing::~ScreenDrawing() {
  MouseShow();
  vpc::SetColor(colour_);
  vpc::SetLineStyle(line_.line_style, line_.pattern, line_.thickness);
  RestoreFill(fill_, fill_pattern_);
  RestoreText(text_);
  RestoreViewport(viewport_);
}

// The right and bottom edges are inclusive, hence the - 1. HideWindow computes the same origin
// when it saves the content, and ShowWindow draws it back at (0, 0) of this viewport; the three
// must change together.
void SetClientViewport(const WindowRecord& window) {
  const ScreenMetrics& m = CurrentMetrics;
  const int left = window.x1 + m.border + 2;
  const int top = window.y1 + m.title_height + 2 * m.border + 2;
  vpc::SetViewPort(left, top, left + window.w - 1, top + window.h - 1, true);
}

void DrawTitleBar(const WindowRecord& window, bool active) {
  const int border = CurrentMetrics.border;
  const int title_h = CurrentMetrics.title_height;
  const int box = CurrentMetrics.close_box;
  const int w = window.w;
  const int x0 = window.x1 + border + 2;
  const int y0 = window.y1 + border + 2;
  const int text_x = window.x1 + border + box + 4;
  // Text starts box + 5 columns into the bar, so this leaves border + 2 columns free at its right
  // end: w = 200, box 18 and border 3 give 172 columns for the title.
  const int title_room = w - box - border - 7;
  const char* title = window.title != nullptr ? window.title : "";

  // The face colour stays visible in the two columns between the close box and the coloured part
  // of an active bar.
  FillBar(kColourFace, x0, y0, x0 + w - 1, y0 + title_h - 1);
  if (!active) {
    // Covers the full width, so a close box drawn earlier by the active state disappears too.
    FillBar(kColourDarkShadow, x0, y0, x0 + w - 1, y0 + title_h - 1);
    DrawText(kInactiveTitleStyle, text_x + 3, y0 + title_h / 2 - 7,
             FitText(kInactiveFitStyle, title_room, title));
    return;
  }

  vpc::PutImage(x0 + (box - 17) / 2 + 1, y0 + (box - 17) / 2 + 1, CloseBoxPicture.data(),
                CloseBoxPicture.size(), vpc::kCopyPut);
  Bevel(x0, y0, x0 + box - 1, y0 + box - 1, kBevelRaised);
  if (w > box + 64) {
    // With w = 200 and box = 18 the colours meet after column x0 + 119. The strip goes on last,
    // over columns x0 + 88 to x0 + 149, and hides the hard edge.
    const int split = x0 + w / 2 + box + 1;
    FillBar(kActiveLeftColour, text_x, y0, split, y0 + title_h - 1);
    FillBar(kActiveRightColour, split + 1, y0, x0 + w - 1, y0 + title_h - 1);
    PutBlendStrip(split - kBlendWidth / 2, y0, title_h);
  } else {
    FillBar(kActiveLeftColour, text_x, y0, x0 + w - 1, y0 + title_h - 1);
  }
  // White bold text with a black shadow.
  const uint8_t shadow = ShadowColour;
  ShadowColour = 0;
  DrawText(kActiveTitleStyle, text_x + 3, y0 + title_h / 2 - 7,
           FitText(kActiveTitleStyle, title_room, title));
  ShadowColour = shadow;
}

// Expects the background to be saved already, as ShowWindow does, because it paints over the whole
// window rectangle. It changes the graphics settings for good, without a guard: the window's
// content is drawn with them, and HideWindow or CloseWindow puts the opener's back.
void DrawWindowFrame(const WindowRecord& window) {
  const ScreenMetrics& m = CurrentMetrics;
  const int border = m.border;
  const int title_h = m.title_height;
  const int x1 = window.x1;
  const int y1 = window.y1;
  const int w = window.w;
  const int h = window.h;

  FullScreenViewport(false);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  MouseHide();
  if (window.explode) {
    // Both branches use the same rectangle. Its height counts three borders: above the title,
    // between title and client area, and below the client area.
    ExplodeFrame(x1 + 2, y1 + 2, w + 2 * border, h + title_h + 3 * border, RaisedPanel);
  } else {
    RaisedPanel(x1 + 2, y1 + 2, w + 2 * border, h + title_h + 3 * border);
  }
  DrawTitleBar(window, true);
  vpc::SetColor(kColourBlack);
  ShadowStrip(x1 + w + 2 * border + 4, y1 + 5, kShadowWidth, 3 * border + title_h + h + 4);
  ShadowStrip(x1 + 5, y1 + h + 3 * border + title_h + 4, w + 2 * border + 4, kShadowWidth);
  if (m.client_bevel != 0) {
    // The bevel's rectangle lies one pixel outside the client area on each side, so it takes no
    // room from the content.
    Bevel(x1 + border + 1, y1 + title_h + 2 * border + 1, x1 + w + border + 2,
          y1 + title_h + 2 * border + 2 + h, kClientBevelKind);
  }
  // Comes after the shadows and the bevel, which are placed in full-screen coordinates and would
  // be shifted and clipped by this viewport.
  SetClientViewport(window);
  MouseShow();
  vpc::SetColor(kColourBlack);
  vpc::SetTextStyle(vpc::kSmallFont, vpc::kHorizDir, 4);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::SetTextJustify(vpc::kLeftText, vpc::kTopText);
}

}  // namespace window_detail

void ActivateTitle(const WindowRecord& window) {
  window_detail::ScreenDrawing keep;
  window_detail::DrawTitleBar(window, true);
}

// Paints straight onto the screen, whatever lies above the window. OpenWindow therefore calls it
// before the new window is shown, and the inactive bar becomes part of that window's saved
// background.
void DeactivateTitle(const WindowRecord& window) {
  window_detail::ScreenDrawing keep;
  window_detail::DrawTitleBar(window, false);
}
