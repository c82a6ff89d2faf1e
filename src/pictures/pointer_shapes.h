#pragma once
// The mouse pointer shapes of the program, in the form INT 33h function 9 takes: the driver
// ANDs the screen with the screen mask and XORs the result with the cursor mask, row by row,
// most significant bit leftmost; the hot spot is the pixel that names the pointer's position.
// Their pixels are drawn in assets/pictures/builtin/pointers.txt.

#include <cstdint>

struct PointerShape {
  uint16_t screen_mask[16];
  uint16_t cursor_mask[16];
  uint8_t hot_x;  // column
  uint8_t hot_y;  // row
};

// The normal arrow, hot spot (0, 0).
extern const PointerShape ArrowPointer;
// The hourglass of busy states, hot spot (0, 0).
extern const PointerShape BusyPointer;
// The four-headed arrow while a window is dragged, hot spot (7, 7).
extern const PointerShape MovePointer;
// The text bar while a text field is edited, hot spot (6, 0).
extern const PointerShape TextPointer;
