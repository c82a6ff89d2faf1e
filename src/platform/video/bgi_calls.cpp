// The program's graphics calls: each acts on the library of the current machine. A machine
// without the library behaves as one without graphics hardware.

#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "platform/video/bgi_device.h"

namespace vpc {
namespace {

// Forwards the free graphics functions to the Bgi device of the current machine, so that callers
// hold no device pointer. Library() looks the device up afresh at each call and gives null when
// there is no current machine or it has no Bgi, so a change of machine takes effect with the next
// call. With null, commands do nothing and functions that return a value give 0 or kGrNotDetected.
// No state is kept here: settings, the stored error and the rule that InitGraph comes before
// drawing all live in the device.
Bgi* Library() { return HasCurrent() ? Current().Find<Bgi>() : nullptr; }

}  // namespace

// The device clears its stored code when it is read, so a caller that needs the value twice must
// keep it. Without a library the answer stays kGrNotDetected however often it is asked.
int GraphResult() {
  if (Bgi* bgi = Library()) return bgi->GraphResult();
  return kGrNotDetected;
}

// These limits are constants, so they hold with no current machine and before InitGraph, and they
// take no account of the viewport.
int GetMaxX() { return Bgi::kMaxX; }
int GetMaxY() { return Bgi::kMaxY; }
int GetMaxColor() { return kMaxColors; }

void DetectGraph(int& driver, int& mode) {
  Bgi* bgi = Library();
  if (bgi) {
    bgi->DetectGraph(driver, mode);
    return;
  }
  // The same pair that Bgi::DetectGraph gives on a machine without a VGA, so callers have one
  // failure to test for.
  driver = kGrNotDetected;
  mode = 0;
}

int RegisterBGIdriver(const void* driver) {
  if (Bgi* bgi = Library()) return bgi->RegisterBGIdriver(driver);
  return kGrNotDetected;
}

void InitGraph(int& driver, int& mode, std::string_view path) {
  Bgi* bgi = Library();
  if (bgi) {
    bgi->InitGraph(driver, mode, path);
    return;
  }
  // Only the driver carries the failure here. The mode keeps the caller's value, whereas a failed
  // detection inside Bgi::InitGraph sets it to 0.
  driver = kGrNotDetected;
}

void CloseGraph() {
  if (Bgi* bgi = Library()) bgi->CloseGraph();
}

void GraphDefaults() {
  if (Bgi* bgi = Library()) bgi->GraphDefaults();
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (Bgi* bgi = Library()) bgi->SetViewPort(x1, y1, x2, y2, clip);
}

// Without a library the reference is not written, so a caller that may run without one must fill
// it beforehand. The same holds for the fill, line, text and palette getters below, except
// GetRGBPalette.
void GetViewSettings(ViewPortType& view) {
  if (Bgi* bgi = Library()) bgi->GetViewSettings(view);
}

void ClearViewPort() {
  if (Bgi* bgi = Library()) bgi->ClearViewPort();
}

void ClearDevice() {
  if (Bgi* bgi = Library()) bgi->ClearDevice();
}

void MoveTo(int x, int y) {
  if (Bgi* bgi = Library()) bgi->MoveTo(x, y);
}

void MoveRel(int dx, int dy) {
  if (Bgi* bgi = Library()) bgi->MoveRel(dx, dy);
}

// 0 is also a real position, so only GraphResult tells a missing library from the left edge.
int GetX() {
  if (Bgi* bgi = Library()) return bgi->GetX();
  return 0;
}

int GetY() {
  if (Bgi* bgi = Library()) return bgi->GetY();
  return 0;
}

void SetColor(int colour) {
  if (Bgi* bgi = Library()) bgi->SetColor(colour);
}

int GetColor() {
  if (Bgi* bgi = Library()) return bgi->GetColor();
  return 0;
}

void SetFillStyle(int pattern, int colour) {
  if (Bgi* bgi = Library()) bgi->SetFillStyle(pattern, colour);
}

void SetFillPattern(const FillPatternType& pattern, int colour) {
  if (Bgi* bgi = Library()) bgi->SetFillPattern(pattern, colour);
}

void GetFillSettings(FillSettingsType& fill) {
  if (Bgi* bgi = Library()) bgi->GetFillSettings(fill);
}

void GetFillPattern(FillPatternType& pattern) {
  if (Bgi* bgi = Library()) bgi->GetFillPattern(pattern);
}

void SetLineStyle(int style, uint16_t pattern, int thickness) {
  if (Bgi* bgi = Library()) bgi->SetLineStyle(style, pattern, thickness);
}

void GetLineSettings(LineSettingsType& line) {
  if (Bgi* bgi = Library()) bgi->GetLineSettings(line);
}

void SetWriteMode(int mode) {
  if (Bgi* bgi = Library()) bgi->SetWriteMode(mode);
}

void Bar(int x1, int y1, int x2, int y2) {
  if (Bgi* bgi = Library()) bgi->Bar(x1, y1, x2, y2);
}

void Line(int x1, int y1, int x2, int y2) {
  if (Bgi* bgi = Library()) bgi->Line(x1, y1, x2, y2);
}

void LineTo(int x, int y) {
  if (Bgi* bgi = Library()) bgi->LineTo(x, y);
}

void LineRel(int dx, int dy) {
  if (Bgi* bgi = Library()) bgi->LineRel(dx, dy);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  if (Bgi* bgi = Library()) bgi->Rectangle(x1, y1, x2, y2);
}

void PutPixel(int x, int y, int colour) {
  if (Bgi* bgi = Library()) bgi->PutPixel(x, y, colour);
}

int GetPixel(int x, int y) {
  if (Bgi* bgi = Library()) return bgi->GetPixel(x, y);
  return 0;
}

void DrawPoly(int num_points, const PointType* points) {
  if (Bgi* bgi = Library()) bgi->DrawPoly(num_points, points);
}

void Circle(int x, int y, int radius) {
  if (Bgi* bgi = Library()) bgi->Circle(x, y, radius);
}

void PieSlice(int x, int y, int start_angle, int end_angle, int radius) {
  if (Bgi* bgi = Library()) bgi->PieSlice(x, y, start_angle, end_angle, radius);
}

// 0 means that there is no usable size, both here and when the device finds the image too large,
// so test for it before allocating a buffer by this value.
uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  if (Bgi* bgi = Library()) return bgi->ImageSize(x1, y1, x2, y2);
  return 0;
}

