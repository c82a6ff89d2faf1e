/*
 * Draws the 3-D look of windows and controls from plain one-pixel lines and filled bars in fixed
 * palette colours. Bevel is the base that BevelFrame and GroupBox build on, while the panels draw
 * their own edges line by line. All of it works through the graphics library's current colour,
 * fill style and line style, which are shared state: several routines leave them changed, so a
 * caller sets its own before drawing. The last two routines pace an opening animation by the
 * display's vertical retrace.
 */
#include "ui/bevels.h"

#include <cmath>

#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "platform/video/vga.h"
#include "ui/text.h"

namespace {

struct BevelColours {
  int bottom_right;
  int top_left;
};

// Index = kind; kind 0 is not used.
constexpr BevelColours kBevelColours[] = {
    {0, 0}, {0, 15}, {15, 0}, {1, 3}, {3, 1}, {1, 15}, {15, 1}, {12, 0}, {12, 0},
};
constexpr int kBevelKinds = sizeof(kBevelColours) / sizeof(kBevelColours[0]);

constexpr uint16_t kShadowEvenRows = 0x5555;
constexpr uint16_t kShadowOddRows = 0xAAAA;

constexpr int kExplodeSteps = 13;  // the frame grows by thirteenths, from 2/13 to 12/13

// The colour stays set afterwards, and the plain Line calls that follow a LineIn depend on that.
void LineIn(int colour, int x1, int y1, int x2, int y2) {
  vpc::SetColor(colour);
  vpc::Line(x1, y1, x2, y2);
}

}  // namespace

// A kind outside the table uses entry 0, which draws all four edges in colour 0. The top and left
// edges come second, so they own the two corners shared with the other pair.
void Bevel(int x1, int y1, int x2, int y2, int kind) {
  const BevelColours colours = kind > 0 && kind < kBevelKinds ? kBevelColours[kind] : kBevelColours[0];
  vpc::SetColor(colours.bottom_right);
  vpc::Line(x1, y2, x2, y2);
  vpc::Line(x2, y1, x2, y2);
  vpc::SetColor(colours.top_left);
  vpc::Line(x1, y1, x2, y1);
  vpc::Line(x1, y1, x1, y2);
  vpc::SetColor(0);
}

// Even kinds 2 to 6 are sunken and get the inner line at the top and left, odd kinds 1 to 5 at the
// bottom and right. Other kinds get the plain bevel. Colour 1 is left current.
void BevelFrame(int x1, int y1, int x2, int y2, int kind) {
  Bevel(x1, y1, x2, y2, kind);
  vpc::SetColor(1);
  switch (kind) {
    case 2:
    case 4:
    case 6:
      vpc::Line(x1 + 2, y1 + 1, x2 - 2, y1 + 1);
      vpc::Line(x1 + 1, y1 + 1, x1 + 1, y2 - 2);
      break;
    case 1:
    case 3:
    case 5:
      vpc::Line(x1 + 2, y2 - 1, x2 - 2, y2 - 1);
      vpc::Line(x2 - 1, y1 + 2, x2 - 1, y2 - 1);
      break;
    default:
      break;
  }
}

void RaisedPanel(int x, int y, int w, int h) {
  // r and b lie one past the face: x = 10 and w = 100 give r = 110, a face over 10..109 and an
  // outline over 8..111.
  const int r = x + w;
  const int b = y + h;
  LineIn(1, x - 2, y - 2, r + 1, y - 2);
  vpc::Line(x - 2, y - 2, x - 2, b);
  vpc::Line(x - 2, b, r, b);
  vpc::Line(r, y, r, b);
  LineIn(15, x - 1, y - 1, r, y - 1);
  vpc::Line(x - 1, y - 1, x - 1, b - 1);
  LineIn(0, x - 2, b + 1, r + 1, b + 1);
  vpc::Line(r + 1, b + 1, r + 1, y - 1);
  vpc::SetFillStyle(vpc::kSolidFill, 2);
  vpc::Bar(x, y, r - 1, b - 1);
}

