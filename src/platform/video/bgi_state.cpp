// Start and end of graphics mode, the settings the library keeps, its error results and the
// palette.

#include <algorithm>

#include "platform/machine/bios.h"
#include "platform/video/bgi_device.h"

namespace vpc {
namespace {

// Switches graphics mode on and off and keeps the settings that the drawing code reads. The
// constructors and InitGraph load them through GraphDefaults, so values set before InitGraph are
// lost. Calls that need graphics mode start with Ready; most plain settings skip it and work at
// any time. A rejected value leaves its setting alone and puts a code in result_, which stays
// until GraphResult reads it, a later failure replaces it or a successful InitGraph clears it.
constexpr PaletteType kDefaultPalette = {16,
                                         {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                          0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F}};
constexpr int kMaxPaletteValue = 63;
constexpr int kMaxDacRegister = Vga::kDacEntries - 1;
constexpr uint8_t kDacComponentMask = 0x3F;

}  // namespace

Bgi::Bgi(Machine& machine, Vga& vga) : machine_(machine), vga_(&vga) { GraphDefaults(); }

// GraphDefaults can run with no VGA because initialised_ is still false, so it sets fields and
// leaves the registers alone.
Bgi::Bgi(Machine& machine) : machine_(machine), vga_(nullptr) { GraphDefaults(); }

// The time is spent even when the call is refused. True also means that vga_ is not null, since
// InitGraph sets initialised_ only when there is a VGA, and callers rely on this when they use
// vga_ untested.
bool Bgi::Ready() {
  machine_.Spend(kCallUs);
  if (!initialised_) {
    Fail(kGrNoInitGraph);
    return false;
  }
  return true;
}

// Clipping off still means the screen's bounds. SetViewPort accepts only areas on the screen, so
// either result may be used to address the planes.
Bgi::ClipRect Bgi::Clip() const {
  if (!view_.clip) return {0, 0, kMaxX, kMaxY};
  return {view_.x1, view_.y1, view_.x2, view_.y2};
}

// The corners are sorted before they are cut: x from 700 to 600 with the whole screen as clip area
// marks 600 to 639.
void Bgi::Changed(int x1, int y1, int x2, int y2) {
  const ClipRect clip = Clip();
  vga_->MarkChanged(std::max(std::min(x1, x2), clip.x1), std::max(std::min(y1, y2), clip.y1),
                    std::min(std::max(x1, x2), clip.x2), std::min(std::max(y1, y2), clip.y2));
}

// --- Start and end ---

void Bgi::DetectGraph(int& driver, int& mode) {
  machine_.Spend(kCallUs);
  if (!vga_) {
    driver = kGrNotDetected;
    mode = 0;
    Fail(kGrNotDetected);
    return;
  }
  driver = kVgaDriver;
  mode = kVgaHi;
}

// The pointer is only tested for null and the data behind it is not read, because the driver is
// built in.
int Bgi::RegisterBGIdriver(const void* driver) {
  machine_.Spend(kCallUs);
  if (!driver) {
    Fail(kGrInvalidDriver);
    return kGrInvalidDriver;
  }
  return kVgaDriver;
}

// The request is checked first, then the hardware, then the host's display. A failure at any stage
// returns the code in the driver argument and in result_, and leaves the present video mode as it
// was.
void Bgi::InitGraph(int& driver, int& mode, std::string_view /*path: the driver is built in*/) {
  machine_.Spend(kCallUs);
  int error = kGrOk;
  if (driver == kDetect) {
    DetectGraph(driver, mode);
    if (driver < 0) error = driver;
  } else if (driver != kVgaDriver) {
    error = kGrInvalidDriver;
  } else if (mode != kVgaHi) {
    // Only VGA high resolution is provided.
    error = kGrInvalidMode;
  } else if (!vga_) {
    error = kGrNotDetected;
  }
  // Opening comes last, so a refused request opens no display. A repeated InitGraph skips it, so
  // that the one CloseDisplay in CloseGraph still matches. A machine without a host runs with no
  // display.
  if (error == kGrOk && !initialised_ && machine_.host() &&
      !machine_.host()->OpenDisplay(machine_)) {
    error = kGrNotDetected;
  }
  if (error != kGrOk) {
    driver = error;
    Fail(error);
    return;
  }
  vga_->SetMode(Vga::kModeVga640x480);
  if (Bios* bios = machine_.Find<Bios>()) bios->set_video_mode(Bios::kVideoModeVga640x480);
  // Must be set before GraphDefaults, which loads the palette registers only in graphics mode.
  initialised_ = true;
  GraphDefaults();
  result_ = kGrOk;
}

void Bgi::CloseGraph() {
  machine_.Spend(kCallUs);
  // Without graphics mode there is nothing to undo, and vga_ may be null.
  if (!initialised_) return;
  initialised_ = false;
  vga_->SetMode(Vga::kModeText);
  if (Bios* bios = machine_.Find<Bios>()) bios->set_video_mode(Bios::kVideoModeText);
  if (machine_.host()) machine_.host()->CloseDisplay(machine_);
}

// Resets settings and palette entries but neither the picture nor the DAC registers, so colours
// changed with SetRGBPalette stay changed.
void Bgi::GraphDefaults() {
  view_ = {0, 0, kMaxX, kMaxY, true};
  cp_x_ = cp_y_ = 0;
  colour_ = kMaxColors;
  fill_ = {kSolidFill, kMaxColors};
  user_pattern_.fill(0xFF);
  line_ = {kSolidLn, 0xFFFF, kNormWidth};
  write_mode_ = kCopyPut;
  text_ = {kDefaultFont, kHorizDir, 1, kLeftText, kTopText};
  if (initialised_) {
    for (int i = 0; i <= kMaxColors; ++i) {
      vga_->set_attribute_register(i, static_cast<uint8_t>(kDefaultPalette.colors[i]));
    }
  }
}

// Reading clears the code: after a rejected SetFillStyle the first call gives kGrError and the
// second kGrOk.
int Bgi::GraphResult() {
  machine_.Spend(kQueryUs);
  const int result = result_;
  result_ = kGrOk;
  return result;
}

// --- Viewport and current position ---

void Bgi::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (!Ready()) return;
  // Corners must be in order and on the screen. They are not swapped, and ClearViewPort writes to
  // the planes by them without further checks.
  if (x1 < 0 || y1 < 0 || x2 > kMaxX || y2 > kMaxY || x1 > x2 || y1 > y2) {
    Fail(kGrError);
    return;
  }
  view_ = {x1, y1, x2, y2, clip};
  cp_x_ = cp_y_ = 0;
}

