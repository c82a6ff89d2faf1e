#pragma once
// The screens the scenario tests expect, drawn in a machine of the test's own straight from the
// geometry of the start-up and the screen services (lines and bars of the graphics library, the
// text routines for the texts), to compare pixel by pixel with the program's shots.

#include <memory>
#include <string_view>
#include <vector>

#include "codepage/cp852.h"
#include "pictures/builtin_pictures.h"
#include "platform/machine/machine.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace scenario {

class ReferenceScreen {
 public:
  ReferenceScreen() {
    int driver = vpc::kDetect, mode = 0;
    vpc::InitGraph(driver, mode, "");
    ResetTextDefaults();
  }

  std::vector<uint8_t> Pixels() const {
    std::vector<uint8_t> pixels(640 * 480);
    vga_.RenderIndexed(pixels.data());
    return pixels;
  }
  // The RGB each colour number shows after the scheme was loaded.
  std::vector<uint32_t> Palette(const ColourScheme& scheme) {
    vpc::PaletteType palette;
    vpc::GetPalette(palette);
    for (int i = 0; i < 16; ++i) vpc::SetRGBPalette(palette.colors[i], scheme[i].red, scheme[i].green, scheme[i].blue);
    std::vector<uint32_t> rgb;
    for (int i = 0; i < 16; ++i) rgb.push_back(vga_.ColourRgb(i));
    return rgb;
  }

  static void LineIn(int colour, int x1, int y1, int x2, int y2) {
    vpc::SetColor(colour);
    vpc::Line(x1, y1, x2, y2);
  }

  // The window body with its outline two pixels outside (x, y, w, h), in the current viewport.
  static void Body(int x, int y, int w, int h) {
    const int r = x + w, b = y + h;
    LineIn(1, x - 2, y - 2, r + 1, y - 2);
    LineIn(1, x - 2, y - 2, x - 2, b);
    LineIn(1, x - 2, b, r, b);
    LineIn(1, r, y, r, b);
    LineIn(15, x - 1, y - 1, r, y - 1);
    LineIn(15, x - 1, y - 1, x - 1, b - 1);
    LineIn(0, x - 2, b + 1, r + 1, b + 1);
    LineIn(0, r + 1, b + 1, r + 1, y - 1);
    vpc::SetFillStyle(vpc::kSolidFill, 2);
    vpc::Bar(x, y, r - 1, b - 1);
  }

  static void Edges(int x1, int y1, int x2, int y2, int bottom_right, int top_left) {
    LineIn(bottom_right, x1, y2, x2, y2);
    LineIn(bottom_right, x2, y1, x2, y2);
    LineIn(top_left, x1, y1, x2, y1);
    LineIn(top_left, x1, y1, x1, y2);
  }

  // The refusal frame: a 450 x 300 body centred, its lines of markup text, the last line.
  struct Line {
    int x, y;
    std::string_view utf8;
  };
  void Refusal(const std::vector<Line>& lines) {
    vpc::SetViewPort(94, 89, 639, 479, false);
    Body(0, 0, 450, 300);
    DefaultStyle = 0;
    for (const Line& line : lines) DrawMarkupText(line.x, line.y, 640, codepage::Utf8ToCp852(line.utf8));
    DrawMarkupText(3, 282, 640, codepage::Utf8ToCp852("\\b\\dProgram nie może być kontynuowany."));
  }

  // The desktop background with pattern 0 in colour 5 and the bottom bar with the clock.
  void Desktop(std::string_view clock) {
    vpc::SetViewPort(0, 0, 639, 479, true);
    vpc::SetFillStyle(vpc::kSolidFill, 5);
    vpc::Bar(0, 0, 639, 479);
    Body(3, 457, 634, 20);
    vpc::PutImage(7, 460, CloseBoxPicture.data(), CloseBoxPicture.size(), vpc::kCopyPut);
    Edges(6, 459, 22, 475, 0, 15);
    Edges(32, 459, TextWidth(0, "88:88") + 37, 475, 15, 0);
    PaintGlyphs(35, 461, 0, clock, FontId::A);
    RestoreGraphicsRegisters();
  }

 private:
  vpc::Machine machine_;
  vpc::Vga& vga_ = machine_.Add(std::make_unique<vpc::Vga>(machine_));
  vpc::Bgi& bgi_ = machine_.Add(std::make_unique<vpc::Bgi>(machine_, vga_));
};

}  // namespace scenario
