#pragma once
// What the options pages share: the page window opened 17 pixels up-left of the pointer with
// the "~Esc Wyjście" hint, the standard buttons, labels and texts in code page 852.

#include <string>
#include <string_view>

#include "platform/video/bgi.h"
#include "ui/controls.h"

// Keeps the fill settings (with a user pattern) and the drawing colour, and puts them back when
// it goes out of scope, so drawing helpers leave the caller's "current fill" as it was.
class KeepFillAndColour {
 public:
  KeepFillAndColour();
  ~KeepFillAndColour();
  KeepFillAndColour(const KeepFillAndColour&) = delete;
  KeepFillAndColour& operator=(const KeepFillAndColour&) = delete;

 private:
  vpc::FillSettingsType fill_{};
  vpc::FillPatternType pattern_{};
  int colour_ = 0;
};

// UTF-8 source text in code page 852.
std::string Cp852Text(std::string_view utf8);

// An open page window; the hint it replaced comes back when it closes.
class PageWindow {
 public:
  // Opens a w x h window titled `title_utf8` 17 pixels left of and above the pointer.
  PageWindow(int w, int h, std::string_view title_utf8);
  ~PageWindow();
  PageWindow(const PageWindow&) = delete;
  PageWindow& operator=(const PageWindow&) = delete;

  bool is_open() const { return open_; }
  // Closes the window now (the destructor then does nothing).
  void Close();

 private:
  bool open_ = false;
  const char* previous_hint_ = nullptr;
};

// The "OK", "Anuluj" and "Ustaw" buttons: 50 wide, default height, style 3.
ControlItem PageButton(int x, int y, const char* caption_cp852);
inline constexpr int kPageButtonWidth = 50;
// "OK" at (10, y) and "Anuluj" at (70, y), as every page has them.
ControlItem OkButton(int y);
ControlItem CancelButton(int y);

enum class PageStep { kGoOn, kAccept, kCancel };

// A page's event loop: every event goes to `handle` (PageStep(uint8_t event, uint16_t& code,
// const EventPoint& point)), which may end it; the cancel button, Esc and the close box end it
// too. True when `handle` accepted the page.
template <class Handler>
bool RunPageLoop(ControlSet& set, int cancel_button, Handler&& handle) {
  uint16_t code = 0;
  EventPoint point;
  for (;;) {
    const uint8_t event = GetControlEvent(code, point, set);
    if (event == kEventControl && code == cancel_button) return false;
    const PageStep step = handle(event, code, point);
    if (step != PageStep::kGoOn) return step == PageStep::kAccept;
    if (EndControlEvent(event, code, point, set)) return false;
  }
}

// A label in TextStyle 0 (or `style`) at viewport position (x, y), UTF-8.
void PageLabel(int x, int y, std::string_view utf8, uint8_t style = 0);
// A group frame with its caption, UTF-8.
void PageFrame(int x, int y, int w, int h, std::string_view caption_utf8);
// A check box's hit area (9 x 9) as an invisible control.
ControlItem CheckArea(int x, int y);
// Fills (x1, y1)-(x2, y2) solid in `colour`, the pointer hidden.
void PageFill(int x1, int y1, int x2, int y2, int colour);
