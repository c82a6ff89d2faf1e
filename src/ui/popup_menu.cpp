// The vertical pop-up menu: a column of 20-pixel rows with one optional separator, bullets,
// folders, line-style and colour samples and submenu marks; chosen with the mouse or the keys.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "pictures/builtin_pictures.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

constexpr int kHighlightColour = 9;
constexpr int kTextX = 15;
constexpr int kBulletIndent = 6;
constexpr int kSampleWidthPixels = 70;  // what a line-style or colour sample item measures
// The text starts at kTextX, or 6 pixels further right with an indent, so of these 35 pixels 20 or
// 14 remain at the right, where the submenu triangle is drawn.
constexpr int kMenuWidthExtra = 35;
constexpr uint16_t kUserLinePattern = 0x5555;

struct Menu {
  std::span<const char* const> items;  // all rows, the separator included
  // PopupMenu stores each row whose text begins with '-', so the last such row counts.
  int separator = 0;                   // its row (1..), 0 when none
  int visible = 0;                     // items that can be chosen
  int width = 0;
  int indent = 0;                      // 6 when some item carries a bullet or folder

  // Row (1..) of visible item v (1..) and the reverse (0 for the separator's row).
  int RowOf(int v) const { return separator != 0 && v >= separator ? v + 1 : v; }
  // Item numbers skip the separator while rows include it. With the separator in row 3, row 2 is
  // item 2, row 3 gives 0 and row 4 is item 3; RowOf(3) leads back to row 4.
  int ItemOfRow(int row) const {
    if (separator != 0 && row == separator) return 0;
    return separator != 0 && row > separator ? row - 1 : row;
  }
};

