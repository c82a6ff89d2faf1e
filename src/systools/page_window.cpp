/*
 * Supplies the options pages with their window, controls and drawing helpers. PageWindow pairs
 * opening with closing and swaps the status hint for that time, while KeepFillAndColour saves and
 * restores the BGI drawing state. Labels and frame captions arrive as UTF-8 and pass through
 * Cp852Text, whereas button captions go in as they are. The helpers that draw hide the mouse
 * pointer meanwhile.
 */
#include "systools/page_window.h"

#include "codepage/cp852.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {
constexpr int kPageOffset = 17;
constexpr int kCheckSide = 9;
}  // namespace

KeepFillAndColour::KeepFillAndColour() : colour_(vpc::GetColor()) {
  vpc::GetFillSettings(fill_);
  vpc::GetFillPattern(pattern_);
}

// SetFillStyle takes a pattern number without the bytes of a user pattern, so that case is
// restored through SetFillPattern.
KeepFillAndColour::~KeepFillAndColour() {
  if (fill_.pattern == vpc::kUserFill) {
    vpc::SetFillPattern(pattern_, fill_.color);
  } else {
    vpc::SetFillStyle(fill_.pattern, fill_.color);
  }
  vpc::SetColor(colour_);
}

std::string Cp852Text(std::string_view utf8) { return codepage::Utf8ToCp852(utf8); }

PageWindow::PageWindow(int w, int h, std::string_view title_utf8) {
  const ScreenPoint at = MouseGetPos();
  const std::string title = Cp852Text(title_utf8);
  open_ = OpenWindow(static_cast<int16_t>(at.x - kPageOffset), static_cast<int16_t>(at.y - kPageOffset),
                     static_cast<int16_t>(w), static_cast<int16_t>(h), title.c_str());
  // A window that failed to open leaves the hint alone, and Close then has nothing to put back.
  if (open_) previous_hint_ = SetStatusHint(DialogText(StandardText::kEscHint));
}

PageWindow::~PageWindow() { Close(); }

void PageWindow::Close() {
  if (!open_) return;
  // Cleared first, so a later call, such as the destructor's after an explicit Close, returns at
  // once.
  open_ = false;
  CloseWindow();
  SetStatusHint(previous_hint_);
}

ControlItem PageButton(int x, int y, const char* caption_cp852) {
  return {static_cast<int16_t>(x), static_cast<int16_t>(y), kPageButtonWidth, 0, caption_cp852, kControlTextButton};
}

ControlItem OkButton(int y) { return PageButton(10, y, DialogText(StandardText::kOk)); }
ControlItem CancelButton(int y) { return PageButton(70, y, DialogText(StandardText::kCancel)); }

void PageLabel(int x, int y, std::string_view utf8, uint8_t style) {
  MouseHide();
  DrawText(style, x, y, Cp852Text(utf8));
  MouseShow();
}

void PageFrame(int x, int y, int w, int h, std::string_view caption_utf8) {
  MouseHide();
  GroupBox(x, y, w, h, Cp852Text(caption_utf8));
  MouseShow();
}

ControlItem CheckArea(int x, int y) {
  return {static_cast<int16_t>(x), static_cast<int16_t>(y), kCheckSide, kCheckSide, nullptr, kControlInvisible};
}

void PageFill(int x1, int y1, int x2, int y2, int colour) {
  const KeepFillAndColour keep;
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, colour);
  vpc::Bar(x1, y1, x2, y2);
  MouseShow();
}
