#pragma once
// The VGA adapter in its 16-colour planar modes: four 64 KiB bit planes at A000h, the graphics
// controller (3CEh/3CFh) with its latches, the sequencer's map mask (3C4h/3C5h), the attribute
// controller's palette (3C0h/3C1h), the 256-entry DAC of 6-bit components (3C6h-3C9h) and
// input status 1 (3DAh) with the retrace timing of 640 × 480 at 60 Hz.
//
// The program reaches the planes through VideoRead/VideoWrite, which go through the graphics
// controller exactly as CPU accesses to A000h do; the graphics library writes the planes
// directly. Front ends turn the planes into pixels with RenderIndexed/RenderRgb.

#include <array>
#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/video/screen_changes.h"

namespace vpc {

class Vga final : public Device, public PortDevice {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kBytesPerLine = kWidth / 8;
  static constexpr int kScreenBytes = kBytesPerLine * kHeight;  // 38 400 per plane
  static constexpr uint32_t kPlaneBytes = 0x10000;
  static constexpr uint16_t kMemorySegment = 0xA000;
  static constexpr int kPlanes = 4;
  static constexpr int kDacEntries = 256;

  // Ports.
  static constexpr uint16_t kAttributeIndexData = 0x3C0;  // write: index, then data
  static constexpr uint16_t kAttributeDataRead = 0x3C1;
  static constexpr uint16_t kMiscOutputWrite = 0x3C2;  // read: input status 0
  static constexpr uint16_t kSequencerIndex = 0x3C4;
  static constexpr uint16_t kSequencerData = 0x3C5;
  static constexpr uint16_t kDacPixelMask = 0x3C6;
  static constexpr uint16_t kDacReadIndex = 0x3C7;  // read: DAC state
  static constexpr uint16_t kDacWriteIndex = 0x3C8;
  static constexpr uint16_t kDacData = 0x3C9;
  static constexpr uint16_t kFeatureControlRead = 0x3CA;
  static constexpr uint16_t kMiscOutputRead = 0x3CC;
  static constexpr uint16_t kGraphicsIndex = 0x3CE;
  static constexpr uint16_t kGraphicsData = 0x3CF;
  static constexpr uint16_t kCrtcIndex = 0x3D4;
  static constexpr uint16_t kCrtcData = 0x3D5;
  static constexpr uint16_t kInputStatus1 = 0x3DA;  // write: feature control

  // Graphics controller registers.
  static constexpr int kGcSetReset = 0;
  static constexpr int kGcEnableSetReset = 1;
  static constexpr int kGcColourCompare = 2;
  static constexpr int kGcDataRotate = 3;  // bits 0-2 rotate count, bits 3-4 function
  static constexpr int kGcReadMapSelect = 4;
  static constexpr int kGcMode = 5;  // bits 0-1 write mode, bit 3 read mode
  static constexpr int kGcMisc = 6;
  static constexpr int kGcColourDontCare = 7;
  static constexpr int kGcBitMask = 8;
  static constexpr int kGcRegisters = 9;
  static constexpr uint8_t kGcModeWriteMask = 0x03;
  static constexpr uint8_t kGcModeReadMode1 = 0x08;
  static constexpr uint8_t kGcFunctionShift = 3;
  static constexpr uint8_t kFunctionReplace = 0;
  static constexpr uint8_t kFunctionAnd = 1;
  static constexpr uint8_t kFunctionOr = 2;
  static constexpr uint8_t kFunctionXor = 3;

  // Sequencer registers.
  static constexpr int kSeqReset = 0;
  static constexpr int kSeqClockingMode = 1;
  static constexpr int kSeqMapMask = 2;
  static constexpr int kSeqCharacterMap = 3;
  static constexpr int kSeqMemoryMode = 4;
  static constexpr int kSeqRegisters = 5;

  // Attribute controller registers.
  static constexpr int kAttrPaletteEntries = 16;
  static constexpr int kAttrModeControl = 0x10;
  static constexpr int kAttrOverscan = 0x11;
  static constexpr int kAttrColourPlaneEnable = 0x12;
  static constexpr int kAttrPanning = 0x13;
  static constexpr int kAttrColourSelect = 0x14;
  static constexpr int kAttrRegisters = 0x15;
  static constexpr uint8_t kAttrIndexMask = 0x1F;
  static constexpr uint8_t kAttrPaletteAddressSource = 0x20;
  static constexpr uint8_t kAttrModeP54Select = 0x80;

  static constexpr int kCrtcRegisters = 0x19;

  // Input status 1 bits.
  static constexpr uint8_t kStatusDisplayDisabled = 0x01;
  static constexpr uint8_t kStatusVerticalRetrace = 0x08;

  // 640 × 480 timing: 525 lines of 800 dot clocks, 60 frames a second. The display shows lines
  // 0..479; vertical retrace is reported from line 490 to the end of the frame (about 1.1 ms).
  static constexpr uint64_t kFrameHz = 60;
  static constexpr uint64_t kLinesPerFrame = 525;
  static constexpr uint64_t kDotsPerLine = 800;
  static constexpr uint64_t kRetraceFirstLine = 490;

  static constexpr uint8_t kModeText = 0x03;
  static constexpr uint8_t kModeVga640x480 = 0x12;
  static constexpr uint8_t kModeKeepMemory = 0x80;

  // Starts in text mode with the registers, palette and DAC the BIOS leaves.
  explicit Vga(Machine& machine);
  ~Vga() override;
  Vga(const Vga&) = delete;
  Vga& operator=(const Vga&) = delete;

  // BIOS mode set (INT 10h AH=0): 03h text, 12h 640 × 480 × 16; bit 7 keeps video memory.
  // Loads the mode's register defaults, attribute palette and DAC. False for other modes.
  bool SetMode(uint8_t bios_mode);
  bool graphics_mode() const { return graphics_mode_; }

