/*
 * Emulates a VGA adapter as register state that port accesses change and memory accesses consult.
 * Read fills one latch per plane, and Write merges CPU data with those latches, so a write that
 * must preserve neighbouring pixels needs a read of the same offset first. SetMode puts registers,
 * DAC and latches into a known state, and the constructor relies on it for the initial one. Writes
 * to memory, the palette or the DAC are noted in a shared change map, which the Take functions
 * hand over and empty. Input status is not stored but computed from machine time.
 */
#include "platform/video/vga.h"

#include "platform/machine/current.h"

namespace vpc {
namespace {

constexpr uint64_t kMemoryAccessUs = 1;
constexpr uint8_t kPaletteEntryMask = 0x3F;
constexpr uint8_t kDacComponentMask = 0x3F;
constexpr uint8_t kDacStateWrite = 0x00;
constexpr uint8_t kDacStateRead = 0x03;
// 60 * 525 * 800 gives 25,200,000 dots a second, and a frame is 420,000 dots.
constexpr uint64_t kDotsPerSecond = Vga::kFrameHz * Vga::kLinesPerFrame * Vga::kDotsPerLine;
constexpr uint64_t kDotsPerFrame = Vga::kLinesPerFrame * Vga::kDotsPerLine;

// Each array is indexed by register number, so the order of the values in the tables below
// matters.
struct ModeRegisters {
  std::array<uint8_t, Vga::kGcRegisters> gc;
  std::array<uint8_t, Vga::kSeqRegisters> seq;
  std::array<uint8_t, Vga::kAttrRegisters> attr;
  std::array<uint8_t, Vga::kCrtcRegisters> crtc;
  uint8_t misc_output;
};

// The register values the BIOS programs for each mode (standard VGA parameter tables).
constexpr ModeRegisters kText80x25 = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
    {0x03, 0x00, 0x03, 0x00, 0x02},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
     0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00},
    {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
    0x67};

constexpr ModeRegisters kGraphics640x480 = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF},
    {0x03, 0x01, 0x0F, 0x00, 0x06},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
     0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x01, 0x00, 0x0F, 0x00, 0x00},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF},
    0xE3};

// Bits shifted out on the right come back on the left: 0x81 rotated by 1 gives 0xC0.
constexpr uint8_t RotateRight(uint8_t value, int count) {
  count &= 7;
  return count == 0 ? value : static_cast<uint8_t>((value >> count) | (value << (8 - count)));
}

// Spreads one plane's bit of a colour over the eight pixels of a byte: colour 5 gives FF, 00, FF,
// 00 for planes 0 to 3.
constexpr uint8_t Expand(uint8_t bits, int p) { return (bits >> p) & 1 ? 0xFF : 0x00; }

// The ALU between the CPU data and the latch, then the bit mask choosing ALU or latch bits.
inline uint8_t Combine(uint8_t data, uint8_t latch, uint8_t function, uint8_t bit_mask) {
  uint8_t alu = data;
  switch (function) {
    case Vga::kFunctionAnd: alu = data & latch; break;
    case Vga::kFunctionOr: alu = data | latch; break;
    case Vga::kFunctionXor: alu = data ^ latch; break;
    default: break;
  }
  // With replace, data 0xFF, latch 0xA0 and mask 0x0F, the result is 0xAF: the upper four pixels
  // keep their latch bits.
  return static_cast<uint8_t>((alu & bit_mask) | (latch & ~bit_mask));
}

}  // namespace

Vga::Vga(Machine& machine) : machine_(machine) {
  machine_.io().Map(kAttributeIndexData, kMiscOutputRead, this);
  machine_.io().Map(kGraphicsIndex, kGraphicsData, this);
  machine_.io().Map(kCrtcIndex, kCrtcData, this);
  machine_.io().Map(kInputStatus1, kInputStatus1, this);
  SetMode(kModeText);
}

// The ranges must match those mapped in the constructor, so that no port stays routed to a
// destroyed object.
Vga::~Vga() {
  machine_.io().Unmap(kAttributeIndexData, kMiscOutputRead);
  machine_.io().Unmap(kGraphicsIndex, kGraphicsData);
  machine_.io().Unmap(kCrtcIndex, kCrtcData);
  machine_.io().Unmap(kInputStatus1, kInputStatus1);
}

