#pragma once
// The control loop of the plotter's dialogs and result windows.

#include <cstdint>

#include "ui/controls.h"
#include "ui/events.h"

// Runs the loop of `set` until a close request; `act` handles each chosen control and returns
// false when that control closes the window.
template <typename Act>
void RunDialog(ControlSet& set, Act act) {
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl && !act(static_cast<int>(code))) {
      event = kEventClose;
      code = kCloseByEsc;
    }
  } while (!EndControlEvent(event, code, point, set));
}
