// "Art Line": the window and its animation, paced by the display's retrace.

#include "toys/art_line.h"

#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

constexpr int kWindowX = 157;
constexpr int kWindowY = 95;
constexpr int kFrameDelayMs = 20;  // rounds to no timer tick: the retrace alone paces the frames
// Near the window: the pointer is hidden while the frame is drawn.
constexpr int kNearMargin = 15;
constexpr int kNearWidth = 266;
constexpr int kNearHeight = 196;

constexpr std::array<ArtLineShape, 3> kStart = {{
    {14, {{{125, 20, 1, 2}, {249, 0, 2, 3}, {0, 179, 1, 1}, {249, 90, 3, 2}, {125, 179, 2, 1}}}},
    {9, {{{240, 150, 1, 1}, {40, 10, 2, 3}, {125, 0, 1, 2}, {0, 0, 3, 1}, {249, 90, 2, 2}}}},
    {13, {{{0, 0, 1, 2}, {125, 60, 2, 3}, {249, 90, 1, 1}, {249, 30, 3, 2}, {0, 100, 2, 1}}}},
}};

// The polyline through the five corners and the line from the first corner to the fifth.
void DrawPentagon(const ArtLinePentagon& corners, int colour) {
  vpc::PointType points[5];
  for (size_t i = 0; i < corners.size(); ++i) points[i] = {corners[i].x, corners[i].y};
  vpc::SetColor(colour);
  vpc::DrawPoly(5, points);
  vpc::Line(points[0].x, points[0].y, points[4].x, points[4].y);
}

void DrawShapes(const std::array<ArtLineShape, 3>& shapes, bool erase) {
  for (const ArtLineShape& shape : shapes) DrawPentagon(shape.corners, erase ? kColourBlack : shape.colour);
}

// One run from the start table until a key (Esc, Enter, an extended key) or the primary
// button ends it; the result is the event that ended it.
uint8_t ArtLineAnimate(uint16_t& code, EventPoint& point) {
  std::array<ArtLineShape, 3> shapes = kStart;
  std::array<ArtLineShape, 3> drawn = kStart;
  uint8_t result = 0;
  for (;;) {
    if (KeyPressed()) {
      const uint8_t key = ReadKey();
      if (key == 0) {
        // The scan code is read too, so it can never come back as a character of its own.
        code = ReadKey();
        result = kEventExtendedKey;
      } else if (key == kKeyEnter) {
        code = key;
        result = kEventCharacter;
      } else if (key == kKeyEsc) {
        code = kCloseByEsc;
        result = kEventClose;
      }
    }
    for (ArtLineShape& shape : shapes) {
      for (ArtLineCorner& corner : shape.corners) ArtLineMove(corner);
    }
    Delay(kFrameDelayMs);
    const ScreenPoint pointer = MouseLocalPos();
    const bool near = PointIn(-kNearMargin, -kNearMargin, kNearWidth, kNearHeight, pointer.x, pointer.y);
    if (near) MouseHide();
    DrawShapes(drawn, true);
    DrawShapes(shapes, false);
    if (near) MouseShow();
    drawn = shapes;
    WaitRetrace();
    if (result != 0) break;
    if (MouseButtonDown(PrimaryButton)) {
      const ScreenPoint at = MouseLocalPos();
      point = {at.x, at.y};
      code = 0;
      result = kEventPrimaryDown;
      break;
    }
  }
  MouseHide();
  DrawShapes(drawn, true);
  MouseShow();
  return result;
}

}  // namespace

const std::array<ArtLineShape, 3>& ArtLineStart() { return kStart; }

void ArtLineMove(ArtLineCorner& corner) {
  corner.x = static_cast<int16_t>(corner.x + corner.dx);
  corner.y = static_cast<int16_t>(corner.y + corner.dy);
  if (corner.x > kArtLineWidth - 1 || corner.x < 0) corner.dx = static_cast<int16_t>(-corner.dx);
  if (corner.y > kArtLineHeight - 1 || corner.y < 0) corner.dy = static_cast<int16_t>(-corner.dy);
}

void ArtLineRun() {
  if (!OpenWindow(kWindowX, kWindowY, kArtLineWidth, kArtLineHeight, "Art Line")) return;
  const char* hint_before = SetStatusHint(DialogText(StandardText::kEscHint));
  const int colour = vpc::GetColor();
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourBlack);
  vpc::Bar(0, 0, kArtLineWidth - 1, kArtLineHeight - 1);
  vpc::SetFillStyle(fill.pattern, fill.color);
  MouseShow();

  uint8_t event = 0;
  uint16_t code = 0;
  EventPoint point;
  do {
    event = ArtLineAnimate(code, point);
  } while (!IsCloseEvent(event, code, point));

  vpc::SetColor(colour);
  CloseWindow();
  SetStatusHint(hint_before);
}