// The keep-memory bit is stripped before the comparison, so 0x92 selects mode 0x12 without
// clearing the planes. An unsupported mode returns before any state changes. graphics_mode_ has to
// be set before LoadModeRegisters, which picks its table by it.
bool Vga::SetMode(uint8_t bios_mode) {
  const uint8_t mode = bios_mode & static_cast<uint8_t>(~kModeKeepMemory);
  if (mode != kModeText && mode != kModeVga640x480) return false;
  graphics_mode_ = mode == kModeVga640x480;
  LoadModeRegisters();
  LoadDefaultDac();
  if (!(bios_mode & kModeKeepMemory)) {
    for (auto& p : planes_) p.fill(0);
  }
  latches_.fill(0);
  changes_.MarkAll();
  return true;
}

void Vga::LoadModeRegisters() {
  const ModeRegisters& regs = graphics_mode_ ? kGraphics640x480 : kText80x25;
  gc_ = regs.gc;
  seq_ = regs.seq;
  attr_ = regs.attr;
  crtc_ = regs.crtc;
  misc_output_ = regs.misc_output;
  gc_index_ = seq_index_ = crtc_index_ = 0;
  attr_index_ = kAttrPaletteAddressSource;
  // The next write to 3C0h is taken as an index, whatever half-finished pair came before.
  attr_expect_data_ = false;
  dac_pixel_mask_ = 0xFF;
}

void Vga::LoadDefaultDac() {
  // The 64 EGA colours: bits 2/1/0 add 2/3 of red/green/blue, bits 5/4/3 add 1/3.
  for (int i = 0; i < kDacEntries; ++i) {
    DacEntry& e = dac_[i];
    if (i < 64) {
      // Entry 0x14 has bits 4 and 2 set, giving red 42, green 21, blue 0, which is brown; both
      // mode tables point palette entry 6 at it. Entry 0x3F reaches the 6-bit maximum, 42 + 21 =
      // 63.
      e.red = static_cast<uint8_t>(((i >> 2) & 1) * 42 + ((i >> 5) & 1) * 21);
      e.green = static_cast<uint8_t>(((i >> 1) & 1) * 42 + ((i >> 4) & 1) * 21);
      e.blue = static_cast<uint8_t>((i & 1) * 42 + ((i >> 3) & 1) * 21);
    } else {
      e = DacEntry{};
    }
  }
  dac_write_index_ = dac_read_index_ = 0;
  dac_write_component_ = dac_read_component_ = 0;
  dac_state_ = kDacStateWrite;
}

uint8_t Vga::Read(uint16_t offset) {
  // The latches load in both read modes, because a later Write depends on them. A 16-bit offset
  // cannot run past a 64 KiB plane.
  for (int p = 0; p < kPlanes; ++p) latches_[p] = planes_[p][offset];
  if (gc_[kGcMode] & kGcModeReadMode1) {
    // Colour compare: a bit is 1 where every plane that matters equals the compare colour.
    uint8_t differs = 0;
    for (int p = 0; p < kPlanes; ++p) {
      if ((gc_[kGcColourDontCare] >> p) & 1) {
        // XOR leaves a 1 wherever this plane disagrees with the compare colour. If no plane is
        // selected, nothing differs and the read returns 0xFF.
        differs |= latches_[p] ^ Expand(gc_[kGcColourCompare], p);
      }
    }
    return static_cast<uint8_t>(~differs);
  }
  return latches_[gc_[kGcReadMapSelect] & 3];
}