void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  if (Bgi* bgi = Library()) bgi->GetImage(x1, y1, x2, y2, bitmap);
}

// No length is passed, so the caller answers for the buffer holding as many rows and bytes as its
// header states.
void PutImage(int x, int y, const void* bitmap, int op) {
  if (Bgi* bgi = Library()) bgi->PutImage(x, y, bitmap, op);
}

// The length lets the device compare the header's claim with the real buffer before it draws.
void PutImage(int x, int y, const void* bitmap, size_t size_bytes, int op) {
  if (Bgi* bgi = Library()) bgi->PutImage(x, y, bitmap, size_bytes, op);
}

void SetTextStyle(int font, int direction, int char_size) {
  if (Bgi* bgi = Library()) bgi->SetTextStyle(font, direction, char_size);
}

void SetTextJustify(int horiz, int vert) {
  if (Bgi* bgi = Library()) bgi->SetTextJustify(horiz, vert);
}

void GetTextSettings(TextSettingsType& text) {
  if (Bgi* bgi = Library()) bgi->GetTextSettings(text);
}

void OutTextXY(int x, int y, std::string_view text) {
  if (Bgi* bgi = Library()) bgi->OutTextXY(x, y, text);
}

void OutText(std::string_view text) {
  if (Bgi* bgi = Library()) bgi->OutText(text);
}

int BgiTextWidth(std::string_view text) {
  if (Bgi* bgi = Library()) return bgi->TextWidth(text);
  return 0;
}

int BgiTextHeight(std::string_view text) {
  if (Bgi* bgi = Library()) return bgi->TextHeight(text);
  return 0;
}

void GetPalette(PaletteType& palette) {
  if (Bgi* bgi = Library()) bgi->GetPalette(palette);
}

void GetDefaultPalette(PaletteType& palette) {
  if (Bgi* bgi = Library()) bgi->GetDefaultPalette(palette);
}

void SetPalette(int colour, int value) {
  if (Bgi* bgi = Library()) bgi->SetPalette(colour, value);
}

void SetAllPalette(const PaletteType& palette) {
  if (Bgi* bgi = Library()) bgi->SetAllPalette(palette);
}

void SetRGBPalette(int reg, int red, int green, int blue) {
  if (Bgi* bgi = Library()) bgi->SetRGBPalette(reg, red, green, blue);
}

void GetRGBPalette(int reg, int& red, int& green, int& blue) {
  Bgi* bgi = Library();
  if (bgi) {
    bgi->GetRGBPalette(reg, red, green, blue);
    return;
  }
  // Bgi::GetRGBPalette also clears the three values before its checks, so they are defined on
  // every path.
  red = green = blue = 0;
}

}  // namespace vpc
