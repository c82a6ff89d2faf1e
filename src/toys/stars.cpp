// "Gwiazdki": the stars window, paced by the display's retrace.

#include "toys/stars.h"

#include <array>

#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/random.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

// Scatters stars over a black window and moves them sideways, one step per retrace. The animation
// routine runs frames on the caller's array until a key or button interrupts it, and the caller
// then decides whether that closes the window. If not, it calls the routine again and the stars
// carry on from where they were.
constexpr int kWindowX = 200;
constexpr int kWindowY = 240;
constexpr int kWidth = 280;
constexpr int kHeight = 140;
// Near the window: the pointer is hidden while the frame is drawn.
constexpr int kNearMargin = 15;
constexpr int kNearWidth = 296;
constexpr int kNearHeight = 156;

enum class StarsEnd : uint8_t { kEsc, kMouse, kOtherKey };

// Frames until Esc, Enter, an extended key or the primary button.
StarsEnd Animate(std::array<Star, kStarCount>& stars) {
  for (;;) {
    const ScreenPoint pointer = MouseLocalPos();
    const bool near = PointIn(-kNearMargin, -kNearMargin, kNearWidth, kNearHeight, pointer.x, pointer.y);
    if (near) MouseHide();
    for (Star& star : stars) {
      vpc::PutPixel(star.x / kStarUnitsPerPixel, star.y, kColourBlack);
      star.x = StarAdvance(star.x, star.speed);
      vpc::PutPixel(star.x / kStarUnitsPerPixel, star.y, star.colour);
    }
    if (near) MouseShow();
    WaitRetrace();
    // Input is checked only after a whole frame, so a button held down off the close box still
    // lets the stars move between returns.
    if (KeyPressed()) {
      const uint8_t key = ReadKey();
      if (key == 0) {
        ReadKey();  // the scan code goes with it, never to be read as a character
        return StarsEnd::kOtherKey;
      }
      if (key == kKeyEsc) return StarsEnd::kEsc;
      if (key == kKeyEnter) return StarsEnd::kOtherKey;
    }
    if (MouseButtonDown(PrimaryButton)) return StarsEnd::kMouse;
  }
}

}  // namespace

uint16_t StarAdvance(uint16_t x, int16_t speed) {
  uint16_t next = static_cast<uint16_t>(x + speed);
  // The limit 35712 is 279 * 128, the start of the last column. From 35700, a speed of 100 gives
  // 35800, which wraps to 88 in column 0. The largest sum here, 35839 + 265, still fits 16 bits.
  if (next > kStarWrap) next = static_cast<uint16_t>(next - kStarWrap);
  return next;
}

void StarsRun() {
  if (!OpenWindow(kWindowX, kWindowY, kWidth, kHeight, "Gwiazdki")) return;
  const char* hint_before = SetStatusHint(DialogText(StandardText::kEscHint));
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourBlack);
  vpc::Bar(0, 0, kWidth - 1, kHeight - 1);
  vpc::SetFillStyle(fill.pattern, fill.color);
  MouseShow();

  std::array<Star, kStarCount> stars{};
  for (Star& star : stars) {
    // 35840 is 280 * 128, so the starting columns run from 0 to 279.
    star.x = Random(35840);
    star.y = static_cast<int16_t>(Random(kHeight));
    // The added 10 keeps a draw of 0 from leaving a star motionless.
    star.speed = static_cast<int16_t>(Random(256) + 10);
    star.colour = static_cast<uint8_t>(Random(16));
  }

  for (;;) {
    const StarsEnd end = Animate(stars);
    if (end == StarsEnd::kEsc) break;
    if (end == StarsEnd::kMouse) {
      const ScreenPoint at = MouseLocalPos();
      uint16_t code = 0;
      const EventPoint point = {at.x, at.y};
      if (IsCloseEvent(kEventPrimaryDown, code, point)) break;
    }
  }

  CloseWindow();
  SetStatusHint(hint_before);
}