// The latches are not reloaded here: they hold the bytes of the last Read, whatever its offset.
// This is what makes write mode 1 a fast copy, since one read and one write move eight pixels in
// all enabled planes.
void Vga::Write(uint16_t offset, uint8_t value) {
  const uint8_t write_mode = gc_[kGcMode] & kGcModeWriteMask;
  const uint8_t function = (gc_[kGcDataRotate] >> kGcFunctionShift) & 3;
  const uint8_t rotated = RotateRight(value, gc_[kGcDataRotate] & 7);
  const uint8_t bit_mask = gc_[kGcBitMask];
  const uint8_t map_mask = seq_[kSeqMapMask];
  for (int p = 0; p < kPlanes; ++p) {
    if (!((map_mask >> p) & 1)) continue;
    const uint8_t latch = latches_[p];
    uint8_t result = latch;
    switch (write_mode) {
      case 0: {
        // Planes enabled for set/reset ignore the CPU byte and take a solid colour bit instead.
        const uint8_t data =
            (gc_[kGcEnableSetReset] >> p) & 1 ? Expand(gc_[kGcSetReset], p) : rotated;
        result = Combine(data, latch, function, bit_mask);
        break;
      }
      case 1:  // the latches as they are
        break;
      case 2: result = Combine(Expand(value, p), latch, function, bit_mask); break;
      default:  // 3: the rotated data, ANDed with the bit mask, masks the set/reset colour
        // Rotated data 0xF0 with bit mask 0x3C gives 0x30, so two pixels take the colour and the
        // other six keep their latch bits.
        result = Combine(Expand(gc_[kGcSetReset], p), latch, function,
                         static_cast<uint8_t>(rotated & bit_mask));
        break;
    }
    planes_[p][offset] = result;
  }
  changes_.MarkPlaneByte(offset);
}

uint8_t Vga::InputStatus1() const {
  const uint64_t dot = machine_.now_us() * kDotsPerSecond / 1000000 % kDotsPerFrame;
  const uint64_t line = dot / kDotsPerLine;
  const uint64_t column = dot % kDotsPerLine;
  uint8_t status = 0;
  if (line >= static_cast<uint64_t>(kHeight) || column >= static_cast<uint64_t>(kWidth)) {
    status |= kStatusDisplayDisabled;
  }
  if (line >= kRetraceFirstLine) status |= kStatusVerticalRetrace;
  return status;
}

uint8_t Vga::PortRead(uint16_t port) {
  // An access to another port breaks a run of status reads; 3DAh itself is exempt so that
  // consecutive reads can be recognised.
  if (port != kInputStatus1) status_read_last_ = false;
  switch (port) {
    case kAttributeIndexData: return attr_index_;
    case kAttributeDataRead: {
      const uint8_t index = attr_index_ & kAttrIndexMask;
      return index < kAttrRegisters ? attr_[index] : 0;
    }
    case kMiscOutputWrite: return 0;  // input status 0
    case kSequencerIndex: return seq_index_;
    case kSequencerData: return seq_index_ < kSeqRegisters ? seq_[seq_index_] : 0;
    case kDacPixelMask: return dac_pixel_mask_;
    case kDacReadIndex: return dac_state_;
    case kDacWriteIndex: return dac_write_index_;
    case kDacData: return ReadDacData();
    case kFeatureControlRead: return feature_control_;
    case kMiscOutputRead: return misc_output_;
    case kGraphicsIndex: return gc_index_;
    case kGraphicsData: return gc_index_ < kGcRegisters ? gc_[gc_index_] : 0;
    case kCrtcIndex: return crtc_index_;
    case kCrtcData: return crtc_index_ < kCrtcRegisters ? crtc_[crtc_index_] : 0;
    case kInputStatus1:
      attr_expect_data_ = false;  // reading it resets the attribute flip-flop to "index"
      return ReadInputStatus1();
    default: return 0xFF;
  }
}