  // --- CPU access to A000:offset through the graphics controller ---
  // A read loads all four latches and returns per the read mode (0: the read-map plane,
  // 1: colour compare); a write goes through the write mode, map mask and bit mask.
  uint8_t Read(uint16_t offset);
  void Write(uint16_t offset, uint8_t value);

  uint8_t PortRead(uint16_t port) override;
  void PortWrite(uint16_t port, uint8_t value) override;

  // --- Direct access for the graphics library (no register effects) ---
  uint8_t* plane(int p) { return planes_[p].data(); }
  const uint8_t* plane(int p) const { return planes_[p].data(); }
  void MarkFrameChanged() { changes_.MarkAll(); }
  // The pixels x1..x2, y1..y2 (screen coordinates, inclusive) were drawn directly.
  void MarkChanged(int x1, int y1, int x2, int y2) { changes_.MarkRect(x1, y1, x2, y2); }

  // --- Register state ---
  uint8_t graphics_register(int index) const { return gc_[index]; }
  uint8_t sequencer_register(int index) const { return seq_[index]; }
  uint8_t attribute_register(int index) const { return attr_[index]; }
  // As the BIOS palette service does (INT 10h AX=1000h); palette entries keep 6 bits.
  void set_attribute_register(int index, uint8_t value);
  uint8_t latch(int p) const { return latches_[p]; }
  void GetDac(int index, uint8_t& red, uint8_t& green, uint8_t& blue) const;
  void SetDac(int index, uint8_t red, uint8_t green, uint8_t blue);

  // --- Retrace, from machine time ---
  uint8_t InputStatus1() const;
  bool InVerticalRetrace() const { return (InputStatus1() & kStatusVerticalRetrace) != 0; }
  // Number of the frame being displayed at machine time `now_us` (counts retraces).
  static uint64_t FrameNumber(uint64_t now_us) { return now_us * kFrameHz / 1000000; }
  // The first machine time after `now_us` at which the retrace bit changes (retrace starts, or
  // ends with the frame).
  static uint64_t NextRetraceChangeUs(uint64_t now_us);
  // A read of 3DAh right after another one (no other VGA port between, within
  // kStatusSpinGapUs) that finds the retrace bit unchanged is a program spinning on it: instead
  // of letting it spin, machine time passes to the bit's next change (the host sleeps, or the
  // virtual clock jumps), and the read reports the changed bit, as the spin would have seen it.
  static constexpr uint64_t kStatusSpinGapUs = 50;

  // --- Front ends ---
  // True once after video memory, the palette or the DAC changed.
  bool TakeFrameChanged();
  // Adds the cells changed since the last take to `into` (a palette or DAC change counts as
  // every cell), and starts over.
  void TakeChanges(ScreenChanges& into);
  // kWidth × kHeight colour numbers 0..15, row by row.
  void RenderIndexed(uint8_t* pixels) const;
  // The same for the cells `cells` marks only; the rest of `pixels` is left as it is.
  void RenderIndexed(uint8_t* pixels, const ScreenChanges& cells) const;
  // The 0xRRGGBB colour that colour number `colour` shows now: DAC[attribute palette[colour]].
  uint32_t ColourRgb(int colour) const;
  // kWidth × kHeight pixels of 0xRRGGBB, row by row.
  void RenderRgb(uint32_t* pixels) const;

 private:
  struct DacEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
  };

  void LoadModeRegisters();
  void LoadDefaultDac();
  uint8_t DacIndexOf(int colour) const;
  uint8_t ReadDacData();
  void WriteDacData(uint8_t value);
  void WriteAttribute(uint8_t value);
  uint8_t ReadInputStatus1();
  // Lets machine time pass to `t_us` as a waiting program does; false when the wait was cut
  // short by scripted input that the program must see at once (virtual clock).
  bool WaitUntil(uint64_t t_us);

  Machine& machine_;
  std::array<std::array<uint8_t, kPlaneBytes>, kPlanes> planes_{};
  std::array<uint8_t, kPlanes> latches_{};
  std::array<uint8_t, kGcRegisters> gc_{};
  std::array<uint8_t, kSeqRegisters> seq_{};
  std::array<uint8_t, kAttrRegisters> attr_{};
  std::array<uint8_t, kCrtcRegisters> crtc_{};
  std::array<DacEntry, kDacEntries> dac_{};
  uint8_t gc_index_ = 0;
  uint8_t seq_index_ = 0;
  uint8_t crtc_index_ = 0;
  uint8_t attr_index_ = 0;  // with the palette address source bit
  bool attr_expect_data_ = false;
  uint8_t misc_output_ = 0;
  uint8_t feature_control_ = 0;
  uint8_t dac_pixel_mask_ = 0xFF;
  uint8_t dac_write_index_ = 0;
  uint8_t dac_read_index_ = 0;
  uint8_t dac_state_ = 0;  // 0: last index written was 3C8h (write), 3: 3C7h (read)
  int dac_write_component_ = 0;
  int dac_read_component_ = 0;
  std::array<uint8_t, 3> dac_pending_{};
  bool graphics_mode_ = false;
  ScreenChanges changes_;
  // The last read of 3DAh, for recognising a spin on it.
  bool status_read_last_ = false;  // no other VGA port access since
  uint64_t status_read_us_ = 0;
  uint8_t status_read_value_ = 0;
};

// The program's own accesses to video memory at A000:offset (each costs a microsecond of
// machine time, like an ISA bus cycle). Without a VGA, reads give FFh and writes are lost.
uint8_t VideoRead(uint16_t offset);
void VideoWrite(uint16_t offset, uint8_t value);

}  // namespace vpc
