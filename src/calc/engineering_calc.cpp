// The engineering calculator's window: keys, display, indicators, descriptions and input.

#include "calc/engineering_calc.h"

#include <string>

#include "calc/engineering_calc_session.h"
#include "calc/engineering_calc_state.h"
#include "formula/formula.h"
#include "help/help.h"
#include "help/text_line.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "sound/effect_sounds.h"
#include "sound/playback_engine.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/keyboard.h"
#include "ui/maker_contact.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/random.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

constexpr int16_t kWindowWidth = 213;
constexpr int16_t kWindowHeight = 298;
// Keys 35 by 19 pixels at these pitches leave gaps of 6 and 7 pixels. The last column spans 171 to
// 205 and the last row 258 to 276, just above the description area that starts at 280.
constexpr int kKeyPitchX = 41;
constexpr int kKeyPitchY = 26;
constexpr int kKeyLeft = 7;
constexpr int kKeyTop = 50;
constexpr int kKeyWidth = 35;
constexpr int kKeyHeight = 19;
constexpr uint16_t kPressDelayMs = 100;
constexpr size_t kDescriptionLength = 40;
constexpr size_t kMakerLineLength = 45;

int KeyX(int c) { return c * kKeyPitchX + kKeyLeft; }
int KeyY(int r) { return r * kKeyPitchY + kKeyTop; }

// Gives the key as c * 10 + r, or kNoCalcKey for a point in a gap: (60, 80) falls in column 1 and
// row 1, so key 11.
int CalcKeyAt(const EventPoint& point) {
  for (int r = 0; r < kCalcRows; ++r) {
    for (int c = 0; c < kCalcColumns; ++c) {
      if (PointIn(KeyX(c), KeyY(r), kKeyWidth, kKeyHeight, point.x, point.y)) return c * 10 + r;
    }
  }
  return kNoCalcKey;
}

// Key faces use colours 6, 7 and 8. Each goes through the palette to its register, which is what
// SetRGBPalette takes. EngineeringCalcRun puts the scheme's colours back at the end.
void SetKeyColours() {
  struct Rgb {
    int colour, red, green, blue;
  };
  constexpr Rgb kColours[] = {{6, 32, 33, 38}, {7, 41, 41, 46}, {8, 56, 17, 17}};
  vpc::PaletteType palette;
  vpc::GetPalette(palette);
  for (const Rgb& c : kColours) {
    vpc::SetRGBPalette(palette.colors[c.colour], c.red, c.green, c.blue);
  }
}

void DescriptionArea() {
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::Bar(6, 280, 210, 293);
}

// Texts start at 6 with a shadow at 7, so 204 pixels end at 209 and 210, the last column
// DescriptionArea clears. A wider text would leave remains behind.
constexpr int kDescriptionWidth = 204;

// At most `length` characters, and never past the description area.
std::string Cut(std::string text, size_t length, TextStyle style) {
  if (text.size() > length) text.resize(length);
  return FitText(style, kDescriptionWidth, text);
}

// A typed key has no release to wait for, so the sunken face is held for a fixed time. Both
// drawings come before ProcessCalcKey, which may change the Shift layer, and so show the same
// label.
void PressCalcKey(CalcSession& session, int k) {
  DrawCalcKey(session, k / 10, k % 10, true);
  Delay(kPressDelayMs);
  DrawCalcKey(session, k / 10, k % 10, false);
  ShowCalcDisplay(ProcessCalcKey(session, k));
}

// The key acts on release, and only if the pointer is still over it; letting go elsewhere cancels
// the press. The position is therefore read again after the wait.
void ClickCalcKey(CalcSession& session, const EventPoint& point) {
  const int k = CalcKeyAt(point);
  if (k == kNoCalcKey) return;
  DrawCalcKey(session, k / 10, k % 10, true);
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
  DrawCalcKey(session, k / 10, k % 10, false);
  const ScreenPoint at = MouseLocalPos();
  if (CalcKeyAt(EventPoint{at.x, at.y}) == k) ShowCalcDisplay(ProcessCalcKey(session, k));
}

