// The control-level event wait on top of GetEvent, and the end test of a control loop with its
// hover feedback for flat buttons.

#include "ui/controls.h"

#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/timing.h"
#include "ui/windows.h"

uint8_t LastHoveredControl = 0;

namespace {

constexpr uint16_t kTab = 9;
// How long Enter shows the focused control pressed.
constexpr uint16_t kEnterPressMs = 150;

bool HasFocusTarget(const ControlSet& set) {
  return set.focus >= 1 && set.focus <= set.count &&
         set.item(set.focus).kind != kControlEmpty;
}

// A primary press off the controls: the window's close box, a drag of its title bar and the
// exit button are dealt with here. True when the press is used up (wait for the next event).
enum class FramePress { kNone, kClose, kUsed };

FramePress HandleFramePress() {
  if (TopWindow != nullptr) {
    if (CloseBoxClicked(*TopWindow)) return FramePress::kClose;
    if (DragWindow(*TopWindow)) return FramePress::kUsed;
  }
  if (ExitButtonClicked()) {
    if (QuitHandler != nullptr) QuitHandler();
    return FramePress::kUsed;
  }
  return FramePress::kNone;
}

}  // namespace

uint8_t GetControlEvent(uint16_t& code, EventPoint& point, ControlSet& set) {
  // The owner redraws an invisible item it was told about, which wipes the focus rectangle.
  if (set.chosen_was_focused != 0 && HasFocusTarget(set) &&
      set.item(set.focus).kind == kControlInvisible && set.focus_redraw != 0) {
    DrawFocusRect(set.focus, set);
  }
  set.chosen_was_focused = 0;

  for (;;) {
    const uint8_t event = GetEvent(code, point);
    switch (event) {
      case kEventIdle:
      case kEventMouseMoved:
        return event;
      case kEventClose:
        code = kCloseByEsc;
        return event;
      case kEventSecondaryDown:
        code = 0;
        return event;
      case kEventPrimaryDown: {
        const int n = PressControl(point, set);
        if (n != 0) {
          code = static_cast<uint16_t>(n);
          if (n == set.focus) set.chosen_was_focused = 1;
          return kEventControl;
        }
        const FramePress frame = HandleFramePress();
        if (frame == FramePress::kClose) {
          code = kCloseByBox;
          return kEventClose;
        }
        if (frame == FramePress::kUsed) continue;
        code = 0;
        return event;
      }
      case kEventCharacter:
        if (code == kTab) {
          FocusNext(true, set);
          continue;
        }
        // With nothing focusable, Enter stays a plain key.
        if (code == kKeyEnter && HasFocusTarget(set)) {
          DrawControl(set.focus, true, true, set);
          Delay(kEnterPressMs);
          DrawControl(set.focus, false, true, set);
          code = set.focus;
          set.chosen_was_focused = 1;
          return kEventControl;
        }
        return event;
      case kEventExtendedKey:
        switch (code) {
          case kScanShiftTab:
          case kScanUp:
          case kScanLeft:
            FocusNext(false, set);
            continue;
          case kScanRight:
          case kScanDown:
            FocusNext(true, set);
            continue;
          default:
            return event;
        }
      default:
        return event;
    }
  }
}

bool EndControlEvent(uint8_t event, uint16_t& code, const EventPoint& point,
                     const ControlSet& set) {
  if (event == kEventMouseMoved) {
    const int n = ControlAt(point, set);
    const int last = LastHoveredControl;
    // The hover index is shared by every set: it may name an item this set does not have.
    auto flat = [&set](int i) {
      return i >= 1 && i <= set.count && set.item(i).kind == kControlFlatButton;
    };
    MouseHide();
    if (last != 0 && last != n && flat(last)) {
      const ControlItem& item = set.item(last);
      vpc::SetColor(kColourFace);
      vpc::Rectangle(item.x, item.y, item.x + item.w - 1, item.y + item.h - 1);
    }
    if (n != 0 && n != last && flat(n)) {
      const ControlItem& item = set.item(n);
      Bevel(item.x, item.y, item.x + item.w - 1, item.y + item.h - 1, kBevelSoftRaised);
    }
    MouseShow();
    LastHoveredControl = static_cast<uint8_t>(n);
  }
  return IsCloseEvent(event, code, point);
}
