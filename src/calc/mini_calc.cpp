// The mini calculator's window: the keypad picture, the display, key sounds and input.

#include "calc/mini_calc.h"

#include <array>
#include <span>
#include <string>

#include "calc/mini_calc_logic.h"
#include "calc/seven_segment_pictures.h"
#include "help/help.h"
#include "platform/dos/program_heap.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "sound/effect_sounds.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

constexpr int16_t kWindowWidth = 171;
constexpr int16_t kWindowHeight = 197;
// These must agree with the keypad picture, because DrawMiniKey moves pieces of that picture. The
// last column spans 130 to 163 and the last row 166 to 187, inside the window.
constexpr int kKeypadX = 7;
constexpr int kKeypadY = 50;
constexpr int kKeyPitchX = 41;
constexpr int kKeyPitchY = 29;
constexpr int kKeyWidth = 34;
constexpr int kKeyHeight = 22;
constexpr int kColumns = 4;
constexpr int kRows = 5;
constexpr int kNoKey = -1;
// MiniCalcRun gives this colour its own shade for as long as the window is open, and
// RestoreDisplayColour takes it back from the scheme.
constexpr int kPaletteColour = 13;

// The characters of the keys, by rows.
constexpr std::array<std::array<uint8_t, kColumns>, kRows> kKeyChars = {{
    {'C', kMiniBackspace, '%', '/'},
    {'7', '8', '9', '*'},
    {'4', '5', '6', '-'},
    {'1', '2', '3', '+'},
    {'0', '.', 'M', '='},
}};

const std::array<std::span<const uint8_t>, 10>& DigitPictures() {
  static const std::array<std::span<const uint8_t>, 10> digits = {
      SegmentDigit0Picture, SegmentDigit1Picture, SegmentDigit2Picture, SegmentDigit3Picture,
      SegmentDigit4Picture, SegmentDigit5Picture, SegmentDigit6Picture, SegmentDigit7Picture,
      SegmentDigit8Picture, SegmentDigit9Picture};
  return digits;
}

void Put(int x, int y, std::span<const uint8_t> picture) {
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
}

struct MiniWindow {
  MiniCalcState state;
  void* key_image = nullptr;  // room for one key face; nullptr: keys show only their bevel
  uint32_t key_image_size = 0;
};

// A key is column * 10 + row: key 13 is column 1, row 3, with its corner at (48, 137).
int KeyX(int key) { return (key / 10) * kKeyPitchX + kKeypadX; }
int KeyY(int key) { return (key % 10) * kKeyPitchY + kKeypadY; }

int MiniKeyAt(const EventPoint& point) {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int key = c * 10 + r;
      if (PointIn(KeyX(key), KeyY(key), kKeyWidth, kKeyHeight, point.x, point.y)) return key;
    }
  }
  return kNoKey;
}

// The pointer is hidden by the caller. The face moves one pixel right and down when pressed
// and back when released.
void DrawMiniKey(const MiniWindow& window, int key, bool pressed) {
  const int x = KeyX(key);
  const int y = KeyY(key);
  Bevel(x, y, x + kKeyWidth - 1, y + kKeyHeight - 1, pressed ? kBevelSunken : kBevelRaised);
  if (window.key_image == nullptr) return;
  if (pressed) {
    // The face is lifted from the screen, not redrawn from the file. Pressing takes it from its
    // normal place and releasing from the shifted one, so the two calls must alternate; two
    // presses in a row would copy from the wrong place.
    vpc::GetImage(x + 1, y + 1, x + 31, y + 19, window.key_image);
    vpc::PutImage(x + 2, y + 2, window.key_image, window.key_image_size, vpc::kCopyPut);
  } else {
    vpc::GetImage(x + 2, y + 2, x + 32, y + 20, window.key_image);
    vpc::PutImage(x + 1, y + 1, window.key_image, window.key_image_size, vpc::kCopyPut);
  }
}

// Digits share one static buffer, so a returned digit name holds only until the next digit. Lower
// case is folded for choosing the sound only; TypeMiniKey passes the character on unchanged.
const char* MiniKeySoundName(uint8_t ch) {
  static char digit_name[] = "0.wav";
  if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
  if (ch >= '0' && ch <= '9') {
    digit_name[0] = static_cast<char>(ch);
    return digit_name;
  }
  switch (ch) {
    case kMiniBackspace:
      return "del.wav";
    case ',':
    case '.':
      return "kropka.wav";
    case 'C':
      return "ac.wav";
    case 'M':
    case '_':
      return "plusmin.wav";
    default:
      return "operator.wav";
  }
}

void PlayMiniKeySound(uint8_t ch) {
  PlayEffectSound(ExeSubPath("KALK\\SOUNDMIN\\", MiniKeySoundName(ch)), 0);
}

void ShowMiniDisplay(const MiniCalcState& state) {
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourBlack);
  vpc::Bar(9, 11, 161, 36);
  // In error mode the error picture takes the place of the number.
  if (state.mode == kMiniError) {
    Put(15, 16, SegmentErrorPicture);
  } else {
    // A digit, a minus or a blank takes 11 pixels and a point 5. A field beginning "12.5" has its
    // digits at 7 and 18, the point at 29 and the 5 at 34.
    int x = 7;
    for (char c : MiniDisplayField(state)) {
      if (c == '.') {
        Put(x, 29, SegmentDotPicture);
        x += 5;  // the point is narrow: a number with one ends further left
        continue;
      }
      if (c == '-') {
        // The minus is two point pictures side by side, two pixels apart, raised to the middle of
        // the digits.
        Put(x + 4, 24, SegmentDotPicture);
        Put(x + 6, 24, SegmentDotPicture);
      } else if (c >= '0' && c <= '9') {
        Put(x, 17, DigitPictures()[static_cast<size_t>(c - '0')]);
      }
      x += 11;
    }
  }
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  MouseShow();
}