void Bgi::GetViewSettings(ViewPortType& view) {
  machine_.Spend(kQueryUs);
  view = view_;
}

// The position is relative to the viewport and may lie outside it or off the screen; clipping
// happens when something is drawn.
void Bgi::MoveTo(int x, int y) {
  machine_.Spend(kQueryUs);
  cp_x_ = x;
  cp_y_ = y;
}

void Bgi::MoveRel(int dx, int dy) { MoveTo(cp_x_ + dx, cp_y_ + dy); }

int Bgi::GetX() {
  machine_.Spend(kQueryUs);
  return cp_x_;
}

int Bgi::GetY() {
  machine_.Spend(kQueryUs);
  return cp_y_;
}

// --- Settings ---

void Bgi::SetColor(int colour) {
  // Colours out of range are masked here, not rejected as in SetFillStyle: 17 becomes 1 and no
  // error is stored.
  machine_.Spend(kQueryUs);
  colour_ = colour & kMaxColors;  // the driver uses the low four bits
}

int Bgi::GetColor() {
  machine_.Spend(kQueryUs);
  return colour_;
}

void Bgi::SetFillStyle(int pattern, int colour) {
  machine_.Spend(kQueryUs);
  // The user pattern is chosen with SetFillPattern only; asking for it here is an error and,
  // as every invalid request, leaves the fill settings as they were.
  if (pattern < kEmptyFill || pattern >= kUserFill || colour < 0 || colour > kMaxColors) {
    Fail(kGrError);
    return;
  }
  fill_ = {pattern, colour};
}

void Bgi::SetFillPattern(const FillPatternType& pattern, int colour) {
  machine_.Spend(kQueryUs);
  if (colour < 0 || colour > kMaxColors) {
    Fail(kGrError);
    return;
  }
  user_pattern_ = pattern;
  fill_ = {kUserFill, colour};
}

void Bgi::GetFillSettings(FillSettingsType& fill) {
  machine_.Spend(kQueryUs);
  fill = fill_;
}

void Bgi::GetFillPattern(FillPatternType& pattern) {
  machine_.Spend(kQueryUs);
  // This is the user pattern even while a standard one is in use; after GraphDefaults it is solid,
  // 0xFF in each row.
  pattern = user_pattern_;
}

void Bgi::SetLineStyle(int style, uint16_t pattern, int thickness) {
  machine_.Spend(kQueryUs);
  // The range check on the style also keeps LinePattern within its table. The pattern is stored
  // for any style but used only with kUserBitLn.
  if (style < kSolidLn || style > kUserBitLn ||
      (thickness != kNormWidth && thickness != kThickWidth)) {
    Fail(kGrError);
    return;
  }
  line_ = {style, pattern, thickness};
}

