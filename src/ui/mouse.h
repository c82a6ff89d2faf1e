#pragma once
// The mouse as the program uses it, through the mouse driver (INT 33h): the pointer, its
// position in screen and viewport coordinates, the buttons with the primary-button swap, the
// motion counters, the sensitivity and the pointer shapes.

#include <cstdint>

#include "pictures/pointer_shapes.h"

// Driver button number that acts as the left button (0 or 1); the other one acts as the right
// button. A preference, initially 0.
extern uint8_t PrimaryButton;

// Pointer shape slots.
inline constexpr uint8_t kShapeNone = 0;
inline constexpr uint8_t kShapeNormal = 1;
inline constexpr uint8_t kShapeBusy = 2;
inline constexpr uint8_t kShapeDrag = 3;  // the move arrow while dragging, the text bar while editing

struct MouseState {
  uint8_t current_shape = kShapeNone;  // last shape sent to the driver, 0 = none yet
  int8_t horizontal_sensitivity = 50;  // last values sent with function 1Ah
  int8_t vertical_sensitivity = 50;
  int8_t double_speed_threshold = 50;
  PointerShape normal_shape{};  // slot 1
  PointerShape busy_shape{};    // slot 2
  PointerShape drag_shape{};    // slot 3
};
extern MouseState Mouse;

struct ScreenPoint {
  int16_t x = 0;
  int16_t y = 0;
};

// True when a driver reports a mouse.
bool MouseReset();
// Hides the pointer and resets the driver (at the end of the program).
void MouseHideAndReset();
void MouseShow();
// Hides must be paired with shows: the driver counts them.
void MouseHide();
// The pointer disappears while inside this rectangle of the viewport, until the next show.
void MouseHideArea(int x, int y, int w, int h);
void MouseSetRange(int x1, int y1, int x2, int y2);
void MouseSetPos(int x, int y);  // screen coordinates
void MouseSetSpeed(int horizontal, int vertical, int threshold);

ScreenPoint MouseGetPos();  // screen coordinates
int16_t MouseGetX();
int16_t MouseGetY();
ScreenPoint MouseLocalPos();  // relative to the viewport's top-left corner
int16_t MouseLocalX();
int16_t MouseLocalY();
// Driver button n (0 left, 1 right) is down. Callers pass PrimaryButton or 1 - PrimaryButton.
bool MouseButtonDown(int n);
// Motion counters (mickeys) since the last call.
ScreenPoint MouseMotion();

// Sends shape 1, 2 or 3 to the driver, only when it differs from the current one.
void MouseSetCursor(uint8_t shape);
// Copies `table` into slot 1, 2 or 3 and forces the next MouseSetCursor to send it.
void MouseLoadShape(uint8_t slot, const PointerShape& table);