void OpeningHints() {
  if (!CalcOptions.context_help) return;
  if (Random(2) == 0) PlayCalcHint("KalkHelp.wav");
  if ((ShiftState() & kNumLock) == 0) {
    // Lets a first hint finish before the Num Lock one starts.
    WaitSoundEnd();
    PlayCalcHint("numLock.wav");
  }
}

}  // namespace

void PlayCalcHint(const char* name) { PlayEffectSound(ExeSubPath("KALK\\SOUND\\", name), 0); }

void ShowCalcHelp(const CalcSession& session) {
  // The path builder's buffer is shared with what the viewer looks up: keep a copy.
  const std::string path = ExeSubPath("KALK\\", "KalkKey.bin");
  OpenHelpDocument(static_cast<int16_t>(session.x + 50), static_cast<int16_t>(session.y + 50), 0,
                   DialogText(StandardText::kHelp), path.c_str());
}

void DrawCalcKey(const CalcSession& session, int c, int r, bool pressed) {
  const CalcKey& key = CalcKeyOf(c, r, session.shift);
  const int x = KeyX(c);
  const int y = KeyY(r);
  const int p = pressed ? 1 : 0;
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, key.colour);
  vpc::Bar(x, y, x + kKeyWidth - 1, y + kKeyHeight - 1);
  BevelFrame(x, y, x + kKeyWidth - 1, y + kKeyHeight - 1, pressed ? kBevelSunken : kBevelRaised);
  // Centres the label: 21 pixels of text leave (35 - 21) / 2 = 7 on the left, and p moves it one
  // pixel right and down while the key is pressed.
  const int left = x + (kKeyWidth - TextWidth(kStyleFixed, key.label)) / 2 + p;
  if (CalcOptions.engraved_labels) {
    // The copy one pixel lower and to the right must come first, since the label proper is drawn
    // over it.
    DrawText(28, left + 1, y + 4 + p, key.label);
    DrawText(4, left, y + 3 + p, key.label);
  } else {
    DrawText(252, left, y + 3 + p, key.label);
  }
  RestoreGraphicsRegisters();
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  MouseShow();
}

void DrawAllCalcKeys(const CalcSession& session) {
  for (int r = 0; r < kCalcRows; ++r) {
    for (int c = 0; c < kCalcColumns; ++c) DrawCalcKey(session, c, r, false);
  }
}

void ShowCalcDisplay(std::string_view text) {
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourHighlight);
  vpc::Bar(9, 12, 203, 35);
  // ShadowColour is shared by all text drawing, so the display's own value lasts for this one
  // call.
  const uint8_t previous_shadow = ShadowColour;
  ShadowColour = 3;
  DrawText(128, 11, 18, text);
  ShadowColour = previous_shadow;
  RestoreGraphicsRegisters();
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  MouseShow();
}

// Sets the flag along with the picture. EngineeringCalcRun draws Mem0.bin itself for this reason:
// calling this with false would make RecallMemory beep although a value is still kept.
void SetMemoryIndicator(bool on) {
  ShowImageFile(67, 41, ExeSubPath("KALK\\", on ? "Mem1.bin" : "Mem0.bin"));
  CalcState.memory_in_use = on;
}

void ShowAngleIndicator() {
  ShowImageFile(9, 41, ExeSubPath("KALK\\", CalcOptions.degrees ? "DegRad0.bin" : "DegRad1.bin"));
}

