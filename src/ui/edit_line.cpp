// The one-line entry field with Polish-letter input, the number entry built on it, and the
// plain white field.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "pictures/pointer_shapes.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/timing.h"

namespace {

constexpr int kSelectionColour = 2;
constexpr int kCursorColourOn = 15;
constexpr int kCursorColourOff = 9;
// The cursor shows colour 15 for the ticks whose count mod 9 is above 4: a blink of about
// half a second.
constexpr uint32_t kBlinkPeriodTicks = 9;
constexpr uint32_t kBlinkOnAfter = 4;

constexpr uint8_t kKeyBackspace = 8;

// The field's text stands one row below its top: the marks of capitals such as Ż and Ó fill
// the font's first row, which would otherwise touch the field's dark top edge. The descenders
// (row 12) still end on the field's last white row.
constexpr int kTextDrop = 1;

// Alt+A, C, E, L, N, O, S, X, Z (their scan codes) type the Polish letters ą ć ę ł ń ó ś ź ż,
// the nine small letters of the letter table in its order.
constexpr uint8_t kAltLetterScans[9] = {30, 46, 18, 38, 49, 24, 31, 45, 44};
// F10 and F1..F9 type the small digits 0..9 of the fixed font (C8h..D1h), F11 the root sign.
constexpr uint8_t kSmallDigitZero = 0xC8;
constexpr uint8_t kRootSign = 0xFB;

// The graphics settings the field changes, put back when it is done.
class SavedDrawing {
 public:
  SavedDrawing() : colour_(vpc::GetColor()) {
    vpc::GetFillSettings(fill_);
    vpc::GetFillPattern(pattern_);
  }
  ~SavedDrawing() {
    if (fill_.pattern == vpc::kUserFill) {
      vpc::SetFillPattern(pattern_, fill_.color);
    } else {
      vpc::SetFillStyle(fill_.pattern, fill_.color);
    }
    vpc::SetColor(colour_);
  }
  SavedDrawing(const SavedDrawing&) = delete;
  SavedDrawing& operator=(const SavedDrawing&) = delete;

 private:
  int colour_;
  vpc::FillSettingsType fill_{};
  vpc::FillPatternType pattern_{};
};

std::string AtMostEntryLength(std::string text) {
  if (text.size() > static_cast<size_t>(kEntryMaxLength)) text.resize(kEntryMaxLength);
  return text;
}

bool Typable(uint8_t c) { return (c >= 32 && c <= 126) || PolishLetterIndex(kPolishInForce, c) >= 0; }

// The character an extended key types, or 0.
uint8_t ExtendedKeyCharacter(uint8_t scan) {
  for (int i = 0; i < 9; ++i) {
    if (kAltLetterScans[i] != scan) continue;
    const bool capital = ShiftDown() || (ShiftState() & kCapsLock) != 0;
    return kPolishInForce[static_cast<size_t>(2 * i + (capital ? 0 : 1))];
  }
  if (scan == kScanF10) return kSmallDigitZero;
  if (scan >= kScanF1 && scan < kScanF10) return static_cast<uint8_t>(kSmallDigitZero + 1 + scan - kScanF1);
  if (scan == kScanF11) return kRootSign;
  return 0;
}

// The white inside of the field, emptied.
void ClearField(int x, int y, int width) {
  vpc::SetFillStyle(vpc::kSolidFill, kColourHighlight);
  vpc::Bar(x, y, x + width - 1, y + kEntryFieldHeight - 1);
}

// The text room of a field: what FitText keeps of the initial text can also be typed, so even
// a one-digit field (8 pixels, a digit is 6) takes its digit.
bool FitsField(int width, std::string_view text) { return TextWidth(0, text) <= width - 2; }

void DrawCursor(int x, int y, int width, std::string_view text, uint32_t blink) {
  // Behind a text that fills the field the cursor stays on the field's last two white columns.
  const int cursor_x = std::min(x + TextWidth(0, text) + 1, x + width - 2);
  vpc::SetColor(blink % kBlinkPeriodTicks > kBlinkOnAfter ? kCursorColourOn : kCursorColourOff);
  vpc::Line(cursor_x, y + 1, cursor_x, y + 12);
  vpc::Line(cursor_x + 1, y + 1, cursor_x + 1, y + 12);
}

// A whole decimal number in the signed 16-bit range, leading blanks allowed.
bool ParseInteger(std::string_view text, int16_t& number) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return false;
  }
  if (negative) value = -value;
  if (value > 32767) return false;
  number = static_cast<int16_t>(value);
  return true;
}

}  // namespace

