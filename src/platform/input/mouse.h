#pragma once
// The mouse driver's services (INT 33h) as the program calls them, on the current machine's
// driver (the device model is in mouse_device.h). A machine without a mouse answers as one
// without a driver.

#include <cstdint>

namespace vpc {

// Registers of an INT 33h call, for programs written against the driver's register interface.
// ES:DX (function 9's masks) is a pointer to the 32 words.
struct MouseRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
  const uint16_t* es_dx = nullptr;
};

// --- Program-facing functions (act on Current()) ---
// Function 0: true when a driver is installed; `buttons` gets the button count (0 without one).
bool MouseReset(uint16_t* buttons = nullptr);
void MouseShow();
void MouseHide();
void MouseGetState(int16_t* x, int16_t* y, uint16_t* buttons);
void MouseSetPosition(int16_t x, int16_t y);
void MouseSetXRange(int16_t min_x, int16_t max_x);
void MouseSetYRange(int16_t min_y, int16_t max_y);
void MouseSetGraphicsCursor(int16_t hot_x, int16_t hot_y, const uint16_t masks[32]);
void MouseReadMotion(int16_t* dx, int16_t* dy);
void MouseSetExclusionArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MouseSetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold);
void MouseGetSensitivity(uint16_t* horizontal, uint16_t* vertical, uint16_t* threshold);
// Functions 0, 1, 2, 3, 4, 7, 8, 9, 0Bh, 10h, 1Ah, 1Bh by AX; others leave the registers.
// Without a driver nothing changes (so function 0 leaves AX = 0: not installed).
void Int33(MouseRegisters& regs);

}  // namespace vpc
