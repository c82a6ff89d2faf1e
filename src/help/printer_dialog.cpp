// The printer settings dialog "Drukarka": the printer kind and the colours that print.

#include <string>

#include "codepage/cp852.h"
#include "help/page_common.h"
#include "help/print_settings.h"
#include "help/printing.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

constexpr int16_t kDialogWidth = 330;
constexpr int16_t kDialogHeight = 158;
constexpr int kPointerOffset = 17;
constexpr int kColourCount = 16;
constexpr int kRadioX = 12;
constexpr int kRadioY = 17;
constexpr int kCheckSize = 9;

// Control numbers: the four kinds, the sixteen colours, then the buttons.
constexpr int kFirstKindControl = 1;
constexpr int kFirstColourControl = 5;
constexpr int kNegateControl = kFirstColourControl + kColourCount;  // 21
constexpr int kOkControl = kNegateControl + 1;                       // 22
// The last control number, and therefore also the number of controls: InitDialogControls sizes its
// array with it.
constexpr int kCancelControl = kOkControl + 1;                       // 23

// The check boxes form a 4 by 4 grid filled row by row. Colour 6 is in column 2 of row 1, at x =
// 260, y = 42. Drawing and the click areas both use CheckX and CheckY, so they stay aligned.
int CheckX(int colour) { return 200 + 30 * (colour % 4); }
int CheckY(int colour) { return 22 + 20 * (colour / 4); }

// The dialog's captions in code page 852, converted once (the controls keep pointers to them).
struct DialogCaptions {
  std::string title = codepage::Utf8ToCp852("Drukarka");
  std::string kinds[4] = {codepage::Utf8ToCp852("Generic"), codepage::Utf8ToCp852("Epson FX Emulation (9-igłowe)"),
                          codepage::Utf8ToCp852("Epson LQ Emulation (24-igły)"),
                          codepage::Utf8ToCp852("HP DeskJet Series")};
  std::string kind_frame = codepage::Utf8ToCp852("Drukarka / Emulacja");
  std::string colour_frame = codepage::Utf8ToCp852("Drukowane kolory");
  std::string negate = codepage::Utf8ToCp852("Negacja kolorów");
};

// Built on the first call and kept until the program ends, so the c_str() pointers handed to the
// controls outlive the dialog.
const DialogCaptions& Captions() {
  static const DialogCaptions captions;
  return captions;
}

// Redraws the whole group, so the mark leaves the old kind when a new one is chosen. A kind
// outside 1..4 is passed as 0, which matches none of the four.
void DrawKinds(uint8_t kind) {
  const char* captions[4];
  for (int i = 0; i < 4; ++i) captions[i] = Captions().kinds[i].c_str();
  RadioGroup(kRadioX, kRadioY, captions, 3, IsPrinterKind(kind) ? kind : 0);
}

void DrawColourBox(int colour) { CheckBox(CheckX(colour), CheckY(colour), PrintsColour(CurrentPrintSettings, colour)); }

// Paints a sample of each colour, 12 pixels right of its check box. The fill style and drawing
// colour are read first and put back at the end, so later drawing is not affected. The pointer is
// hidden meanwhile because the bars are drawn straight to the screen.
void DrawSwatches() {
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  const int colour = vpc::GetColor();
  MouseHide();
  for (int c = 0; c < kColourCount; ++c) {
    const int x = CheckX(c);
    const int y = CheckY(c);
    vpc::SetFillStyle(vpc::kSolidFill, c);
    vpc::Bar(x + 12, y - 2, x + 24, y + 10);
    vpc::SetColor(kColourDarkShadow);
    vpc::Rectangle(x + 12, y - 2, x + 24, y + 10);
  }
  MouseShow();
  vpc::SetFillStyle(fill.pattern, fill.color);
  vpc::SetColor(colour);
}