void Bgi::GetLineSettings(LineSettingsType& line) {
  machine_.Spend(kQueryUs);
  line = line_;
}

void Bgi::SetWriteMode(int mode) {
  machine_.Spend(kQueryUs);
  // Lines offer only copy and exclusive-or; PutImage takes its own operation and ignores this
  // mode.
  if (mode != kCopyPut && mode != kXorPut) {
    Fail(kGrError);
    return;
  }
  write_mode_ = mode;
}

// --- Palette ---

void Bgi::GetPalette(PaletteType& palette) {
  machine_.Spend(kQueryUs);
  // Without a VGA there are no registers to read, so the default table stands in.
  if (!vga_) {
    palette = kDefaultPalette;
    return;
  }
  palette.size = kMaxColors + 1;
  for (int i = 0; i <= kMaxColors; ++i) {
    palette.colors[i] = static_cast<int8_t>(vga_->attribute_register(i));
  }
}

void Bgi::GetDefaultPalette(PaletteType& palette) {
  machine_.Spend(kQueryUs);
  palette = kDefaultPalette;
}

void Bgi::SetPalette(int colour, int value) {
  if (!Ready()) return;
  if (colour < 0 || colour > kMaxColors || value < 0 || value > kMaxPaletteValue) {
    Fail(kGrError);
    return;
  }
  vga_->set_attribute_register(colour, static_cast<uint8_t>(value));
}

void Bgi::SetAllPalette(const PaletteType& palette) {
  if (!Ready()) return;
  // Limits the count to the entries the table has; a size of 0 changes nothing.
  const int count = std::min<int>(palette.size, kMaxColors + 1);
  for (int i = 0; i < count; ++i) {
    const int value = palette.colors[i];
    if (value == -1) continue;  // -1 leaves the entry as it is
    if (value < 0 || value > kMaxPaletteValue) {
      Fail(kGrError);
      // A bad entry stores an error but does not stop the rest: of the values 1, 70, 3, entries 0
      // and 2 are set and entry 1 keeps its value.
      continue;
    }
    vga_->set_attribute_register(i, static_cast<uint8_t>(value));
  }
}

// The number names a DAC register, not a colour. Colour 6 has 0x14 as its default palette entry,
// so its shade is changed through register 20.
void Bgi::SetRGBPalette(int reg, int red, int green, int blue) {
  if (!Ready()) return;
  if (reg < 0 || reg > kMaxDacRegister) {
    Fail(kGrError);
    return;
  }
  // The DAC keeps the low six bits of each component.
  vga_->SetDac(reg, static_cast<uint8_t>(red & kDacComponentMask),
               static_cast<uint8_t>(green & kDacComponentMask),
               static_cast<uint8_t>(blue & kDacComponentMask));
}

void Bgi::GetRGBPalette(int reg, int& red, int& green, int& blue) {
  // Cleared before the checks, so a refused call returns black and not the caller's old values.
  red = green = blue = 0;
  if (!Ready()) return;
  if (reg < 0 || reg > kMaxDacRegister) {
    Fail(kGrError);
    return;
  }
  uint8_t r = 0, g = 0, b = 0;
  vga_->GetDac(reg, r, g, b);
  red = r;
  green = g;
  blue = b;
}

// --- Error texts ---

std::string GraphErrorMsg(int code) {
  // Uses only its argument, so a code saved from GraphResult can be turned into text at any later
  // time.
  switch (code) {
    case kGrOk: return "No error";
    case kGrNoInitGraph: return "(BGI) graphics not installed (use InitGraph)";
    case kGrNotDetected: return "Graphics hardware not detected";
    case kGrFileNotFound: return "Device driver file not found";
    case kGrInvalidDriver: return "Invalid device driver file";
    case kGrNoLoadMem: return "Not enough memory to load driver";
    case kGrNoScanMem: return "Out of memory in scan fill";
    case kGrNoFloodMem: return "Out of memory in flood fill";
    case kGrFontNotFound: return "Font file not found";
    case kGrNoFontMem: return "Not enough memory to load font";
    case kGrInvalidMode: return "Invalid graphics mode for selected driver";
    case kGrError: return "Graphics error";
    case kGrIoError: return "Graphics I/O error";
    case kGrInvalidFont: return "Invalid font file";
    case kGrInvalidFontNum: return "Invalid font number";
    case kGrInvalidDeviceNum: return "Invalid device number";
    default: return "Graphics error #" + std::to_string(code);
  }
}

}  // namespace vpc
