// "Oczęta": the eyes window and the pupils that follow the pointer.

#include "toys/eyes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "codepage/cp852.h"
#include "help/whole_file.h"
#include "platform/video/bgi.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

namespace {

// Loads a picture of two eyes, shows it in a window and redraws the pupils as the pointer moves. A
// geometry function without side effects turns an eye's centre and the pointer into a pupil
// position. The event loop remembers the positions last drawn, so it can erase exactly those and
// leave an unmoved pupil alone. The fill style, colour and status hint in force before are put
// back when the window closes.
constexpr int kClientWidth = 112;
constexpr int kClientHeight = 64;
// Near the window: the pointer is hidden while the pupils are redrawn.
constexpr int kNearMargin = 15;
constexpr int kNearWidth = 128;
constexpr int kNearHeight = 80;

constexpr std::array<PupilCentre, 2> kEyeCentres = {{{kEyeLeftX, kEyeY}, {kEyeRightX, kEyeY}}};

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// A pupil is a full pie slice: colour 0 draws it, colour 2 (the eye's face) erases it.
void DrawPupil(const PupilCentre& at, int colour) {
  vpc::SetColor(colour);
  vpc::SetFillStyle(vpc::kSolidFill, colour);
  vpc::PieSlice(at.x, at.y, 0, 360, kPupilRadius);
}

void MissingPictureMessage() {
  static const std::string title = codepage::Utf8ToCp852("Błąd pliku");
  static const std::array<std::string, 4> lines = {
      codepage::Utf8ToCp852("Plik niezbędny do pracy"), codepage::Utf8ToCp852("programu nie może zostać otwarty:"),
      "Oczy.bin", "Zainstaluj ponownie program"};
  const std::array<const char*, 4> pointers = {lines[0].c_str(), lines[1].c_str(), lines[2].c_str(),
                                               lines[3].c_str()};
  MessageBox(0, title.c_str(), pointers, 3);
}

}  // namespace

PupilCentre EyesPupilCentre(int cx, int cy, int px, int py) {
  // In floating point: across the screen dx² + dy² is far beyond 16 bits.
  const double dx = px - cx;
  const double dy = py - cy;
  // The distance is capped before the angle is applied. For the centre (31, 31), a pointer at
  // (131, 31) gives r = min(100, 11) = 11 and the pupil (42, 31); a pointer at (34, 35) gives r =
  // 5, and the pupil sits on the pointer itself.
  const int r = std::min(RoundHalfEven(std::sqrt(dx * dx + dy * dy)), kPupilReach);
  const double angle = VectorAngle(dx, dy);
  return {cx + RoundHalfEven(r * std::cos(angle)), cy + RoundHalfEven(r * std::sin(angle))};
}

void EyesRun(int16_t x, int16_t y) {
  static const std::string title = codepage::Utf8ToCp852("Oczęta");
  static const std::string hint = codepage::Utf8ToCp852("Zapatrzone oczęta.  ~Esc Zamknięcie");
  WholeFile picture;
  if (!picture.Open(ExePath("Oczy.bin")) || picture.Load() == nullptr) {
    picture.Release();
    MissingPictureMessage();
    return;
  }
  if (!OpenWindow(x, y, kClientWidth, kClientHeight, title.c_str())) return;  // picture released
  const char* hint_before = SetStatusHint(hint.c_str());

  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  const int colour = vpc::GetColor();
  MouseHide();
  vpc::PutImage(0, 0, picture.data(), picture.size(), vpc::kCopyPut);
  picture.Release();
  std::array<PupilCentre, 2> pupils = kEyeCentres;
  for (const PupilCentre& pupil : pupils) DrawPupil(pupil, kColourBlack);
  MouseShow();

  uint8_t event = 0;
  uint16_t code = 0;
  EventPoint point;
  do {
    event = GetEvent(code, point);
    // In a do-while loop, continue jumps to the condition, so keys and clicks still reach the
    // close test.
    if (event != kEventMouseMoved) continue;
    const ScreenPoint pointer = MouseLocalPos();
    const bool near = PointIn(-kNearMargin, -kNearMargin, kNearWidth, kNearHeight, point.x, point.y);
    if (near) MouseHide();
    for (size_t i = 0; i < pupils.size(); ++i) {
      const PupilCentre moved = EyesPupilCentre(kEyeCentres[i].x, kEyeCentres[i].y, pointer.x, pointer.y);
      if (moved.x == pupils[i].x && moved.y == pupils[i].y) continue;
      // The old pupil is erased first because the two discs may overlap. Erasing paints a flat
      // colour, so the picture must be plain within 11 + 5 = 16 pixels of each centre.
      DrawPupil(pupils[i], kColourFace);
      DrawPupil(moved, kColourBlack);
      pupils[i] = moved;
    }
    if (near) MouseShow();
  } while (!IsCloseEvent(event, code, point));

  vpc::SetFillStyle(fill.pattern, fill.color);
  vpc::SetColor(colour);
  CloseWindow();
  SetStatusHint(hint_before);
}
