// The page "Myszka": acceleration, sensitivity and the button swap, all live on the mouse
// driver while the page is open; "Anuluj" puts them back. A press elsewhere lights the button
// that is down on the picture of the mouse.

#include <array>
#include <string>

#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "systools/options.h"
#include "systools/page_window.h"
#include "systools/preferences.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/input_preferences.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/screen.h"

namespace {

// Codes 1 to 3 are the acceleration radios, in the order of the page's table.
constexpr int kSwapBox = 4;
constexpr int kOkButton = 5;
constexpr int kCancelButton = 6;
constexpr uint8_t kLitColour = 9;
constexpr double kThresholdStep = 33.334;

// Passes on the speed settings held in InputPrefs, so callers update InputPrefs first.
void ApplySpeed() { MouseSetSpeed(InputPrefs.mouse_horizontal, InputPrefs.mouse_vertical, InputPrefs.mouse_threshold); }

// Turns the threshold back into a radio number by cutting off the fraction: 33 gives 1, 34 gives 2
// and 67 gives 3. The step is slightly over a third of 100, so 100 / 33.334 stays below 3 and
// still selects radio 3, not 4.
int SelectedRadio() { return static_cast<int>(InputPrefs.mouse_threshold / kThresholdStep) + 1; }

void DrawRadios() {
  static const std::array<std::string, 3> captions = {Cp852Text("Wyłączony"), Cp852Text("Normal"),
                                                       Cp852Text("Turbo")};
  // These pointers borrow from the static captions, which are converted to code page 852 once, on
  // the first call.
  const std::array<const char*, 3> items = {captions[0].c_str(), captions[1].c_str(), captions[2].c_str()};
  RadioGroup(12, 17, items, 2, SelectedRadio());
}

// Lights the area of the mouse picture while driver button `button` is down.
void ShowButton(int button) {
  const int x = button == 0 ? 200 : 211;
  // The area stays lit until the button is released; the page handles no other event during that
  // wait.
  PageFill(x, 25, x + 8, 32, kLitColour);
  while (MouseButtonDown(button)) vpc::CpuRelax();
  PageFill(x, 25, x + 8, 32, kColourFace);
}

}  // namespace

void MousePage() {
  const InputPreferences backup = InputPrefs;
  PageWindow window(250, 158, "Myszka");
  if (!window.is_open()) return;
  const std::array<ControlItem, kCancelButton> table = {{
      {12, 17, 75, 18, nullptr, kControlInvisible},
      {12, 37, 56, 18, nullptr, kControlInvisible},
      {12, 57, 51, 18, nullptr, kControlInvisible},
      CheckArea(9, 97),
      OkButton(130),
      CancelButton(130),
  }};
  ControlSet set;
  InitControls(table, kCancelButton, kOkButton, set);
  PageFrame(7, 10, 87, 68, "Akcelerator");
  PageFrame(101, 10, 70, 68, "Czułość");
  DrawControls(set);
  DrawRadios();
  // Copies for the spin fields to write to; the handler carries them into InputPrefs on a primary
  // press.
  int16_t horizontal = static_cast<int16_t>(InputPrefs.mouse_horizontal);
  int16_t vertical = static_cast<int16_t>(InputPrefs.mouse_vertical);
  std::array<SpinField, 2> spins{};
  SpinInit(123, 25, 0, kMaxSensitivity, 1, &horizontal, spins[0]);
  SpinInit(123, 50, 0, kMaxSensitivity, 1, &vertical, spins[1]);
  for (SpinField& spin : spins) SpinDraw(spin);
  PageLabel(107, 25, "X:");
  PageLabel(107, 50, "Y:");
  CheckBox(9, 97, InputPrefs.buttons_swapped != 0);
  PageLabel(27, 95, "Zamiana funkcji klawiszy");
  {
    const std::string picture = ExeSubPath("SYSDIR\\", "myszKey.bin");
    MouseHide();
    ShowImageFile(198, 23, picture.c_str());
    MouseShow();
  }

  const bool keep = RunPageLoop(set, kCancelButton, [&](uint8_t event, uint16_t& code, const EventPoint& point) {
    if (event == kEventControl) {
      if (code == kOkButton) return PageStep::kAccept;
      if (code >= 1 && code <= 3) {
        InputPrefs.mouse_threshold = kMouseThresholds[static_cast<size_t>(code - 1)];
        ApplySpeed();
        // SelectedRadio works from the stored threshold, so the redraw has to follow the
        // assignment above.
        DrawRadios();
      } else if (code == kSwapBox) {
        InputPrefs.buttons_swapped = InputPrefs.buttons_swapped != 0 ? 0 : 1;
        CheckBox(9, 97, InputPrefs.buttons_swapped != 0);
        // ApplySpeed does not cover the swap: it takes effect through PrimaryButton.
        PrimaryButton = InputPrefs.buttons_swapped;
      }
    } else if (event == kEventPrimaryDown || event == kEventSecondaryDown) {
      bool used = false;
      if (event == kEventPrimaryDown) {
        bool changed = false;
        // SpinEvent stands before the || so that both fields see the press; the other way round, a
        // change in the first would skip the second.
        for (SpinField& spin : spins) changed = SpinEvent(code, point, spin) || changed;
        // Compared after the fields have had the press: kEventConsumed means that it is already
        // used up.
        used = code == kEventConsumed;
        InputPrefs.mouse_horizontal = static_cast<uint16_t>(horizontal);
        InputPrefs.mouse_vertical = static_cast<uint16_t>(vertical);
        if (changed) ApplySpeed();
      }
      // A press outside the view is left as it is, and RunPageLoop hands it on to EndControlEvent.
      const bool in_window = point.x >= 0 && point.y >= 0 && point.x < ViewWidth() && point.y < ViewHeight();
      if (!used && in_window) {
        // The physical button that is down, whatever the swap makes of it.
        for (int button = 0; button <= 1; ++button) {
          if (MouseButtonDown(button)) ShowButton(button);
        }
        code = kEventConsumed;
      }
    }
    return PageStep::kGoOn;
  });

  if (keep) {
    PrefsSave();
  } else {
    // The four fields this page edits are put back, then ApplySpeed and PrimaryButton bring them
    // into effect.
    InputPrefs.mouse_horizontal = backup.mouse_horizontal;
    InputPrefs.mouse_vertical = backup.mouse_vertical;
    InputPrefs.mouse_threshold = backup.mouse_threshold;
    InputPrefs.buttons_swapped = backup.buttons_swapped;
    ApplySpeed();
    PrimaryButton = InputPrefs.buttons_swapped;
  }
}
