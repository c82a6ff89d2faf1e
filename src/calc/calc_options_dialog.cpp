// The engineering calculator's "Mode" window: five check boxes and "OK".

#include <array>
#include <string>

#include "calc/engineering_calc_session.h"
#include "calc/engineering_calc_state.h"
#include "codepage/cp852.h"
#include "formula/formula.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

constexpr int kOptionCount = 5;
// Follows the five options, so control codes 1..5 are also option numbers.
constexpr int kOkControl = 6;

constexpr const char* kLabels[kOptionCount] = {
    "Czcionka wklęsła", "Argumenty w stopniach", "Sygnał dźwiękowy", "Sygnał ostrzegawczy",
    "Pomoc kontekstowa",
};

// Returns a reference, so one mapping serves both reading and toggling. Numbers outside 1..4 all
// give the context help option.
bool& Option(int i) {
  switch (i) {
    case 1:
      return CalcOptions.engraved_labels;
    case 2:
      return CalcOptions.degrees;
    case 3:
      return CalcOptions.key_click;
    case 4:
      return CalcOptions.warning_beeps;
    default:
      return CalcOptions.context_help;
  }
}

// Converts all the labels on the first call and keeps them; i counts from 1, so Label(1) is
// kLabels[0].
const std::string& Label(int i) {
  static const std::array<std::string, kOptionCount> labels = [] {
    std::array<std::string, kOptionCount> out;
    for (int n = 0; n < kOptionCount; ++n) {
      out[static_cast<size_t>(n)] = codepage::Utf8ToCp852(kLabels[n]);
    }
    return out;
  }();
  return labels[static_cast<size_t>(i - 1)];
}

}  // namespace

// Each click is written to CalcOptions at once, so leaving by Esc keeps the changes just as OK
// does. Only their effects on the calculator wait until the window has closed.
void CalcOptionsDialog(CalcSession& session) {
  // Indexed by option number, so slot 0 stays unused. A flag marks a click, not a net change: two
  // clicks restore the option but leave its flag set.
  std::array<bool, kOptionCount + 1> changed{};
  const ScreenPoint at = MouseGetPos();
  if (!OpenWindow(at.x, at.y, 140, 135, "Mode Kalkulator")) return;
  const char* previous_hint = SetStatusHint(DialogText(StandardText::kEscHint));

  std::array<ControlItem, kOptionCount + 1> table{};
  for (int i = 1; i <= kOptionCount; ++i) {
    // Rows are 20 pixels apart: y is 10 for option 1 and 90 for option 5.
    const auto y = static_cast<int16_t>(10 + 20 * (i - 1));
    table[static_cast<size_t>(i - 1)] = {10, y, 9, 9, nullptr, kControlInvisible};
  }
  table[kOptionCount] = {5, 110, 50, 0, DialogText(StandardText::kOk), kControlTextButton};
  ControlSet set;
  InitControls(table, kOptionCount + 1, kOkControl, set);
  DrawControls(set);
  MouseHide();
  for (int i = 1; i <= kOptionCount; ++i) {
    const ControlItem& item = set.item(i);
    CheckBox(item.x, item.y, Option(i));
    DrawText(0, item.x + 14, item.y - 2, Label(i));
  }
  RestoreGraphicsRegisters();
  MouseShow();

  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl && code >= 1 && code <= kOptionCount) {
      const int i = code;
      changed[static_cast<size_t>(i)] = true;
      Option(i) = !Option(i);
      MouseHide();
      CheckBox(set.item(i).x, set.item(i).y, Option(i));
      MouseShow();
    } else if (event == kEventControl && code == kOkControl) {
      // OK is turned into a close by Esc, so both leave the loop through EndControlEvent.
      event = kEventClose;
      code = kCloseByEsc;
    }
  } while (!EndControlEvent(event, code, point, set));

  CloseWindow();
  SetStatusHint(previous_hint);

  // Runs after CloseWindow, so the indicator and keys are not drawn while this window is still
  // open. Options 3 and 4 need no step here.
  if (changed[2]) {
    AngleInDegrees = CalcOptions.degrees;
    ShowAngleIndicator();
  }
  if (changed[1]) DrawAllCalcKeys(session);
  if (changed[5]) PlayCalcHint(CalcOptions.context_help ? "KalkHelp.wav" : "numLock.wav");
}