void EditLine(std::string& result, int x, int y, int width, std::string_view initial,
              uint16_t rule) {
  const SavedDrawing drawing;
  const PointerShape slot_shape = Mouse.drag_shape;
  MouseLoadShape(kShapeDrag, TextPointer);
  MouseSetCursor(kShapeDrag);

  std::string text = AtMostEntryLength(FitText(0, width - 2, TransformText(initial, rule)));
  MouseHide();
  Panel(x, y, width, kEntryFieldHeight, kPanelEntryField);
  // The initial text shows selected: the first typed key replaces it.
  vpc::SetFillStyle(vpc::kSolidFill, kSelectionColour);
  vpc::Bar(x + 1, y + 1, x + TextWidth(0, text) + 1, y + 12);
  DrawText(0, x + 1, y + kTextDrop, text);
  MouseShow();
  FlushKeyboard();
  bool selected = true;

  bool escaped = false;
  uint32_t last_tick = Ticks();
  uint32_t blink = 0;
  for (;;) {
    const uint32_t now = Ticks();
    if (now != last_tick) {
      last_tick = now;
      MouseHide();
      DrawCursor(x, y, width, text, blink++);
      MouseShow();
    }
    if (MouseButtonDown(PrimaryButton)) break;
    if (!KeyPressed()) {
      vpc::CpuRelax();
      continue;
    }
    const uint8_t key = ReadKey();
    if (key == kKeyEnter) break;
    if (key == kKeyEsc) {
      escaped = true;
      break;
    }
    uint8_t typed = 0;
    bool remove = false;
    if (key == 0) {
      const uint8_t scan = ReadKey();
      typed = ExtendedKeyCharacter(scan);
      remove = scan == kScanLeft || scan == kScanDelete;
    } else if (key == kKeyBackspace) {
      remove = true;
    } else if (Typable(key)) {
      typed = key;
    }
    if (typed != 0) {
      if (selected) text.clear();
      const std::string longer = text + static_cast<char>(typed);
      if (FitsField(width, longer) && longer.size() <= static_cast<size_t>(kEntryMaxLength)) {
        text = longer;
      }
    } else if (remove && !text.empty()) {
      text.pop_back();
    }
    selected = false;
    MouseHide();
    ClearField(x, y, width);
    DrawText(0, x + 1, y + kTextDrop, text);
    MouseShow();
  }

  std::string final_text = AtMostEntryLength(TransformText(escaped ? initial : std::string_view(text), rule));
  MouseHide();
  ClearField(x, y, width);
  DrawText(0, x + 1, y + kTextDrop, FitText(0, width - 2, final_text));
  MouseShow();
  result = std::move(final_text);

  MouseLoadShape(kShapeDrag, slot_shape);
  MouseSetCursor(kShapeNormal);
}

int16_t EditNumber(int x, int y, int width, int16_t value) {
  int16_t number = 0;
  std::string text;
  for (;;) {
    EditLine(text, x, y, width, IntToText(value), 0);
    if (text.empty()) {
      number = 0;
      break;
    }
    if (ParseInteger(text, number)) break;
  }
  ShowField(x, y, width, IntToText(number));
  return number;
}

void ShowField(int x, int y, int width, std::string_view text) {
  const SavedDrawing drawing;
  MouseHide();
  Panel(x, y, width, kEntryFieldHeight, kPanelEntryField);
  DrawText(0, x + 1, y + kTextDrop, FitText(0, width, text));
  MouseShow();
}
