/*
 * Passes the program's mouse requests to the driver layer and converts between screen and viewport
 * coordinates with the graphics library's current viewport. The shared record Mouse holds the
 * three pointer shapes, the number of the shape sent last and the last speed settings.
 * MouseLoadShape fills a slot, but the pointer changes only when MouseSetCursor sends it. Loading
 * a shape or resetting the driver clears the remembered number, so the next valid request is sent
 * even if it names the same shape.
 */
#include "ui/mouse.h"

#include "platform/input/mouse.h"
#include "platform/video/bgi.h"

uint8_t PrimaryButton = 0;
MouseState Mouse{};

namespace {

constexpr int kMaskWords = 16;

struct ViewOrigin {
  int x = 0;
  int y = 0;
};

// Asked anew on each use, so a viewport changed in between is taken into account.
ViewOrigin Origin() {
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  return {view.x1, view.y1};
}

// Points into Mouse itself, so MouseLoadShape writes the slot through it. kShapeNone and unknown
// numbers give nullptr, which callers must test.
PointerShape* Slot(uint8_t slot) {
  switch (slot) {
    case kShapeNormal: return &Mouse.normal_shape;
    case kShapeBusy: return &Mouse.busy_shape;
    case kShapeDrag: return &Mouse.drag_shape;
    default: return nullptr;
  }
}

uint16_t Buttons() {
  int16_t x = 0, y = 0;
  uint16_t buttons = 0;
  vpc::MouseGetState(&x, &y, &buttons);
  return buttons;
}

}  // namespace

bool MouseReset() {
  // The driver forgets the pointer shape it was given, so the next MouseSetCursor must send it.
  Mouse.current_shape = kShapeNone;
  return vpc::MouseReset();
}

void MouseHideAndReset() {
  vpc::MouseHide();
  MouseReset();
}

void MouseShow() { vpc::MouseShow(); }

void MouseHide() { vpc::MouseHide(); }

void MouseHideArea(int x, int y, int w, int h) {
  const ViewOrigin origin = Origin();
  const int left = x + origin.x;
  const int top = y + origin.y;
  // Both corners belong to the area, hence the - 1: x 10 and w 20 in a viewport starting at 100
  // cover columns 110 to 129.
  vpc::MouseSetExclusionArea(static_cast<int16_t>(left), static_cast<int16_t>(top),
                             static_cast<int16_t>(left + w - 1), static_cast<int16_t>(top + h - 1));
}

void MouseSetRange(int x1, int y1, int x2, int y2) {
  vpc::MouseSetXRange(static_cast<int16_t>(x1), static_cast<int16_t>(x2));
  vpc::MouseSetYRange(static_cast<int16_t>(y1), static_cast<int16_t>(y2));
}

void MouseSetPos(int x, int y) { vpc::MouseSetPosition(static_cast<int16_t>(x), static_cast<int16_t>(y)); }

void MouseSetSpeed(int horizontal, int vertical, int threshold) {
  vpc::MouseSetSensitivity(static_cast<uint16_t>(horizontal), static_cast<uint16_t>(vertical),
                           static_cast<uint16_t>(threshold));
  // The record keeps 8 signed bits, so it matches what was sent for values up to 127.
  Mouse.horizontal_sensitivity = static_cast<int8_t>(horizontal);
  Mouse.vertical_sensitivity = static_cast<int8_t>(vertical);
  Mouse.double_speed_threshold = static_cast<int8_t>(threshold);
}

ScreenPoint MouseGetPos() {
  ScreenPoint point;
  uint16_t buttons = 0;
  vpc::MouseGetState(&point.x, &point.y, &buttons);
  return point;
}

// Each call polls the driver, so x and y from separate calls may belong to different moments;
// MouseGetPos gives a matching pair.
int16_t MouseGetX() { return MouseGetPos().x; }
int16_t MouseGetY() { return MouseGetPos().y; }

ScreenPoint MouseLocalPos() {
  const ScreenPoint screen = MouseGetPos();
  const ViewOrigin origin = Origin();
  return {static_cast<int16_t>(screen.x - origin.x), static_cast<int16_t>(screen.y - origin.y)};
}

int16_t MouseLocalX() { return MouseLocalPos().x; }
int16_t MouseLocalY() { return MouseLocalPos().y; }

// The range test keeps the shift within the 16-bit button word. With the word at 2, button 1 is
// down and button 0 is not.
bool MouseButtonDown(int n) { return n >= 0 && n < 16 && (Buttons() >> n & 1) != 0; }

ScreenPoint MouseMotion() {
  ScreenPoint motion;
  vpc::MouseReadMotion(&motion.x, &motion.y);
  return motion;
}

void MouseSetCursor(uint8_t shape) {
  if (shape == Mouse.current_shape) return;
  const PointerShape* table = Slot(shape);
  if (!table) return;
  // The driver takes one block: 16 words of screen mask, then 16 words of cursor mask.
  uint16_t masks[2 * kMaskWords];
  for (int i = 0; i < kMaskWords; ++i) {
    masks[i] = table->screen_mask[i];
    masks[kMaskWords + i] = table->cursor_mask[i];
  }
  vpc::MouseSetGraphicsCursor(table->hot_x, table->hot_y, masks);
  Mouse.current_shape = shape;
}

void MouseLoadShape(uint8_t slot, const PointerShape& table) {
  PointerShape* target = Slot(slot);
  if (!target) return;
  *target = table;
  Mouse.current_shape = kShapeNone;
}
