// The pop-up frame of menus: one at a time, its save-under kept in memory.

#include <cstdint>

#include "platform/dos/program_heap.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/timing.h"
#include "ui/window_internal.h"
#include "ui/windows.h"

namespace {

// Below this much free memory not even the message box about it is tried.
constexpr size_t kMessageBoxReserveBytes = 15000;

// A non-null image marks the frame as open; the rectangle and image_size describe that image and
// are needed to put it back and free it.
struct PopupFrame {
  int x = 0;  // rectangle of the saved image
  int y = 0;
  int x2 = 0;
  int y2 = 0;
  void* image = nullptr;  // program heap
  uint32_t image_size = 0;
  vpc::ViewPortType viewport{};
  vpc::FillSettingsType fill{};
  vpc::FillPatternType fill_pattern{};
};

PopupFrame Popup;

}  // namespace

// Saves the drawing settings and the screen under the frame, then leaves a clipped viewport of w
// by h pixels for the caller to draw in. After true, ClosePopupFrame must follow before another
// frame can open.
bool OpenPopupFrame(int16_t x, int16_t y, int16_t w, int16_t h, bool draw_frame) {
  // Only one save-under exists: a second frame would lose the first one's background.
  if (Popup.image != nullptr) return false;
  vpc::GetViewSettings(Popup.viewport);
  vpc::GetFillSettings(Popup.fill);
  vpc::GetFillPattern(Popup.fill_pattern);

  // The saved rectangle is 6 pixels wider and higher than the content. Centred with w 100 and MaxX
  // 639, px is 533 / 2 - 1 = 265 and x2 is 370.
  int px = x == kCentred ? (MaxX - w - 6) / 2 - 1 : x - 2;
  int py = y == kCentred ? (MaxY - h - 6) / 2 - 2 : y - 2;
  if (px < 0) px = 0;
  if (py < 0) py = 0;
  int x2 = px + w + 5;
  int y2 = py + h + 5;
  // A frame past the limit moves back and keeps its size: px 600 with w 100 would end at 705, so
  // px becomes 534.
  if (x2 > MaxX) {
    x2 = MaxX;
    px = x2 - w - 5;
  }
  if (y2 > WorkMaxY) {
    y2 = WorkMaxY;
    py = y2 - h - 5;
  }

  const uint32_t size = vpc::ImageSize(px, py, x2, y2);
  if (size != 0 && vpc::MaxAvail() >= size) {
    // The rectangle is in screen coordinates, while GetImage counts from the current viewport.
    window_detail::FullScreenViewport(true);
    void* image = vpc::GetMem(size);
    if (image != nullptr) {
      Popup.image = image;
      Popup.image_size = size;
      Popup.x = px;
      Popup.y = py;
      Popup.x2 = x2;
      Popup.y2 = y2;
      // The pointer must be off the screen here, or it would be saved as part of the background.
      MouseHide();
      vpc::GetImage(px, py, x2, y2, image);
      if (draw_frame) ExplodeFrame(px + 2, py + 2, w + 2, h + 2, RaisedPanel);
      MouseShow();
      vpc::SetViewPort(px + 3, py + 3, px + w + 2, py + h + 2, true);
      vpc::SetColor(kColourBlack);
      return true;
    }
    window_detail::RestoreViewport(Popup.viewport);
  }
  Beep(1200, 30);
  Beep(800, 20);
  if (vpc::MemAvail() > kMessageBoxReserveBytes) {
    const char* const lines[] = {DialogText(StandardText::kNoMemory)};
    MessageBox(0, DialogText(StandardText::kErrorTitle), lines, 0);
  }
  return false;
}

void ClosePopupFrame() {
  // Without an open frame there is nothing to restore, so a repeated call does nothing.
  if (Popup.image == nullptr) return;
  window_detail::FullScreenViewport(true);
  MouseHide();
  vpc::PutImage(Popup.x, Popup.y, Popup.image, Popup.image_size, vpc::kCopyPut);
  MouseShow();
  vpc::FreeMem(Popup.image, Popup.image_size);
  // Clearing the pointer lets the next OpenPopupFrame succeed and prevents a second free.
  Popup.image = nullptr;
  Popup.image_size = 0;
  window_detail::RestoreFill(Popup.fill, Popup.fill_pattern);
  window_detail::RestoreViewport(Popup.viewport);
}
