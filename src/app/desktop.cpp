// The desktop launcher: its window, the icons and their animation, and the event loop that runs
// the tools.

#include "app/desktop.h"

#include "app/desktop_layout.h"
#include "app/desktop_tools.h"
#include "app/quit_dialog.h"
#include "sound/sound_settings.h"
#include "ui/bevels.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/timing.h"
#include "ui/windows.h"

std::array<AnimIcon, kDesktopAnimCount> DesktopIcons{};
ControlSet DesktopControls{};
HookRoutine DesktopAnimationHook = nullptr;
uint8_t DesktopHintShown = kNoDesktopHint;

namespace {

// A key typed or a press beside the icons: a short click of the speaker.
constexpr uint16_t kRefuseHz = 3500;
constexpr uint16_t kRefuseMs = 10;

// The saved card is checked (or the settings window opened) before anything else; at the end
// the sound stops, the card is reset and the speaker is quiet.
void DesktopSoundStartup() { SoundStartup(); }
void DesktopSoundShutdown() {
  SoundShutdown();
  SpeakerOff();
}

// Runs `action` with the tick hook off, putting back what was there.
template <class Action>
void WithoutTickHook(Action action) {
  const HookRoutine kept = TickHook;
  TickHook = nullptr;
  action();
  TickHook = kept;
}

// The animations are centred on (x + 18, y + 18) of their icons, the middle of a 36 x 36 one.
constexpr int kIconCentreOffset = 18;

void LoadAnimations() {
  for (int n = 1; n <= kDesktopIconCount; ++n) {
    const DesktopIconSpec& spec = DesktopIconOf(n);
    IconInit(spec.x + kIconCentreOffset, spec.y + kIconCentreOffset, spec.ticks_per_frame, true,
             DesktopIcons[n - 1]);
  }
  IconInit(kLogoCentreX, kLogoCentreY, kLogoTicksPerFrame, true, DesktopIcons[kDesktopLogo - 1]);

  // Loading stops at the first file that fails: the desktop then runs without animation.
  bool all_loaded = true;
  for (int n = 1; n <= kDesktopAnimCount && all_loaded; ++n) {
    const char* name = n == kDesktopLogo ? kLogoAnimation : DesktopIconOf(n).animation;
    all_loaded = IconLoad(ExePath(name), DesktopIcons[n - 1]);
  }
  if (all_loaded) {
    DesktopAnimationHook = &AnimateDesktopIcons;
    QuitHandler = &DesktopQuit;
  } else {
    DesktopAnimationHook = nullptr;
  }
  TickHook = DesktopAnimationHook;
}

}  // namespace

void DesktopOpen() {
  DesktopSoundStartup();
  SetStatusHint(DesktopStatusHint());
  // Without its window the desktop still runs its loop (on the whole screen).
  OpenWindow(kDesktopX, kDesktopY, kDesktopWidth, kDesktopHeight, DesktopTitle());
  DesktopHintShown = kNoDesktopHint;
  ShowDesktopHint(0);

  const std::span<const ControlItem> icons = DesktopIconControls();
  InitControls(icons, static_cast<int>(icons.size()), kDesktopInitialFocus, DesktopControls);
  DrawControls(DesktopControls);

  MouseHide();
  for (const DesktopGroupSpec& group : DesktopGroups()) {
    GroupBox(group.x, group.y, group.w, group.h, group.caption);
  }
  MouseShow();

  LoadAnimations();
}

uint8_t DesktopStep() {
  uint16_t code = 0;
  EventPoint point;
  const uint8_t event = GetControlEvent(code, point, DesktopControls);
  switch (event) {
    case kEventControl:
      TickHook = nullptr;
      RunDesktopTool(code);
      TickHook = DesktopAnimationHook;
      break;
    case kEventClose:
      DesktopQuit();
      break;
    case kEventMouseMoved:
      WithoutTickHook([&point] { ShowDesktopHint(ControlAt(point, DesktopControls)); });
      break;
    case kEventCharacter:
    case kEventPrimaryDown:
      Beep(kRefuseHz, kRefuseMs);
      break;
    case kEventSecondaryDown:
      WithoutTickHook([] { DesktopContextMenu(); });
      break;
    default:
      break;
  }
  // Only for the hover look on the icons: the desktop never closes.
  EndControlEvent(event, code, point, DesktopControls);
  return event;
}

void RunDesktop() {
  DesktopOpen();
  for (;;) DesktopStep();
}

void AnimateDesktopIcons() {
  MouseHide();
  for (AnimIcon& icon : DesktopIcons) IconAnimate(icon);
  MouseShow();
}

void DesktopQuit() {
  const HookRoutine kept = TickHook;
  TickHook = nullptr;
  QuitDialog();
  if (kept != nullptr) TickHook = DesktopAnimationHook;
}

void DesktopExitRoutine() {
  DesktopSoundShutdown();
  for (AnimIcon& icon : DesktopIcons) IconFree(icon);
}
