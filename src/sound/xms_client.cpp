#include "sound/xms_client.h"

#include "platform/sound/xms.h"
#include "sound/sound_data_area.h"

namespace {

constexpr uint8_t kFnAllocate = 0x09;
constexpr uint8_t kFnFree = 0x0A;
constexpr uint8_t kFnMove = 0x0B;
constexpr uint32_t kMaxKib = 0xFFFF;

bool g_checked = false;
vpc::XmsDriverEntry g_entry = nullptr;

bool Call(uint8_t function, vpc::XmsRegisters& regs) {
  if (!g_entry) return false;
  regs.ax = static_cast<uint16_t>(function << 8);
  g_entry(regs);
  return regs.ax == 1;
}

bool MoveEven(uint16_t source_handle, uint32_t source_offset, uint16_t dest_handle, uint32_t dest_offset,
              uint32_t length) {
  if (length == 0) return true;
  const vpc::XmsMoveRecord record{length, source_handle, source_offset, dest_handle, dest_offset};
  vpc::XmsRegisters regs;
  regs.move = &record;
  return Call(kFnMove, regs);
}

// The conventional address a move offset of handle 0 names.
FarPtr Conventional(uint32_t offset) {
  return FarPtr{static_cast<uint16_t>(offset >> 16), static_cast<uint16_t>(offset)};
}

// The byte at `offset` of a move side, read through the temporary word when it is in XMS.
bool ReadByte(uint16_t handle, uint32_t offset, FarPtr temp, uint8_t& value) {
  if (handle == 0) {
    value = *Conventional(offset).Plus(0).data();
    return true;
  }
  if (!MoveEven(handle, offset & ~1u, 0, XmsConventional(temp), 2)) return false;
  value = temp.data()[offset & 1];
  return true;
}

}  // namespace

bool XmsInit() {
  if (!g_checked) {
    g_checked = true;
    if (vpc::XmsInstallationCheck() == vpc::Xms::kInstalled) g_entry = vpc::XmsDriverAddress();
    // The move's temporary word must exist before a move can run at interrupt time.
    if (g_entry && SoundDataArea().null()) g_entry = nullptr;
  }
  return g_entry != nullptr;
}

void XmsForget() {
  g_checked = false;
  g_entry = nullptr;
}

uint16_t XmsAlloc(uint32_t bytes) {
  if (!XmsInit()) return 0;
  const uint32_t kib = bytes == 0 ? 1 : (bytes - 1) / 1024 + 1;
  // A count that does not fit the driver's 16-bit register would get a smaller block.
  if (kib > kMaxKib) return 0;
  vpc::XmsRegisters regs;
  regs.dx = static_cast<uint16_t>(kib);
  if (!Call(kFnAllocate, regs)) return 0;
  return regs.dx;
}

void XmsFree(uint16_t handle) {
  if (!XmsInit() || handle == 0) return;
  vpc::XmsRegisters regs;
  regs.dx = handle;
  Call(kFnFree, regs);
}

bool XmsMove(uint16_t source_handle, uint32_t source_offset, uint16_t dest_handle, uint32_t dest_offset,
             uint32_t length) {
  if (!g_entry) return false;
  const uint32_t even = length & ~1u;
  if (!MoveEven(source_handle, source_offset, dest_handle, dest_offset, even)) return false;
  if (even == length) return true;
  // The last byte, through the aligned word that contains it.
  const FarPtr temp = SoundDataArea().Plus(kDataAreaXmsWord);
  const uint32_t last_source = source_handle == 0 ? XmsConventional(Conventional(source_offset).Plus(even))
                                                  : source_offset + even;
  uint8_t value = 0;
  if (!ReadByte(source_handle, last_source, temp, value)) return false;
  if (dest_handle == 0) {
    *Conventional(dest_offset).Plus(even).data() = value;
    return true;
  }
  const uint32_t last_dest = dest_offset + even;
  if (!MoveEven(dest_handle, last_dest & ~1u, 0, XmsConventional(temp), 2)) return false;
  temp.data()[last_dest & 1] = value;
  return MoveEven(0, XmsConventional(temp), dest_handle, last_dest & ~1u, 2);
}
