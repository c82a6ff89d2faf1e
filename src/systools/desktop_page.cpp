// The page "Pulpit": the desktop pattern and colour and the window metrics. Changes take effect
// on "OK" only, with the whole screen repainted.

#include <array>

#include "platform/video/bgi.h"
#include "systools/options.h"
#include "systools/page_window.h"
#include "systools/preferences.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

// Control codes are one higher than the index in the page's table: codes 1 to 6 are the pattern
// buttons, and the last code, kCancelButton, also gives the table its size.
constexpr int kPatternButtons = 6;
constexpr int kHiddenButton = 7;
constexpr int kBevelBox = 8;
constexpr int kOkButton = 9;
constexpr int kCancelButton = 10;
constexpr int kStandardColour = 5;

// Private copies of the settings being edited. The spin fields write here through pointers, so
// leaving the page without OK needs no undo.
struct Working {
  int16_t border;
  int16_t title_height;
  int16_t close_box;
  int16_t button_height;
  int16_t client_bevel;
  int16_t pattern;
  int16_t colour;
};

void DrawPreviews(const Working& w) {
  const KeepFillAndColour keep;
  MouseHide();
  for (int k = 0; k < kPatternButtons; ++k) {
    // The swatch is 32 pixels wide and lies 2 inside its button: for k = 1 the button starts at 53
    // and the bar runs from 55 to 86. The mask keeps the colour within BGI's 0 to 15.
    vpc::SetFillPattern(DesktopPatterns[static_cast<size_t>(k)], w.colour & 0x0F);
    vpc::Bar(36 * k + 19, 22, 36 * k + 50, 53);
  }
  // Wipes the old caption first, so "Standard" disappears once the colour moves away from 5.
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::Bar(159, 88, 229, 100);
  MouseShow();
  if (w.colour == kStandardColour) PageLabel(159, 87, "Standard");
}

}  // namespace

void DesktopPage() {
  Working w{CurrentMetrics.border,        CurrentMetrics.title_height, CurrentMetrics.close_box,
            CurrentMetrics.button_height, CurrentMetrics.client_bevel, DesktopPattern.index,
            DesktopPattern.colour};
  PageWindow window(250, 230, "Pulpit");
  if (!window.is_open()) return;

  std::array<ControlItem, kCancelButton> table{};
  for (int k = 0; k < kPatternButtons; ++k) {
    table[static_cast<size_t>(k)] = {static_cast<int16_t>(17 + 36 * k), 20, 36, 36, nullptr, kControlFrameButton};
  }
  table[kHiddenButton - 1] = {188, 139, 1, 1, nullptr, kControlEmpty};
  table[kBevelBox - 1] = CheckArea(16, 167);
  table[kOkButton - 1] = OkButton(200);
  table[kCancelButton - 1] = CancelButton(200);
  ControlSet set;
  InitControls(table, kCancelButton, kOkButton, set);

  PageFrame(7, 10, 237, 56, "Wzór");
  PageFrame(7, 75, 96, 112, "Okno");
  PageFrame(113, 75, 128, 40, "Kolor pulpitu:");
  DrawControls(set);
  CheckBox(16, 167, w.client_bevel != 0);
  PageLabel(30, 165, "Wklęsłe");

  struct SpinRow {
    const char* label;
    int y;
    int minimum;
    int maximum;
    int16_t* value;
  };
  // The rows hold pointers into w, which therefore has to outlive the spin fields set up from
  // them.
  const std::array<SpinRow, 4> rows = {{
      {"Ramka:", 85, 0, kMaxBorder, &w.border},
      {"Listwa:", 105, kMinTitleHeight, kMaxTitleHeight, &w.title_height},
      {"Zamek:", 125, kMinCloseBox, kMaxCloseBox, &w.close_box},
      {"Guzik:", 145, kMinButtonHeight, kMaxButtonHeight, &w.button_height},
  }};
  std::array<SpinField, 5> spins{};
  for (size_t i = 0; i < rows.size(); ++i) {
    SpinInit(62, rows[i].y, rows[i].minimum, rows[i].maximum, 1, rows[i].value, spins[i]);
    SpinDraw(spins[i]);
    PageLabel(16, rows[i].y, rows[i].label);
  }
  // The fifth field, after the four of the rows; the event loop recognises it by its address.
  SpinField& colour_spin = spins[4];
  SpinInit(125, 88, 0, kMaxDesktopColour, 1, &w.colour, colour_spin);
  SpinDraw(colour_spin);
  DrawPreviews(w);

  // Set by the first edit and never cleared, so putting a value back by hand still counts as a
  // change.
  bool changed = false;
  const bool accepted = RunPageLoop(set, kCancelButton, [&](uint8_t event, uint16_t& code, const EventPoint& point) {
    if (event == kEventControl) {
      if (code == kOkButton) return PageStep::kAccept;
      if (code >= 1 && code <= kPatternButtons) {
        // Codes count from 1 and patterns from 0: button 3 selects pattern 2.
        w.pattern = static_cast<int16_t>(code - 1);
        changed = true;
      } else if (code == kBevelBox) {
        w.client_bevel = w.client_bevel != 0 ? 0 : 1;
        CheckBox(16, 167, w.client_bevel != 0);
        changed = true;
      }
    } else if (event == kEventPrimaryDown) {
      for (SpinField& spin : spins) {
        if (!SpinEvent(code, point, spin)) continue;
        changed = true;
        // The swatches show the colour, not the metrics, so a change in the other fields needs no
        // redraw.
        if (&spin == &colour_spin) DrawPreviews(w);
      }
    }
    return PageStep::kGoOn;
  });
  // Closed here, not by the destructor, so that this page is gone when the remaining windows are
  // hidden and shown again.
  window.Close();
  if (!changed || !accepted) return;

  // Without room for the windows' contents (a full temporary folder) the desktop cannot be
  // repainted beneath them: the change is refused, and every window stays as it was.
  if (!HideAllWindows()) {
    ErrorBeep();
    return;
  }
  // The title bar is never lower than the close box it holds.
  if (w.title_height < w.close_box) w.title_height = w.close_box;
  // The settings go in once HideAllWindows can no longer refuse the change, and before
  // DrawDesktopBackground paints the desktop.
  CurrentMetrics.border = w.border;
  CurrentMetrics.title_height = w.title_height;
  CurrentMetrics.close_box = w.close_box;
  CurrentMetrics.button_height = w.button_height;
  CurrentMetrics.client_bevel = w.client_bevel;
  DesktopPattern.index = static_cast<uint8_t>(w.pattern);
  DesktopPattern.colour = static_cast<uint8_t>(w.colour);
  DrawDesktopBackground(nullptr);
  // The repaint leaves the bottom bar's clock box and hint box empty: both are drawn again.
  ClockRefresh();
  SetStatusHint(CurrentStatusHint());
  // The hook runs on the fresh background, before ShowAllWindows brings the windows back over it.
  if (const OptionsRedrawHook redraw = CurrentOptionsRedrawHook()) redraw();
  ShowAllWindows();
  PrefsSave();
}
