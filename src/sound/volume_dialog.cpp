// The window "Regulacja dźwięku": master, bass and treble levels of both channels, set in the
// card's mixer as the sliders move.

#include <array>
#include <string>

#include "codepage/cp852.h"
#include "sound/sb_hardware.h"
#include "sound/sound_settings.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

// Kept between openings of the window; a cancelled opening puts the earlier value back.
bool LockChannels = true;

using codepage::Utf8ToCp852;

namespace {

constexpr int kSliders = 6;
constexpr int kTopLevel = 31;  // slider value 0 is the loudest
constexpr int kCheckControl = 1;
constexpr int kAdvancedControl = 2;
constexpr int kSetControl = 3;
constexpr int kCancelControl = 4;
constexpr int kCheckX = 14;
constexpr int kCheckY = 155;

// Master left, master right, bass left, bass right, treble left, treble right.
constexpr std::array<int16_t, kSliders> kSliderX = {20, 40, 100, 120, 150, 170};

using Getter = int (*)();
using Setter = void (*)(int);
// Both tables follow the order of kSliderX: even indexes are left channels, odd ones right, and
// each pair is adjacent. ApplyAll and the pairing in VolumeDialog rely on this.
constexpr std::array<Getter, kSliders> kGetters = {&GetMasterLeft, &GetMasterRight, &GetBassLeft,
                                                   &GetBassRight,  &GetTrebleLeft,  &GetTrebleRight};
constexpr std::array<Setter, kSliders> kSetters = {&SetMasterLeft, &SetMasterRight, &SetBassLeft,
                                                   &SetBassRight,  &SetTrebleLeft,  &SetTrebleRight};

// Each scroll bar is given the address of its element in value, so the object must not move while
// the window is open.
struct VolumeWindow {
  std::array<int16_t, kSliders> value{};
  std::array<ScrollBar, kSliders> bars{};
  ControlSet controls;
};

void ApplyAll(const VolumeWindow& w) {
  if (LockChannels) {
    // With the lock on, only the left values (0, 2 and 4) are read, so a moved right slider must
    // be copied to its partner before this call. Sliders run opposite to levels: position 0 sends
    // 31, position 31 sends 0.
    SetMasterVolume(kTopLevel - w.value[0]);
    SetBass(kTopLevel - w.value[2]);
    SetTreble(kTopLevel - w.value[4]);
    return;
  }
  for (size_t i = 0; i < kSliders; ++i) kSetters[i](kTopLevel - w.value[i]);
}

void DrawWindow(VolumeWindow& w) {
  static const std::string volume = Utf8ToCp852("Głośność");
  static const std::string tone = Utf8ToCp852("Barwa");
  static const std::string lock = Utf8ToCp852("Zablokuj kanał lewy z prawym");
  MouseHide();
  GroupBox(10, 10, 60, 130, volume);
  GroupBox(90, 10, 110, 130, tone);
  DrawText(0, 105, 20, "niska     wysoka");
  DrawText(0, 28, 153, lock);
  MouseShow();
  CheckBox(kCheckX, kCheckY, LockChannels);
  for (ScrollBar& bar : w.bars) ScrollDraw(bar);
  DrawControls(w.controls);
}

}  // namespace

void VolumeDialog() {
  const ScreenPoint mouse = MouseGetPos();
  static const std::string title = Utf8ToCp852("Regulacja dźwięku");
  if (!OpenWindow(static_cast<int16_t>(mouse.x - 17), static_cast<int16_t>(mouse.y - 17), 210, 210, title.c_str())) {
    return;
  }
  const char* kept_hint = SetStatusHint(DialogText(StandardText::kEscHint));
  VolumeWindow w;
  const std::array<ControlItem, 4> table = {{
      {kCheckX, kCheckY, 9, 9, nullptr, kControlInvisible},
      {5, 180, 105, 0, "Zaawansowane...", kControlTextButton},
      {118, 180, 40, 0, DialogText(StandardText::kSet), kControlTextButton},
      {163, 180, 40, 0, DialogText(StandardText::kCancel), kControlTextButton},
  }};
  InitControls(table, 4, kSetControl, w.controls);
  const bool kept_lock = LockChannels;
  // The sliders start from the levels the mixer reports, turned round: level 24 puts the slider at
  // 7.
  for (size_t i = 0; i < kSliders; ++i) w.value[i] = static_cast<int16_t>(kTopLevel - kGetters[i]());
  // Taken before any slider can move, as the state that Cancel returns to.
  const std::array<int16_t, kSliders> kept_values = w.value;
  for (size_t i = 0; i < kSliders; ++i) ScrollInit(kSliderX[i], 35, 90, true, 0, kTopLevel, &w.value[i], w.bars[i]);
  DrawWindow(w);

  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  bool cancelled = true;
  do {
    event = GetControlEvent(code, point, w.controls);
    if (event == kEventPrimaryDown) {
      for (size_t i = 0; i < kSliders; ++i) {
        // A bar that the press did not touch is passed over; the first one that reacts ends the
        // search below.
        if (ScrollEvent(point, code, w.bars[i]) == kScrollNone) continue;
        if (LockChannels) {
          // Flipping the lowest bit finds the other channel of the pair: 2 gives 3 and 3 gives 2.
          const size_t partner = i ^ 1;
          // Must come before ApplyAll, which would otherwise send the old left value when the
          // right slider was moved.
          w.value[partner] = w.value[i];
          ScrollSync(w.bars[partner]);
        }
        ApplyAll(w);
        break;
      }
    }
    if (event != kEventControl) continue;
    if (code == kCheckControl) {
      // Only the flag changes here; no level is sent until a slider moves.
      LockChannels = !LockChannels;
      CheckBox(kCheckX, kCheckY, LockChannels);
    } else if (code == kAdvancedControl) {
      // The card window saves or restores its own settings before it returns, so cancelling this
      // window does not undo a card accepted there.
      SoundSettingsDialog(false);
    } else if (code == kSetControl) {
      cancelled = false;
      break;
    } else if (code == kCancelControl) {
      break;
    }
  } while (!EndControlEvent(event, code, point, w.controls));
  // The flag starts as true and only the set button clears it, so closing the window in another
  // way also restores the old state.
  if (cancelled) {
    LockChannels = kept_lock;
    // Each level back on its own, whatever the lock says.
    for (size_t i = 0; i < kSliders; ++i) kSetters[i](kTopLevel - kept_values[i]);
  }
  CloseWindow();
  SetStatusHint(kept_hint);
}