void Panel(int x, int y, int w, int h, int kind) {
  const int r = x + w;
  const int b = y + h;
  if (kind == 0) kind = kPanelEntryField;
  switch (kind) {
    case kPanelRaised:
      RaisedPanel(x, y, w, h);
      break;
    case kPanelEntryField:
      vpc::SetFillStyle(vpc::kSolidFill, 2);
      // This bar also covers the border, so it has to come before the edge lines.
      vpc::Bar(x - 2, y - 2, r + 1, b + 1);
      LineIn(1, x - 2, y - 2, r, y - 2);
      vpc::Line(x - 2, y - 2, x - 2, b + 1);
      LineIn(15, x - 1, b + 1, r + 1, b + 1);
      vpc::Line(r + 1, b + 1, r + 1, y - 2);
      LineIn(0, x - 1, y - 1, r - 1, y - 1);
      vpc::Line(x - 1, y - 1, x - 1, b);
      vpc::SetFillStyle(vpc::kSolidFill, 15);
      vpc::Bar(x, y, r - 1, b - 1);
      break;
    case kPanelSunkenFace:
    case kPanelSunkenLight:
      vpc::SetFillStyle(vpc::kSolidFill, kind == kPanelSunkenFace ? 2 : 3);
      vpc::Bar(x, y, r - 1, b - 1);
      LineIn(1, x - 2, y - 2, r, y - 2);
      vpc::Line(x - 2, y - 2, x - 2, b + 1);
      vpc::Line(x, b, r, b);
      vpc::Line(r, b, r, y - 1);
      LineIn(15, x - 1, b + 1, r + 1, b + 1);
      vpc::Line(r + 1, b + 1, r + 1, y - 2);
      LineIn(0, x - 1, y - 1, r - 1, y - 1);
      vpc::Line(x - 1, y - 1, x - 1, b);
      break;
    default:
      break;
  }
}

void ShadowStrip(int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy) {
    // Rows whose parity matches the strip's left column start with a gap. (Parity, not the
    // signed remainder, so the checkerboard stays regular at negative coordinates too.)
    const bool same_parity = ((yy ^ x) & 1) == 0;
    vpc::SetLineStyle(vpc::kUserBitLn, same_parity ? kShadowEvenRows : kShadowOddRows, vpc::kNormWidth);
    vpc::Line(x, yy, x + w - 1, yy);
  }
  // Later lines would come out dotted if the pattern stayed set.
  vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
}

void GroupBox(int x, int y, int w, int h, std::string_view caption) {
  // The two outlines have opposite colours and sit one pixel apart, which makes the border look
  // like a groove.
  Bevel(x, y, x + w - 1, y + h - 1, kBevelSunkenDark);
  Bevel(x + 1, y + 1, x + w - 2, y + h - 2, kBevelRaisedDark);
  vpc::SetFillStyle(vpc::kSolidFill, 2);
  if (caption.empty()) return;
  // Wipes the piece of the top edge behind the caption, with a pixel to spare on the left.
  vpc::Bar(x + 7, y - 4, x + TextWidth(0, caption) + 8, y + 7);
  DrawText(0, x + 8, y - 6, caption);
}

// With w = 130 the widths run 20, 30, up to 120, and the last call passes the exact 130.
void ExplodeFrame(int x, int y, int w, int h, FrameRoutine draw) {
  const double dw = w / static_cast<double>(kExplodeSteps);
  const double dh = h / static_cast<double>(kExplodeSteps);
  for (int k = 2; k <= kExplodeSteps - 1; ++k) {
    // Rounded half to even, as the FPU rounds.
    draw(x, y, static_cast<int>(std::nearbyint(k * dw)), static_cast<int>(std::nearbyint(k * dh)));
    WaitRetrace();
  }
  draw(x, y, w, h);
}

void WaitRetrace() {
  // Lets a retrace already in progress end first; otherwise a second call could return within the
  // same one.
  while (vpc::In8(vpc::Vga::kInputStatus1) & vpc::Vga::kStatusVerticalRetrace) {
  }
  while (!(vpc::In8(vpc::Vga::kInputStatus1) & vpc::Vga::kStatusVerticalRetrace)) {
  }
}