void DrawDialog() {
  MouseHide();
  GroupBox(7, 10, 177, 92, Captions().kind_frame);
  GroupBox(190, 10, 135, 92, Captions().colour_frame);
  MouseShow();
  DrawKinds(CurrentPrintSettings.kind);
  DrawSwatches();
  for (int c = 0; c < kColourCount; ++c) DrawColourBox(c);
}

// Item i describes control i + 1, hence the - 1 in each index. The kinds and colours are invisible
// controls: they only supply click areas over what DrawDialog paints, so a change of layout has to
// be made in both places.
void InitDialogControls(ControlSet& set) {
  ControlItem items[kCancelControl] = {};
  const int16_t kind_widths[] = {103, 92, 82, 82};
  for (int i = 0; i < 4; ++i) {
    items[kFirstKindControl - 1 + i] = {kRadioX, static_cast<int16_t>(kRadioY + 20 * i), kind_widths[i], 18, nullptr,
                                        kControlInvisible};
  }
  for (int c = 0; c < kColourCount; ++c) {
    items[kFirstColourControl - 1 + c] = {static_cast<int16_t>(CheckX(c)), static_cast<int16_t>(CheckY(c)), kCheckSize,
                                          kCheckSize, nullptr, kControlInvisible};
  }
  items[kNegateControl - 1] = {194, 112, 127, 0, Captions().negate.c_str(), kControlTextButton};
  items[kOkControl - 1] = {10, 130, 50, 0, DialogText(StandardText::kOk), kControlTextButton};
  items[kCancelControl - 1] = {70, 130, 50, 0, DialogText(StandardText::kCancel), kControlTextButton};
  InitControls(items, kCancelControl, kOkControl, set);
}

}  // namespace

// Edits CurrentPrintSettings directly, so the drawing helpers show each change at once. The copy
// taken at the start is what Cancel brings back. When the window cannot be opened, the function
// returns before anything has changed.
void PrinterDialog() {
  const PrintSettings kept = CurrentPrintSettings;
  EscHint hint;
  const int16_t x = static_cast<int16_t>(MouseGetX() - kPointerOffset);
  const int16_t y = static_cast<int16_t>(MouseGetY() - kPointerOffset);
  if (!OpenWindow(x, y, kDialogWidth, kDialogHeight, Captions().title.c_str())) return;
  ControlSet set;
  InitDialogControls(set);
  DrawDialog();
  DrawControls(set);

  bool confirmed = false;
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    // In a do-while loop, continue jumps to the condition, so EndControlEvent still receives the
    // events skipped here.
    if (event != kEventControl) continue;
    if (code >= kFirstKindControl && code < kFirstColourControl) {
      // Control numbers 1..4 map to kinds 1..4.
      CurrentPrintSettings.kind = static_cast<uint8_t>(code - kFirstKindControl + 1);
      DrawKinds(CurrentPrintSettings.kind);
    } else if (code >= kFirstColourControl && code < kNegateControl) {
      const int colour = code - kFirstColourControl;
      TogglePrintedColour(CurrentPrintSettings, colour);
      DrawColourBox(colour);
    } else if (code == kNegateControl) {
      // Flips all 16 colours one by one: the default set 0x0003 (colours 0 and 1) becomes 0xFFFC
      // (colours 2..15). A second press restores the first set.
      for (int c = 0; c < kColourCount; ++c) {
        TogglePrintedColour(CurrentPrintSettings, c);
        DrawColourBox(c);
      }
    } else if (code == kOkControl || code == kCancelControl) {
      // Stays false unless OK was pressed, so a dialog ended in another way is treated like
      // Cancel.
      confirmed = code == kOkControl;
      RequestClose(event, code);
    }
  } while (!EndControlEvent(event, code, point, set));

  if (confirmed) {
    SavePrintSettings(CurrentPrintSettings);  // a failure leaves the settings for this run only
  } else {
    CurrentPrintSettings = kept;
  }
  CloseWindow();
}
