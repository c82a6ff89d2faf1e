#pragma once
// The BGI graphics library with its EGA/VGA driver in VGA high resolution (640 × 480, 16
// colours, one page): the operations keep the BGI names, numbers and results. Coordinates are
// relative to the viewport; with clipping on, nothing is drawn outside it, and nothing is ever
// drawn outside the screen. The library writes the VGA planes directly and leaves the graphics
// controller's registers as the program set them, so the program's own painter (write mode 2
// through VideoRead/VideoWrite) works between library calls.
//
// This header is what the program calls; the library's device class is in bgi_device.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vpc {

// --- BGI numbers ---
// Drivers and modes.
inline constexpr int kDetect = 0;
inline constexpr int kVgaDriver = 9;
inline constexpr int kVgaLo = 0;
inline constexpr int kVgaMed = 1;
inline constexpr int kVgaHi = 2;

// GraphResult codes.
inline constexpr int kGrOk = 0;
inline constexpr int kGrNoInitGraph = -1;
inline constexpr int kGrNotDetected = -2;
inline constexpr int kGrFileNotFound = -3;
inline constexpr int kGrInvalidDriver = -4;
inline constexpr int kGrNoLoadMem = -5;
inline constexpr int kGrNoScanMem = -6;
inline constexpr int kGrNoFloodMem = -7;
inline constexpr int kGrFontNotFound = -8;
inline constexpr int kGrNoFontMem = -9;
inline constexpr int kGrInvalidMode = -10;
inline constexpr int kGrError = -11;
inline constexpr int kGrIoError = -12;
inline constexpr int kGrInvalidFont = -13;
inline constexpr int kGrInvalidFontNum = -14;
inline constexpr int kGrInvalidDeviceNum = -15;

// Fill patterns.
inline constexpr int kEmptyFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kLineFill = 2;
inline constexpr int kLtSlashFill = 3;
inline constexpr int kSlashFill = 4;
inline constexpr int kBkSlashFill = 5;
inline constexpr int kLtBkSlashFill = 6;
inline constexpr int kHatchFill = 7;
inline constexpr int kXHatchFill = 8;
inline constexpr int kInterleaveFill = 9;
inline constexpr int kWideDotFill = 10;
inline constexpr int kCloseDotFill = 11;
inline constexpr int kUserFill = 12;

// Line styles and thickness.
inline constexpr int kSolidLn = 0;
inline constexpr int kDottedLn = 1;
inline constexpr int kCenterLn = 2;
inline constexpr int kDashedLn = 3;
inline constexpr int kUserBitLn = 4;
inline constexpr int kNormWidth = 1;
inline constexpr int kThickWidth = 3;

// Write modes (SetWriteMode) and PutImage operations.
inline constexpr int kCopyPut = 0;
inline constexpr int kXorPut = 1;
inline constexpr int kOrPut = 2;
inline constexpr int kAndPut = 3;
inline constexpr int kNotPut = 4;

// Text.
inline constexpr int kDefaultFont = 0;
inline constexpr int kTriplexFont = 1;
inline constexpr int kSmallFont = 2;
inline constexpr int kSansSerifFont = 3;
inline constexpr int kGothicFont = 4;
inline constexpr int kLastFont = 10;
inline constexpr int kHorizDir = 0;
inline constexpr int kVertDir = 1;
inline constexpr int kLeftText = 0;
inline constexpr int kCenterText = 1;
inline constexpr int kRightText = 2;
inline constexpr int kBottomText = 0;
inline constexpr int kTopText = 2;

inline constexpr int kMaxColors = 15;

// The screen of VGA high resolution, the only mode the driver offers (GetMaxX, GetMaxY).
inline constexpr int kScreenMaxX = 639;
inline constexpr int kScreenMaxY = 479;

// --- BGI records ---
struct ViewPortType {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool clip = false;
};

struct FillSettingsType {
  int pattern = kSolidFill;
  int color = kMaxColors;
};

struct LineSettingsType {
  int line_style = kSolidLn;
  uint16_t pattern = 0xFFFF;
  int thickness = kNormWidth;
};

struct TextSettingsType {
  int font = kDefaultFont;
  int direction = kHorizDir;
  int char_size = 1;
  int horiz = kLeftText;
  int vert = kTopText;
};

struct PaletteType {
  uint8_t size = 16;
  std::array<int8_t, kMaxColors + 1> colors{};
};

struct PointType {
  int x = 0;
  int y = 0;
};

using FillPatternType = std::array<uint8_t, 8>;

// --- The program's calls; they act on the current machine's library ---
// Start and end.
void DetectGraph(int& driver, int& mode);
int RegisterBGIdriver(const void* driver);
void InitGraph(int& driver, int& mode, std::string_view path);
int GraphResult();
// The library's English text for a GraphResult code.
std::string GraphErrorMsg(int code);
void CloseGraph();
void GraphDefaults();
int GetMaxX();
int GetMaxY();
int GetMaxColor();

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
int BgiTextWidth(std::string_view text);
int BgiTextHeight(std::string_view text);

// Palette: colour i shows attribute register i, which names a DAC register.
void GetPalette(PaletteType& palette);
void GetDefaultPalette(PaletteType& palette);
void SetPalette(int colour, int value);
void SetAllPalette(const PaletteType& palette);
void SetRGBPalette(int reg, int red, int green, int blue);
void GetRGBPalette(int reg, int& red, int& green, int& blue);

}  // namespace vpc