// The state must be updated before the display is drawn, since ShowMiniDisplay reads nothing else.
void TypeMiniKey(MiniWindow& window, uint8_t ch) {
  PlayMiniKeySound(ch);
  ProcessMiniKey(window.state, ch);
  ShowMiniDisplay(window.state);
}

void DrawFrame() {
  MouseHide();
  BevelFrame(0, 0, 170, 196, kBevelRaised);
  // Dark lines above and to the left, light ones below and to the right, make the display look
  // sunken. They stay outside the 9..161 by 11..36 rectangle that ShowMiniDisplay clears at each
  // key.
  vpc::SetColor(kColourDarkShadow);
  vpc::Line(7, 9, 162, 9);
  vpc::Line(7, 9, 7, 38);
  vpc::SetColor(kColourHighlight);
  vpc::Line(8, 38, 163, 38);
  vpc::Line(163, 38, 163, 9);
  vpc::SetColor(kColourDarkShadow);
  vpc::Line(8, 10, 161, 10);
  vpc::Line(8, 10, 8, 37);
  vpc::SetFillStyle(vpc::kSolidFill, kColourBlack);
  vpc::Bar(9, 11, 161, 36);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::SetColor(kColourBlack);
  MouseShow();
}

// SetRGBPalette wants a palette register, which need not equal the colour number, so the current
// palette is asked for it.
int PaletteRegister(int colour) {
  vpc::PaletteType palette;
  vpc::GetPalette(palette);
  return palette.colors[colour];
}

void RestoreDisplayColour() {
  const SchemeColour& c = CurrentScheme[kPaletteColour];
  vpc::SetRGBPalette(PaletteRegister(kPaletteColour), c.red, c.green, c.blue);
}

void MiniHelp() {
  PlayEffectSound(ExeSubPath("SOUND\\SYS\\", "infoWin1.wav"), 0);
  // The path builder's buffer is shared with what the viewer looks up: keep a copy.
  const std::string path = ExeSubPath("KALK\\", "MKalkKey.bin");
  OpenHelpDocument(kCentred, kCentred, 0, DialogText(StandardText::kHelp), path.c_str());
}

// A press counts only when the button is released over the same key. Otherwise the face comes back
// up with no sound and no change to the state.
void PressMiniKey(MiniWindow& window, const EventPoint& point) {
  const int key = MiniKeyAt(point);
  if (key == kNoKey) return;
  MouseHide();
  DrawMiniKey(window, key, true);
  // The pointer is hidden only while the key is drawn, so it can be seen while the button is held.
  MouseShow();
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
  MouseHide();
  DrawMiniKey(window, key, false);
  MouseShow();
  const ScreenPoint at = MouseLocalPos();
  if (MiniKeyAt(EventPoint{at.x, at.y}) != key) return;
  // kKeyChars is indexed by row first, so the key number is taken apart in reverse: key 13 reads
  // row 3, column 1, which is '2'.
  TypeMiniKey(window, kKeyChars[static_cast<size_t>(key % 10)][static_cast<size_t>(key / 10)]);
}

}  // namespace

void MiniCalcRun(int16_t x, int16_t y) {
  if (!OpenWindow(x, y, kWindowWidth, kWindowHeight, "Kalkulator")) return;
  vpc::SetRGBPalette(PaletteRegister(kPaletteColour), 20, 25, 63);
  DrawFrame();
  // Without the picture there are no key faces to show, so the window closes again. The image
  // block is not allocated yet, which leaves only the colour to restore.
  if (!ShowImageFile(kKeypadX, kKeypadY, ExeSubPath("KALK\\", "MiniKalk.Bin"))) {
    ErrorBox(DialogText(StandardText::kFileOpenError), "MiniKalk.Bin");
    RestoreDisplayColour();
    CloseWindow();
    return;
  }
  MiniWindow window;
  // Corners are inclusive: 0..30 by 0..18 is 31 by 19 pixels, exactly the block DrawMiniKey lifts.
  // Enlarging that block means enlarging this one.
  window.key_image_size = vpc::ImageSize(0, 0, 30, 18);
  window.key_image = vpc::GetMem(window.key_image_size);
  // The state has to be set up before the first ShowMiniDisplay, which reads it.
  MiniClear(window.state);
  ShowMiniDisplay(window.state);

  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetEvent(code, point);
    switch (event) {
      case kEventCharacter:
        // Characters that are not keys stop here, before TypeMiniKey could play a sound for them.
        if (IsMiniKey(static_cast<uint8_t>(code))) TypeMiniKey(window, static_cast<uint8_t>(code));
        break;
      case kEventExtendedKey:
        // Delete has no character of its own and is passed on as 'C'.
        if (code == kScanDelete) TypeMiniKey(window, 'C');
        break;
      case kEventFunctionKey:
        if (code == 1) MiniHelp();
        break;
      case kEventSecondaryDown:
        MiniHelp();
        break;
      case kEventPrimaryDown:
        if (PointIn(0, 0, kWindowWidth, kWindowHeight, point.x, point.y)) {
          PressMiniKey(window, point);
        }
        break;
      default:
        break;
    }
  } while (!IsCloseEvent(event, code, point));

  // FreeMem gets the size that was given to GetMem, so key_image_size must not change in between.
  if (window.key_image != nullptr) vpc::FreeMem(window.key_image, window.key_image_size);
  CloseWindow();
  RestoreDisplayColour();
}