// The row counts from 1 and must lie within items. A null entry reads as empty text, so callers
// can look at the mark without a null test.
std::string_view ItemText(const Menu& menu, int row) {
  const char* text = menu.items[row - 1];
  return text != nullptr ? text : "";
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

void PutPicture(int x, int y, std::span<const uint8_t> picture) {
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
}

int LineStyleOf(char name) {
  switch (name) {
    case 'K': return vpc::kDottedLn;
    case 'O': return vpc::kCenterLn;
    case 'P': return vpc::kDashedLn;
    case 'M': return vpc::kUserBitLn;
    default: return vpc::kSolidLn;  // 'C'
  }
}

// "#<G or not><style>": a 40-pixel line in a white sample box.
void DrawLineSample(int y, std::string_view text) {
  vpc::SetFillStyle(vpc::kSolidFill, kColourHighlight);
  vpc::Bar(14, y + 3, 55, y + 16);
  vpc::LineSettingsType line;
  // The line settings are saved here and put back at the end, so the sample's style does not carry
  // over into lines drawn later.
  vpc::GetLineSettings(line);
  const int thickness = text.size() > 1 && text[1] == 'G' ? vpc::kThickWidth : vpc::kNormWidth;
  // Missing letters fall back to a thin solid line: "#" alone gives that, while "#GK" gives a
  // thick dotted one. The pattern only matters for the user-defined style 'M'.
  vpc::SetLineStyle(LineStyleOf(text.size() > 2 ? text[2] : 'C'), kUserLinePattern, thickness);
  vpc::SetColor(kColourBlack);
  vpc::Line(16, y + 10, 53, y + 10);
  vpc::SetLineStyle(line.line_style, line.pattern, line.thickness);
}

// "@<n>": a box in colour n.
void DrawColourSample(int y, std::string_view text) {
  int colour = 0;
  for (size_t i = 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capping at 255 on each digit keeps a long number from overflowing. Only the low four bits
    // select the colour: "@12" gives 12, "@20" gives 4, and "@" without digits gives 0.
    colour = std::min(colour * 10 + (text[i] - '0'), 255);
  }
  vpc::SetFillStyle(vpc::kSolidFill, colour & 0x0F);
  vpc::Bar(14, y + 3, 55, y + 16);
}

// The item text, its submenu mark ">" drawn as a small triangle at the right end.
void DrawItemText(const Menu& menu, int y, std::string_view text, bool highlighted,
                  bool submenu_mark) {
  if (submenu_mark && !text.empty() && text.back() == '>') {
    text.remove_suffix(1);
    vpc::SetColor(highlighted ? kColourHighlight : kColourBlack);
    // Five vertical lines, each two pixels shorter than the one before, form the triangle: the
    // first runs from y + 5 to y + 13, the last is the single pixel at y + 9, so the tip points
    // right.
    for (int i = 0; i <= 4; ++i) {
      vpc::Line(menu.width - 16 + i, y + 5 + i, menu.width - 16 + i, y + 13 - i);
    }
  }
  DrawMarkupText(menu.indent + kTextX, y + 3, menu.width, text);
}

// Repaints the whole row, background first, so the same call both sets and removes the highlight.
// It does not hide the mouse pointer itself; callers do that around it.
void DrawRow(const Menu& menu, int row, bool highlighted) {
  const int y = kMenuRowHeight * (row - 1);
  vpc::SetFillStyle(vpc::kSolidFill, highlighted ? kHighlightColour : kColourFace);
  vpc::Bar(0, y, menu.width - 1, y + kMenuRowHeight - 1);
  if (row == menu.separator) {
    vpc::SetColor(kColourBlack);
    // The black and light lines meet in the middle of the row: row 3 covers y 40 to 59, and its
    // lines lie at 49 and 50.
    vpc::Line(0, kMenuRowHeight * row - 11, menu.width - 1, kMenuRowHeight * row - 11);
    vpc::SetColor(kColourHighlight);
    vpc::Line(0, kMenuRowHeight * row - 10, menu.width - 1, kMenuRowHeight * row - 10);
    vpc::SetColor(kColourBlack);
    return;
  }
  if (highlighted) Bevel(0, y, menu.width - 1, y + kMenuRowHeight - 1, kBevelSoftRaised);

  // These text defaults are globals shared with other drawing code, so they are saved before the
  // row changes them and restored after the switch. The separator returns earlier, before they are
  // touched.
  const uint8_t style = DefaultStyle;
  const uint8_t colour = DefaultColour;
  const uint8_t shadow = ShadowColour;
  DefaultStyle = 0;
  DefaultColour = highlighted ? kColourHighlight : kColourBlack;
  ShadowColour = kColourLightFace;
  const std::string_view text = ItemText(menu, row);
  const char mark = text.empty() ? '\0' : text[0];
  switch (mark) {
    case '#':
      DrawLineSample(y, text);
      break;
    case '@':
      DrawColourSample(y, text);
      break;
    case '*':
    case '&':
    case '^': {
      const std::span<const uint8_t> ball = highlighted ? HighlightBallPicture
                                            : mark == '*' ? RedBallPicture
                                            : mark == '&' ? GreenBallPicture
                                                          : BlueBallPicture;
      PutPicture(5, y + 6, ball);
      // The mark character is cut off before drawing. Bullet items pass false for the submenu
      // mark, so a trailing '>' stays part of their text.
      DrawItemText(menu, y, text.substr(1), highlighted, false);
      break;
    }
    case '$':
      PutPicture(3, y + 4, highlighted ? FolderHighlightPicture : FolderPicture);
      DrawItemText(menu, y, text.substr(1), highlighted, true);
      break;
    default:
      DrawItemText(menu, y, text, highlighted, true);
      break;
  }
  DefaultStyle = style;
  DefaultColour = colour;
  ShadowColour = shadow;
  vpc::SetColor(kColourBlack);
}

// Takes item numbers, not rows, and updates current only after both rows are redrawn. When the
// item does not change, as with the arrow keys in a menu of one item, nothing is repainted.
void Highlight(const Menu& menu, int& current, int next) {
  if (next == current) return;
  MouseHide();
  DrawRow(menu, menu.RowOf(current), false);
  DrawRow(menu, menu.RowOf(next), true);
  MouseShow();
  current = next;
}

void WaitPrimaryUp() {
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
}

}  // namespace

