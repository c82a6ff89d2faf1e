#pragma once
// The video BIOS services the program uses (INT 10h): the display combination (1A00h), the
// video mode (0Fh) and setting text mode 3 at the end of a run. The mode byte lives in the BIOS
// data area (0040:0049); the display itself is the graphics library's, which leaves graphics
// in CloseGraph.

#include <cstdint>

namespace vpc {

inline constexpr uint8_t kDisplayNone = 0x00;
inline constexpr uint8_t kDisplayVgaColour = 0x08;  // VGA with an analog colour display

struct DisplayCombination {
  uint8_t active = kDisplayNone;     // BL
  uint8_t alternate = kDisplayNone;  // BH
};

// A VGA with a colour display when the machine's DOS configuration says it has one; no
// display (code 0) otherwise, and on a machine without DOS.
DisplayCombination BiosDisplayCombination();
// AX = 0003h: the BIOS video mode byte becomes 3.
void SetTextMode();
// AH = 0Fh: the BIOS video mode byte.
uint8_t BiosGetVideoMode();

}  // namespace vpc
