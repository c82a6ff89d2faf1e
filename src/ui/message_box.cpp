// The message box: lines of markup text or a picture over a row of buttons, and the error box.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/pictures.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

// The pointer's offset from the corner of a box placed at the pointer.
constexpr int kAtPointerOffset = 17;
// Where the lines start in the client area.
constexpr int kLineX = 6;
constexpr int kLineY = 6;
// The least room left of, between and right of the buttons.
constexpr int kMinButtonGap = 6;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A line naming a file ("C:\TEMP", "..\X"): its backslashes are not markup.
bool HoldsPath(std::string_view line) { return Contains(line, ":\\") || Contains(line, ".\\"); }

// The text defaults and the status hint of a box, put back however the box ends.
class BoxState {
 public:
  BoxState() : style_(DefaultStyle), align_(DefaultAlign) {
    DefaultStyle = 0;
    DefaultAlign = kAlignCentre;
    hint_ = SetStatusHint(DialogText(StandardText::kEscHint));
  }
  ~BoxState() {
    SetStatusHint(hint_);
    DefaultStyle = style_;
    DefaultAlign = align_;
  }
  BoxState(const BoxState&) = delete;
  BoxState& operator=(const BoxState&) = delete;

 private:
  uint8_t style_;
  uint8_t align_;
  const char* hint_ = nullptr;
};

// The room the lines of a box need (its text width T).
int LinesWidth(const char* title, std::span<const char* const> lines) {
  int width = TextWidth(kStyleBold, title != nullptr ? title : "") + 2 * CurrentMetrics.border +
              CurrentMetrics.close_box - 7;
  for (const char* line : lines) {
    if (line == nullptr || *line == '\0') continue;
    const std::string_view text = line;
    // A path is drawn as it stands, so it is measured so too: read as markup, a directory
    // such as "\raport" or "\bin" would lose letters or the whole line would not count, and
    // the name would be cut off at the box's edge.
    if (HoldsPath(text)) width = std::max(width, TextWidth(0, text));
    // A right-aligned line follows the others' width instead of setting it.
    if (Contains(text, "\\r")) continue;
    const TextStyle style = Contains(text, "\\b") ? kStyleBold : 0;
    width = std::max(width, TextWidth(style, StripMarkup(text)));
    width = std::max(width, MarkupExtent(width + 15, text));
  }
  return width;
}

}  // namespace

uint8_t MessageBoxEx(uint16_t flags, const char* title, std::span<const char* const> lines,
                     int last_line, std::span<const char* const> buttons, int last_button,
                     const char* picture) {
  const BoxState state;

  const size_t line_count = std::clamp<size_t>(static_cast<size_t>(std::max(last_line + 1, 0)),
                                               0, lines.size());
  lines = lines.first(line_count);
  if (last_button < 0 || buttons.empty()) {
    // A box must be answerable with the mouse too: without buttons it gets "OK".
    buttons = OkButtons();
    last_button = 0;
  }
  const int button_count =
      std::min({last_button + 1, static_cast<int>(buttons.size()), kBoxMaxButtons});
  const int button_height = CurrentMetrics.button_height;

  // Size of the client area.
  int width = 0;
  int height = 0;
  int text_width = 0;
  if (picture != nullptr) {
    int picture_w = 0;
    int picture_h = 0;
    if (PictureSize(picture, picture_w, picture_h)) {
      width = picture_w;
      height = picture_h + button_height + 8;
    } else {
      ErrorBox(DialogText(StandardText::kFileOpenError), picture);
      // The picture area stays empty: the box is as wide as its title needs.
      width = LinesWidth(title, {}) + 15;
      height = button_height + 8;
    }
  } else {
    height = static_cast<int>(line_count) * kBoxLineHeight + button_height + 16;
    text_width = LinesWidth(title, lines);
    width = text_width + 15;
  }

  int button_width = kBoxMinButtonWidth;
  for (int i = 0; i < button_count; ++i) {
    button_width = std::max(button_width, TextWidth(0, buttons[i] != nullptr ? buttons[i] : "") + 10);
  }
  if (button_count > 1) button_width = std::max(button_width, (width - 12) / button_count - 20);
  // A box with short lines and long captions grows to hold its button row with gaps between
  // and beside the buttons; narrower, the buttons would overlap and stick out of the box.
  width = std::max(width, button_count * button_width + (button_count + 1) * kMinButtonGap);

  int16_t x = kCentred;
  int16_t y = kCentred;
  if (flags & kBoxAtPointer) {
    const ScreenPoint at = MouseGetPos();
    x = static_cast<int16_t>(at.x - kAtPointerOffset);
    y = static_cast<int16_t>(at.y - kAtPointerOffset);
  }
  if (!OpenWindow(x, y, static_cast<int16_t>(width), static_cast<int16_t>(height), title)) return 0;

  ControlItem table[kBoxMaxButtons];
  const int gap = (width - button_count * button_width) / (button_count + 1);
  const int button_y = height - button_height - 2 - (picture != nullptr ? 2 : 0);
  for (int i = 1; i <= button_count; ++i) {
    ControlItem& item = table[i - 1];
    item.x = static_cast<int16_t>((i - 1) * button_width + i * gap);
    item.y = static_cast<int16_t>(button_y);
    item.w = static_cast<int16_t>(button_width);
    item.h = 0;  // the standard button height
    item.data = buttons[i - 1];
    item.kind = kControlTextButton;
  }
  int focus = flags >> 8;
  if (focus == 0) focus = 1;
  ControlSet set;
  InitControls(table, button_count, focus, set);

  MouseHide();
  if (picture == nullptr) {
    Bevel(2, 2, width - 3, height - button_height - 6, kBevelSoftSunken);
    for (size_t i = 0; i < line_count; ++i) {
      const char* line = lines[i];
      if (line == nullptr || *line == '\0') continue;
      const int line_y = kBoxLineHeight * static_cast<int>(i) + kLineY;
      if (HoldsPath(line)) {
        DrawText(0, kLineX, line_y, line);
      } else {
        DrawMarkupText(kLineX, line_y, text_width, line);
      }
    }
  } else if (!ShowImageFile(0, 0, picture)) {
    ErrorBeep();
  }
  MouseShow();
  DrawControls(set);

  // Animations and a running colony stand still while the box waits.
  const HookRoutine tick_hook = TickHook;
  const HookRoutine idle_hook = IdleHook;
  TickHook = nullptr;
  IdleHook = nullptr;

  uint8_t result = 0;
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl && code >= 1 && code <= button_count) {
      result = static_cast<uint8_t>(code);
      break;
    }
  } while (!EndControlEvent(event, code, point, set));

  CloseWindow();
  TickHook = tick_hook;
  IdleHook = idle_hook;
  return result;
}

uint8_t MessageBox(uint16_t flags, const char* title, std::span<const char* const> lines,
                   int last_line) {
  return MessageBoxEx(flags, title, lines, last_line, OkButtons(), 0, nullptr);
}

void ErrorBox(const char* message, const char* file_name) {
  const std::string name = LowerText(file_name != nullptr ? file_name : "");
  const char* const lines[] = {message, name.c_str()};
  MessageBox(0, DialogText(StandardText::kErrorTitle), lines, 1);
}
