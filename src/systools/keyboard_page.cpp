// The page "Klawiatura": the typematic rate and delay (live), a test field, and the three lock
// flags of the BIOS keyboard state; "Anuluj" puts all of them back.

#include <array>
#include <string>

#include "systools/options.h"
#include "systools/page_window.h"
#include "systools/preferences.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/input_preferences.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace {

// Codes follow the order of the page's table, counting from 1: the test field, the three lock
// boxes (2 to 4), then the two buttons.
constexpr int kTestField = 1;
constexpr int kFirstLockBox = 2;
constexpr int kOkButton = 5;
constexpr int kCancelButton = 6;
constexpr int kFieldWidth = 100;

struct LockBox {
  const char* label;
  int x;
  uint8_t bit;
};
// One order serves the table, the codes and the bool arrays: code 3 gives index 1, Caps.
constexpr std::array<LockBox, 3> kLocks = {{
    {"Num", 139, kNumLock},
    {"Caps", 179, kCapsLock},
    {"Scroll", 219, kScrollLock},
}};
constexpr int kLockY = 91;

// Sends what InputPrefs holds, so callers store the new rate and delay there first.
void ApplyTypematic() {
  SetTypematic(static_cast<uint8_t>(InputPrefs.repeat_rate), static_cast<uint8_t>(InputPrefs.repeat_delay));
}

void SetLocks(const std::array<bool, 3>& on) {
  for (size_t i = 0; i < kLocks.size(); ++i) SetLockState(kLocks[i].bit, on[i]);
}

}  // namespace

void KeyboardPage() {
  // Taken before the page can change anything, for the way back on cancel.
  const uint16_t saved_rate = InputPrefs.repeat_rate;
  const uint16_t saved_delay = InputPrefs.repeat_delay;
  std::array<bool, 3> saved_locks{};
  for (size_t i = 0; i < kLocks.size(); ++i) saved_locks[i] = (ShiftState() & kLocks[i].bit) != 0;
  std::array<bool, 3> locks = saved_locks;

  PageWindow window(268, 158, "Klawiatura");
  if (!window.is_open()) return;
  // The first entry is an invisible control lying over the field that ShowField draws, so choosing
  // that field arrives as kTestField.
  const std::array<ControlItem, kCancelButton> table = {{
      {15, 88, kFieldWidth, 14, nullptr, kControlInvisible},
      CheckArea(kLocks[0].x, kLockY),
      CheckArea(kLocks[1].x, kLockY),
      CheckArea(kLocks[2].x, kLockY),
      OkButton(130),
      CancelButton(130),
  }};
  ControlSet set;
  InitControls(table, kCancelButton, kOkButton, set);
  PageFrame(5, 10, 120, 48, "Powtórzenie");
  PageFrame(130, 10, 120, 48, "Opóźnianie");
  PageFrame(5, 72, 120, 45, "Test");
  PageFrame(130, 72, 132, 45, "Lock");
  DrawControls(set);
  ShowField(15, 88, kFieldWidth, "");
  for (size_t i = 0; i < kLocks.size(); ++i) {
    CheckBox(kLocks[i].x, kLockY, locks[i]);
    PageLabel(kLocks[i].x + 12, kLockY - 2, kLocks[i].label);
  }
  PageLabel(13, 19, "Szybkie");
  PageLabel(84, 19, "Wolne");
  PageLabel(139, 19, "Krótkie");
  PageLabel(209, 19, "Długie");
  // The scroll bars need int16_t variables to point at, so they work on copies that the event
  // handler carries over to InputPrefs.
  int16_t rate = static_cast<int16_t>(InputPrefs.repeat_rate);
  int16_t delay = static_cast<int16_t>(InputPrefs.repeat_delay);
  std::array<ScrollBar, 2> bars{};
  ScrollInit(13, 33, 102, false, 0, kMaxRepeatRate, &rate, bars[0]);
  ScrollInit(140, 33, 102, false, 0, kMaxRepeatDelay, &delay, bars[1]);
  for (ScrollBar& bar : bars) ScrollDraw(bar);

  const bool keep = RunPageLoop(set, kCancelButton, [&](uint8_t event, uint16_t& code, const EventPoint& point) {
    if (event == kEventControl) {
      if (code == kOkButton) return PageStep::kAccept;
      if (code == kTestField) {
        // A fresh string for each visit: what is typed is shown and then dropped, since the field
        // serves just to try out the repeat settings.
        std::string typed;
        EditLine(typed, 15, 88, kFieldWidth, "", 0);
        ShowField(15, 88, kFieldWidth, typed);
      } else if (code >= kFirstLockBox && code < kFirstLockBox + 3) {
        const size_t i = static_cast<size_t>(code - kFirstLockBox);
        locks[i] = !locks[i];
        // Takes effect at once; cancelling puts saved_locks back.
        SetLockState(kLocks[i].bit, locks[i]);
        CheckBox(kLocks[i].x, kLockY, locks[i]);
      }
    } else if (event == kEventPrimaryDown) {
      for (ScrollBar& bar : bars) {
        if (ScrollEvent(point, code, bar) != kScrollNone) {
          // Both values are stored whichever bar moved; the copy behind the other bar still holds
          // its current setting.
          InputPrefs.repeat_rate = static_cast<uint16_t>(rate);
          InputPrefs.repeat_delay = static_cast<uint16_t>(delay);
          ApplyTypematic();
          ScrollSync(bar);
        }
      }
    }
    return PageStep::kGoOn;
  });

  if (keep) {
    // The lock keys themselves may have been pressed while the page was open, so the state shown
    // by the boxes is set again here.
    SetLocks(locks);
    PrefsSave();
  } else {
    // InputPrefs goes back first because ApplyTypematic reads it. Nothing is saved on this path.
    InputPrefs.repeat_rate = saved_rate;
    InputPrefs.repeat_delay = saved_delay;
    ApplyTypematic();
    SetLocks(saved_locks);
  }
}
