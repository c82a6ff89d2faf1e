/*
 * Renders the VGA's current picture into an image of colour numbers, reads the RGB of each colour
 * at the same moment, and draws the visible mouse pointer over the pixels only on request.
 */
#include "frontend/headless/screenshot.h"

#include "platform/input/mouse_device.h"
#include "platform/input/pointer_overlay.h"
#include "platform/video/vga.h"

namespace vpc {
namespace {
constexpr int kColours = 16;
}

bool CaptureScreen(Machine& machine, bool with_pointer, IndexedImage& image) {
  const Vga* vga = machine.Find<Vga>();
  if (!vga) return false;
  image.width = Vga::kWidth;
  image.height = Vga::kHeight;
  // RenderIndexed receives a bare pointer, so the buffer gets its full size first.
  image.pixels.assign(static_cast<size_t>(Vga::kWidth) * Vga::kHeight, 0);
  vga->RenderIndexed(image.pixels.data());
  image.palette.resize(kColours);
  for (int i = 0; i < kColours; ++i) image.palette[i] = vga->ColourRgb(i);
  if (with_pointer) {
    if (const MouseDriver* mouse = machine.Find<MouseDriver>()) {
      const PointerOverlay overlay = mouse->overlay();
      if (overlay.visible) DrawPointer(overlay, image.pixels.data());
    }
  }
  return true;
}

}  // namespace vpc
