// The mouse on a window's frame: dragging by the title bar, the close box, and the bottom bar's
// exit button.

#include <algorithm>

#include "pictures/pointer_shapes.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/window_internal.h"
#include "ui/windows.h"

namespace {

constexpr int kOutlineLines = 4;    // nested rectangles of the drag outline
constexpr int kExitButtonSide = 17;

struct Corner {
  int x = 0;
  int y = 0;
  friend bool operator==(const Corner&, const Corner&) = default;
};

// The outline is XORed in: drawing it twice at one place erases it.
void XorOutline(Corner at, int width, int height) {
  MouseHide();
  for (int i = 0; i < kOutlineLines; ++i) {
    vpc::Rectangle(at.x + i, at.y + i, at.x + width - 1 - i, at.y + height - 1 - i);
  }
  MouseShow();
}

// Pressed look while the primary button is held, raised again on release; true when it was
// released inside the square (x, y, side).
bool PressSquare(int x, int y, int side) {
  if (!MouseIn(x, y, side, side) || !MouseButtonDown(PrimaryButton)) return false;
  {
    window_detail::ScreenDrawing keep;
    Bevel(x, y, x + side - 1, y + side - 1, kBevelSunken);
  }
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
  {
    window_detail::ScreenDrawing keep;
    Bevel(x, y, x + side - 1, y + side - 1, kBevelRaised);
  }
  return MouseIn(x, y, side, side);
}

}  // namespace

bool DragWindow(WindowRecord& window) {
  const int border = CurrentMetrics.border;
  const int title_h = CurrentMetrics.title_height;
  const int box = CurrentMetrics.close_box;
  if (!MouseIn(window.x1 + border + box + 2, window.y1 + border + 2, window.w - box, title_h) ||
      !MouseButtonDown(PrimaryButton)) {
    return false;
  }

  vpc::ViewPortType viewport;
  vpc::GetViewSettings(viewport);
  vpc::LineSettingsType line;
  vpc::GetLineSettings(line);
  window_detail::FullScreenViewport(false);
  const ScreenPoint start = MouseGetPos();
  const Corner offset{start.x - window.x1, start.y - window.y1};
  const int width = window.w + 2 * border + 4;
  const int height = 3 * border + title_h + window.h + 4;
  // The window with its shadow stays inside (0, 0) .. (MaxX, WorkMaxY).
  const Corner lowest = offset;
  const Corner highest{MaxX + offset.x - width - 4, WorkMaxY + offset.y - height - 4};

  vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
  vpc::SetWriteMode(vpc::kXorPut);
  vpc::SetColor(kColourHighlight);
  const Corner original{window.x1, window.y1};
  Corner corner = original;
  XorOutline(corner, width, height);

  const PointerShape kept_shape = Mouse.drag_shape;
  MouseLoadShape(kShapeDrag, MovePointer);
  MouseSetCursor(kShapeDrag);

  for (;;) {
    const ScreenPoint motion = MouseMotion();
    if (motion.x == 0 && motion.y == 0) {
      if (!MouseButtonDown(PrimaryButton)) break;
      vpc::CpuRelax();
      continue;
    }
    const ScreenPoint p = MouseGetPos();
    const int px = std::clamp<int>(p.x, lowest.x, std::max(lowest.x, highest.x));
    const int py = std::clamp<int>(p.y, lowest.y, std::max(lowest.y, highest.y));
    const Corner next{px - offset.x, py - offset.y};
    if (next != corner) {
      XorOutline(corner, width, height);
      XorOutline(next, width, height);
      corner = next;
    }
    if (!MouseButtonDown(PrimaryButton)) break;
  }

  MouseLoadShape(kShapeDrag, kept_shape);
  MouseSetCursor(kShapeNormal);
  XorOutline(corner, width, height);
  vpc::SetWriteMode(vpc::kCopyPut);
  vpc::SetColor(kColourBlack);
  vpc::SetLineStyle(line.line_style, line.pattern, line.thickness);

  if (corner == original || !HideWindow(window)) {
    window_detail::RestoreViewport(viewport);
    return true;
  }
  window.x1 = static_cast<int16_t>(corner.x);
  window.y1 = static_cast<int16_t>(corner.y);
  if (!ShowWindow(window)) {
    // No room for the background at the new place: put the window back where it was (its
    // content is still in the content file).
    window.x1 = static_cast<int16_t>(original.x);
    window.y1 = static_cast<int16_t>(original.y);
    ShowWindow(window);
  }
  return true;
}

bool CloseBoxClicked(const WindowRecord& window) {
  const int border = CurrentMetrics.border;
  return PressSquare(window.x1 + border + 2, window.y1 + border + 2, CurrentMetrics.close_box);
}

bool ExitButtonClicked() {
  return PressSquare(CurrentMetrics.exit_button_x, CurrentMetrics.exit_button_y, kExitButtonSide);
}