void ShowKeyDescription(CalcSession& session, int k) {
  // Mouse moves within one key redraw nothing. The initial -2 differs from kNoCalcKey too, so the
  // first move always gets past this test, even off the keys.
  if (k == session.described) return;
  session.described = k;
  MouseHide();
  if (CalcOptions.context_help && k != kNoCalcKey) {
    const int c = k / 10;
    const int r = k % 10;
    const std::string text = Cut(
        session.shift && r == 3 ? std::string(ShiftedDescription(c))
                                : ReadTextLine(ExeSubPath("KALK\\", "opisKalk.gad"), r * 5 + c + 1),
        kDescriptionLength, 0);
    DescriptionArea();
    DrawText(24, 7, 281, text);
    DrawText(0, 6, 280, text);
    // Lets the last branch draw its line over this description once the option is switched off.
    session.maker_line_shown = false;
  } else if (CalcOptions.context_help) {
    const std::string text =
        Cut(std::string("Wertolan Partner - ") + kMakerContact, kMakerLineLength, 8);
    DescriptionArea();
    DrawText(24, 7, 281, text);
    DrawText(8, 6, 280, text);
  } else if (!session.maker_line_shown) {
    session.maker_line_shown = true;
    DescriptionArea();
    DrawText(241, 6, 280, Cut(std::string("Wertolan - ") + kMakerContact, kMakerLineLength, 241));
  }
  RestoreGraphicsRegisters();
  MouseShow();
}

void EngineeringCalcRun(int16_t x, int16_t y) {
  if (!OpenWindow(x, y, kWindowWidth, kWindowHeight, "Kalkulator")) return;
  CalcSession session;
  session.x = x;
  session.y = y;
  session.formula = FormulaCreate("");
  // Either failure comes before the angle mode and palette are touched, so only the formula and
  // the window need undoing.
  if (session.formula == nullptr || TakeFormulaError() == 2) {
    if (session.formula != nullptr) FormulaDestroy(session.formula);
    CloseWindow();
    return;
  }
  // The angle mode is global to the expression engine. It follows the calculator's option while
  // the window is open, and the caller's value returns at the end.
  const bool saved_angle = AngleInDegrees;
  AngleInDegrees = CalcOptions.degrees;
  ShowAngleIndicator();
  // At opening the memory picture is always the "off" one, whatever the memory holds.
  ShowImageFile(67, 41, ExeSubPath("KALK\\", "Mem0.bin"));
  SetKeyColours();
  MouseHide();
  BevelFrame(0, 0, kWindowWidth - 1, kWindowHeight - 1, kBevelRaised);
  Panel(9, 12, 195, 24, kPanelEntryField);
  MouseShow();
  DrawAllCalcKeys(session);
  OpeningHints();

  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    // An event goes through the switch before IsCloseEvent sees it, so the closing event is also
    // handled as ordinary input.
    event = GetEvent(code, point);
    switch (event) {
      case kEventCharacter: {
        const int k = CalcKeyOfCharacter(static_cast<uint8_t>(code));
        if (k != kNoCalcKey) PressCalcKey(session, k);
        break;
      }
      case kEventExtendedKey:
        // Delete presses "AC" and clears everything, while Backspace arrives as character 8 and
        // presses "Del" (35), which removes one item.
        if (code == kScanDelete) PressCalcKey(session, 45);
        break;
      case kEventFunctionKey:
        // F1 presses "Pomoc", F2 "Mode" and F3 "Const".
        if (code == 1) PressCalcKey(session, 1);
        if (code == 2) PressCalcKey(session, 0);
        if (code == 3) PressCalcKey(session, 10);
        break;
      case kEventSecondaryDown:
        ShowCalcHelp(session);
        break;
      case kEventPrimaryDown:
        if (PointIn(0, 0, kWindowWidth, kWindowHeight, point.x, point.y)) {
          ClickCalcKey(session, point);
        }
        break;
      case kEventMouseMoved:
        ShowKeyDescription(session, CalcKeyAt(point));
        break;
      default:
        break;
    }
  } while (!IsCloseEvent(event, code, point));

  CloseWindow();
  // Restored after the window has closed; any earlier, the keys would change colour while still in
  // view.
  SetPalette16(CurrentScheme);
  AngleInDegrees = saved_angle;
  FormulaDestroy(session.formula);
}