void Vga::PortWrite(uint16_t port, uint8_t value) {
  status_read_last_ = false;
  switch (port) {
    case kAttributeIndexData: WriteAttribute(value); break;
    case kMiscOutputWrite: misc_output_ = value; break;
    case kSequencerIndex: seq_index_ = value & 0x07; break;
    case kSequencerData:
      if (seq_index_ < kSeqRegisters) seq_[seq_index_] = value;
      break;
    case kDacPixelMask:
      dac_pixel_mask_ = value;
      changes_.MarkAll();
      break;
    case kDacReadIndex:
      dac_read_index_ = value;
      // Choosing an index restarts at red, so a partly transferred triple is abandoned. Reading
      // and writing keep separate indexes and component counters.
      dac_read_component_ = 0;
      dac_state_ = kDacStateRead;
      break;
    case kDacWriteIndex:
      dac_write_index_ = value;
      dac_write_component_ = 0;
      dac_state_ = kDacStateWrite;
      break;
    case kDacData: WriteDacData(value); break;
    case kGraphicsIndex: gc_index_ = value & 0x0F; break;
    case kGraphicsData:
      if (gc_index_ < kGcRegisters) gc_[gc_index_] = value;
      break;
    case kCrtcIndex: crtc_index_ = value & 0x1F; break;
    case kCrtcData:
      if (crtc_index_ < kCrtcRegisters) crtc_[crtc_index_] = value;
      break;
    case kInputStatus1: feature_control_ = value; break;
    default: break;
  }
}

// One port carries index and data in turn: writing 0x06 and then 0x14 sets palette entry 6 to
// 0x14. The turn flips even when the index names no register, which keeps the pairs in step.
void Vga::WriteAttribute(uint8_t value) {
  if (!attr_expect_data_) {
    attr_index_ = value & (kAttrIndexMask | kAttrPaletteAddressSource);
  } else {
    const uint8_t index = attr_index_ & kAttrIndexMask;
    if (index < kAttrRegisters) set_attribute_register(index, value);
  }
  attr_expect_data_ = !attr_expect_data_;
}

void Vga::set_attribute_register(int index, uint8_t value) {
  if (index < 0 || index >= kAttrRegisters) return;
  attr_[index] = index < kAttrPaletteEntries ? (value & kPaletteEntryMask) : value;
  // A palette change can recolour pixels anywhere without touching the planes, so every cell is
  // marked.
  changes_.MarkAll();
}

uint8_t Vga::ReadDacData() {
  const DacEntry& e = dac_[dac_read_index_];
  const uint8_t component = dac_read_component_ == 0   ? e.red
                            : dac_read_component_ == 1 ? e.green
                                                       : e.blue;
  // After blue the index moves on by itself, and being 8 bits wide it wraps from 255 to 0.
  if (++dac_read_component_ == 3) {
    dac_read_component_ = 0;
    ++dac_read_index_;
  }
  return component;
}

void Vga::WriteDacData(uint8_t value) {
  // Components wait here until the third arrives, so an entry never holds a mix of old and new
  // colour.
  dac_pending_[dac_write_component_] = value & kDacComponentMask;
  if (++dac_write_component_ == 3) {
    dac_write_component_ = 0;
    SetDac(dac_write_index_, dac_pending_[0], dac_pending_[1], dac_pending_[2]);
    ++dac_write_index_;
  }
}

void Vga::GetDac(int index, uint8_t& red, uint8_t& green, uint8_t& blue) const {
  const DacEntry& e = dac_[index & 0xFF];
  red = e.red;
  green = e.green;
  blue = e.blue;
}

void Vga::SetDac(int index, uint8_t red, uint8_t green, uint8_t blue) {
  DacEntry& e = dac_[index & 0xFF];
  e.red = red & kDacComponentMask;
  e.green = green & kDacComponentMask;
  e.blue = blue & kDacComponentMask;
  changes_.MarkAll();
}

bool Vga::TakeFrameChanged() {
  const bool changed = changes_.Any();
  changes_.Clear();
  return changed;
}

// Shares one map with TakeFrameChanged: whichever runs first empties it, and the other then sees
// only later changes.
void Vga::TakeChanges(ScreenChanges& into) {
  into.Add(changes_);
  changes_.Clear();
}

uint8_t VideoRead(uint16_t offset) {
  Machine& machine = Current();
  // The time is charged before the adapter is looked up, so an access costs the same without one.
  machine.Spend(kMemoryAccessUs);
  Vga* vga = machine.Find<Vga>();
  return vga ? vga->Read(offset) : 0xFF;
}

void VideoWrite(uint16_t offset, uint8_t value) {
  Machine& machine = Current();
  machine.Spend(kMemoryAccessUs);
  if (Vga* vga = machine.Find<Vga>()) vga->Write(offset, value);
}

}  // namespace vpc
