#pragma once
// The BGI graphics library's state on one machine, the device behind the program's calls in
// bgi.h. The machine builder and the front ends create and reach it; the program never does.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/machine/machine.h"
#include "platform/video/bgi.h"
#include "platform/video/vga.h"

namespace vpc {

namespace detail {
class PixelPen;
}

// The library's state on one machine. A machine built without a VGA gets a Bgi without one:
// InitGraph then reports the hardware as not detected.
class Bgi final : public Device {
 public:
  static constexpr int kMaxX = kScreenMaxX;
  static constexpr int kMaxY = kScreenMaxY;
  static_assert(kMaxX == Vga::kWidth - 1 && kMaxY == Vga::kHeight - 1);
  static constexpr uint64_t kCallUs = 2;   // machine time of one drawing call
  static constexpr uint64_t kQueryUs = 1;  // machine time of a settings query
  static constexpr uint32_t kMaxImageBytes = 0xFFFF;

  Bgi(Machine& machine, Vga& vga);
  explicit Bgi(Machine& machine);

  // Start and end.
  void DetectGraph(int& driver, int& mode);
  int RegisterBGIdriver(const void* driver);
  void InitGraph(int& driver, int& mode, std::string_view path);
  void CloseGraph();
  void GraphDefaults();
  int GraphResult();
  bool initialised() const { return initialised_; }

  // Viewport and current position.
  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  void GetViewSettings(ViewPortType& view);
  void ClearViewPort();
  void ClearDevice();
  void MoveTo(int x, int y);
  void MoveRel(int dx, int dy);
  int GetX();
  int GetY();

  // Settings.
  void SetColor(int colour);
  int GetColor();
  void SetFillStyle(int pattern, int colour);
  void SetFillPattern(const FillPatternType& pattern, int colour);
  void GetFillSettings(FillSettingsType& fill);
  void GetFillPattern(FillPatternType& pattern);
  void SetLineStyle(int style, uint16_t pattern, int thickness);
  void GetLineSettings(LineSettingsType& line);
  void SetWriteMode(int mode);

  // Drawing.
  void Bar(int x1, int y1, int x2, int y2);
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void LineRel(int dx, int dy);
  void Rectangle(int x1, int y1, int x2, int y2);
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y);
  void DrawPoly(int num_points, const PointType* points);
  void Circle(int x, int y, int radius);
  void PieSlice(int x, int y, int start_angle, int end_angle, int radius);

  // Images in the planar layout: width − 1, height − 1, then per row planes 3, 2, 1, 0.
  uint32_t ImageSize(int x1, int y1, int x2, int y2);
  void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
  void PutImage(int x, int y, const void* bitmap, int op);
  // As PutImage, but refuses (grError) an image whose header claims more than `size_bytes`.
  void PutImage(int x, int y, const void* bitmap, size_t size_bytes, int op);

  // Text in the built-in 8 × 8 font.
  void SetTextStyle(int font, int direction, int char_size);
  void SetTextJustify(int horiz, int vert);
  void GetTextSettings(TextSettingsType& text);
  void OutTextXY(int x, int y, std::string_view text);
  void OutText(std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);

  // Palette: colour i shows attribute register i, which names a DAC register.
  void GetPalette(PaletteType& palette);
  void GetDefaultPalette(PaletteType& palette);
  void SetPalette(int colour, int value);
  void SetAllPalette(const PaletteType& palette);
  void SetRGBPalette(int reg, int red, int green, int blue);
  void GetRGBPalette(int reg, int& red, int& green, int& blue);

 private:
  // The rectangle drawing may touch, in screen coordinates.
  struct ClipRect {
    int x1, y1, x2, y2;
  };

  bool Ready();  // spends a call's time; false (grNoInitGraph) before InitGraph
  void Fail(int code) { result_ = code; }
  ClipRect Clip() const;
  // Tells the VGA which pixels drawing may have changed: the part of x1..x2, y1..y2 (screen
  // coordinates, any order) inside the clip area.
  void Changed(int x1, int y1, int x2, int y2);
  void ChangedAround(int cx, int cy, int radius);  // a circle's square

  // A pen for pixels in screen coordinates, clipped to `clip` (detail/bgi_plot.h).
  detail::PixelPen Pen(const ClipRect& clip, int colour, int mode);
  int PixelAt(int x, int y) const;
  // A horizontal run x1..x2 on row y filled with a pattern byte: set bits in `colour`,
  // clear bits in colour 0; clipped.
  void FillSpan(const ClipRect& clip, int y, int x1, int x2, uint8_t pattern, int colour);
  uint8_t FillRow(int y) const;  // the current fill pattern's byte for screen row y

  uint16_t LinePattern() const;
  // A line of the current style and thickness in screen coordinates, in `mode`.
  void DrawLine(int x1, int y1, int x2, int y2, int mode);
  void DrawRectangle(int x1, int y1, int x2, int y2);
  // Circles and sectors around (cx, cy) in screen coordinates; angles in degrees,
  // counter-clockwise from three o'clock.
  void DrawDisc(int cx, int cy, int radius, int start_angle, int end_angle);
  void DrawArcOutline(int cx, int cy, int radius, int start_angle, int end_angle);
  void DrawGlyph(const detail::PixelPen& pen, int x, int y, uint8_t code, int size, int direction);
  void DrawImage(int x, int y, const uint8_t* bitmap, int op);
  template <int Op>
  void DrawImageRows(int x, int y, const uint8_t* bitmap);

  Machine& machine_;
  Vga* vga_;
  bool initialised_ = false;
  int result_ = kGrOk;
  ViewPortType view_{0, 0, kMaxX, kMaxY, true};
  int colour_ = kMaxColors;
  FillSettingsType fill_;
  FillPatternType user_pattern_;
  LineSettingsType line_;
  int write_mode_ = kCopyPut;
  TextSettingsType text_;
  int cp_x_ = 0;
  int cp_y_ = 0;
};

}  // namespace vpc