uint8_t PopupMenu(uint8_t mode, int16_t x, int16_t y, const char* title,
                  std::span<const char* const> items, int count) {
  count = std::clamp(count, 0, static_cast<int>(items.size()));
  if (count > kMenuMaxItems) {
    count = kMenuMaxItems;
    ErrorBeep();
  }
  Menu menu;
  menu.items = items.first(static_cast<size_t>(count));

  const bool titled = (mode & kMenuTitled) != 0;
  if ((mode & kMenuAtPoint) == 0) {
    const ScreenPoint at = MouseGetPos();
    x = at.x;
    y = at.y;
  }

  int width = titled ? TextWidth(kStyleBold, title != nullptr ? title : "") +
                           2 * CurrentMetrics.border + CurrentMetrics.close_box + 7
                     : 0;
  for (int row = 1; row <= count; ++row) {
    const std::string_view text = ItemText(menu, row);
    const char mark = text.empty() ? '\0' : text[0];
    if (mark == '#' || mark == '@') {
      width = std::max(width, kSampleWidthPixels);
    } else {
      width = std::max(width, TextWidth(Contains(text, "\\b") ? kStyleBold : 0, text));
    }
    if (mark == '-') menu.separator = row;
    if (mark == '$' || mark == '&' || mark == '*' || mark == '^') menu.indent = kBulletIndent;
  }
  // A line wider than the screen (a menu file can hold one) is cut at its edge: the menu and
  // its frame always fit the screen, so the background they save and restore is all on it.
  // (A window takes its frame and shadow beside the client area, the untitled frame 5 pixels.)
  const int widest = titled ? MaxX - 2 * CurrentMetrics.border - 8 : MaxX - 5;
  menu.width = std::min(width + kMenuWidthExtra, widest);
  menu.visible = count - (menu.separator != 0 ? 1 : 0);
  // Nothing to choose: no menu is shown.
  if (menu.visible <= 0) return 0;

  const int16_t height = static_cast<int16_t>(count * kMenuRowHeight);
  const bool opened = titled ? OpenWindow(x, y, static_cast<int16_t>(menu.width), height, title, true)
                             : OpenPopupFrame(x, y, static_cast<int16_t>(menu.width), height, true);
  if (!opened) return 0;

  MouseHide();
  for (int row = 1; row <= count; ++row) DrawRow(menu, row, row == menu.RowOf(1));
  MouseShow();

  int current = 1;
  uint8_t result = 0;
  bool chosen = false;
  for (;;) {
    uint16_t code = 0;
    EventPoint point;
    const uint8_t event = GetEvent(code, point);
    bool handled = false;
    if (event == kEventPrimaryDown) {
      if (PointIn(0, 0, menu.width, height, point.x, point.y)) {
        handled = true;
        const int item = menu.ItemOfRow(point.y / kMenuRowHeight + 1);
        if (item != 0) Highlight(menu, current, item);
        WaitPrimaryUp();
        if (item != 0) {
          result = static_cast<uint8_t>(item);
          chosen = true;
        }
      } else if (!titled) {
        // A click beside an untitled menu cancels it.
        WaitPrimaryUp();
        chosen = true;
      }
      // A titled menu leaves a press outside to the window's close test (close box, drag,
      // exit button).
    } else if (event == kEventCharacter && code == kKeyEnter) {
      result = static_cast<uint8_t>(current);
      chosen = true;
    } else if (event == kEventExtendedKey) {
      switch (code) {
        case kScanDown: Highlight(menu, current, current == menu.visible ? 1 : current + 1); break;
        case kScanUp: Highlight(menu, current, current == 1 ? menu.visible : current - 1); break;
        case kScanPageDown: Highlight(menu, current, menu.visible); break;
        case kScanPageUp: Highlight(menu, current, 1); break;
        default: break;
      }
    }
    if (chosen) break;
    if (handled) continue;
    if (IsCloseEvent(event, code, point)) break;  // Esc, the close box: nothing chosen
  }

  if (titled) {
    CloseWindow();
  } else {
    ClosePopupFrame();
  }
  return result;
}

// Mode 0 means an untitled menu at the mouse, so the zero coordinates are not used. The argument
// is the last index, counted from 0, but the result counts from 1; a last index of -1 gives an
// empty list and returns 0.
uint8_t PopupChoice(std::span<const char* const> items, int last_index) {
  return PopupMenu(0, 0, 0, nullptr, items, last_index + 1);
}
