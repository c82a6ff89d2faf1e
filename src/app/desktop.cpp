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

// The icon the pointer rests on as the desktop's own loop saw it last (0: none). The toolkit's
// LastHoveredControl is shared by every control set, so a tool's or a dialog's loop changes it.
int g_hovered_icon = 0;

bool IsIcon(int n) { return n >= 1 && n <= kDesktopIconCount && n <= DesktopControls.count; }

// The hover bevel of icon n, as EndControlEvent draws it (nothing for 0 or a non-icon).
void DrawHoverLook(int n) {
  if (!IsIcon(n)) return;
  const ControlItem& item = DesktopControls.item(n);
  Bevel(item.x, item.y, item.x + item.w - 1, item.y + item.h - 1, kBevelSoftRaised);
}

// Icon n drawn again as it stands: its frame on screen, then its focus and hover looks.
void RedrawIconLook(int n) {
  if (!IsIcon(n)) return;
  const AnimIcon& icon = DesktopIcons[static_cast<size_t>(n - 1)];
  if (!icon.loaded || icon.frame_count == 0) return;
  // Frame 0 with a full tick count: nothing drawn yet. Frame 0 otherwise: a cycle has ended
  // and the last frame is showing.
  if (icon.current_frame == 0 && icon.tick_counter >= icon.ticks_per_frame) return;
  const int shown = icon.current_frame != 0 ? icon.current_frame : icon.frame_count;
  MouseHide();
  IconDrawFrame(shown, icon);
  if (n == DesktopControls.focus) DrawFocusRect(n, DesktopControls);
  if (n == g_hovered_icon) DrawHoverLook(n);
  MouseShow();
}

}  // namespace

void DesktopOpen() {
  DesktopSoundStartup();
  SetStatusHint(DesktopStatusHint());
  // Without its window the desktop still runs its loop (on the whole screen).
  OpenWindow(kDesktopX, kDesktopY, kDesktopWidth, kDesktopHeight, DesktopTitle());
  DesktopHintShown = kNoDesktopHint;
  ShowDesktopHint(0);
  g_hovered_icon = 0;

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
  const int hovered = g_hovered_icon;
  EndControlEvent(event, code, point, DesktopControls);
  if (event == kEventMouseMoved) {
    g_hovered_icon = IsIcon(LastHoveredControl) ? LastHoveredControl : 0;
  } else if (event == kEventControl || event == kEventClose || event == kEventSecondaryDown) {
    // A tool or a dialog ran: the pointer is somewhere else now, and the next move tells where.
    g_hovered_icon = 0;
  }
  // The icon the pointer left gets its frame back in place of a face-coloured outline.
  if (g_hovered_icon != hovered) RedrawIconLook(hovered);
  return event;
}

void RunDesktop() {
  DesktopOpen();
  for (;;) DesktopStep();
}

void AnimateDesktopIcons() {
  MouseHide();
  // The frames cover their whole icons, the focus rectangle and the hover bevel included. The
  // XOR focus rectangle is taken off before the frames and put on again after (drawn on a new
  // frame it would otherwise be removed later by a second XOR that draws it instead), and the
  // hover bevel is drawn again over the hovered icon.
  DrawFocusRect(DesktopControls.focus, DesktopControls);
  for (AnimIcon& icon : DesktopIcons) IconAnimate(icon);
  DrawFocusRect(DesktopControls.focus, DesktopControls);
  DrawHoverLook(g_hovered_icon);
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
