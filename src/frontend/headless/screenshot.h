#pragma once
// The screen as a screenshot sees it: the 640 × 480 colour numbers of the VGA planes, the RGB
// that each of the 16 colours shows at this moment, and the mouse pointer only when asked.

#include "frontend/headless/png_file.h"
#include "platform/machine/machine.h"

namespace vpc {

// False when the machine has no VGA.
bool CaptureScreen(Machine& machine, bool with_pointer, IndexedImage& image);

}  // namespace vpc
