/*
 * Serves a program's extended-memory calls from host vectors kept in a map by handle. A program
 * first asks whether a driver is present, then fetches the entry pointer, and calls through it
 * with a register record; the entry looks up the current machine's Xms device and hands the record
 * to its dispatcher. Allocation, release and resizing keep used_kb_ equal to the summed size of
 * the blocks, on which the free-memory figure rests. Results go back in the same record, with AX 0
 * and a code in BL on failure.
 */
#include "platform/sound/xms.h"

#include <cstring>

#include "platform/machine/current.h"

namespace vpc {
namespace {

constexpr uint64_t kCallUs = 2;
// Copying through protected mode on a 386: about 64 bytes a microsecond.
constexpr uint32_t kMoveBytesPerUs = 64;
constexpr uint32_t kKib = 1024;

uint8_t High(uint16_t value) { return static_cast<uint8_t>(value >> 8); }

}  // namespace

Xms::Xms(Machine& machine, uint32_t size_kb) : machine_(machine), size_kb_(size_kb) {}

// Only AX and BL change; BH and DX keep the caller's values.
void Xms::Fail(XmsRegisters& regs, uint8_t error) {
  regs.ax = 0;
  regs.bx = static_cast<uint16_t>((regs.bx & 0xFF00) | error);
}

const std::vector<uint8_t>* Xms::Block(uint16_t handle) const {
  const auto it = blocks_.find(handle);
  return it == blocks_.end() ? nullptr : &it->second;
}

void Xms::Call(XmsRegisters& regs) {
  machine_.Spend(kCallUs);
  switch (High(regs.ax)) {
    case kGetVersion:
      regs.ax = kVersion;
      regs.bx = kDriverRevision;
      regs.dx = 0;  // no HMA
      return;
    case kQueryFree:
      // Blocks are not fragmented in this model: the largest free block is all that is free.
      regs.ax = static_cast<uint16_t>(free_kb() > 0xFFFF ? 0xFFFF : free_kb());
      regs.dx = regs.ax;
      regs.bx = static_cast<uint16_t>(regs.bx & 0xFF00);
      if (free_kb() == 0) regs.bx |= kErrNoMemory;
      return;
    case kAllocate:
      Allocate(regs);
      return;
    case kFree:
      Release(regs);
      return;
    case kMove:
      Move(regs);
      return;
    case kLock:
      // The blocks live outside the machine's address space, so none can be locked to a
      // physical address.
      Fail(regs, kErrLockFailed);
      return;
    case kUnlock:
      // Locking always fails, so a known handle can only be reported as not locked.
      Fail(regs, blocks_.count(regs.dx) ? kErrNotLocked : kErrBadHandle);
      return;
    case kHandleInfo: {
      const auto it = blocks_.find(regs.dx);
      if (it == blocks_.end()) {
        Fail(regs, kErrBadHandle);
        return;
      }
      regs.ax = 1;
      // With three blocks held this gives 32 - 3 = 29, or 001Dh: BH stays 0 because the count
      // never exceeds 32.
      regs.bx = static_cast<uint16_t>(kHandles - blocks_.size());  // BH lock count 0, BL free handles
      regs.dx = static_cast<uint16_t>(it->second.size() / kKib);
      return;
    }
    case kReallocate:
      Reallocate(regs);
      return;
    default:
      Fail(regs, kErrNotImplemented);
      return;
  }
}

void Xms::Allocate(XmsRegisters& regs) {
  const uint32_t kb = regs.dx;
  if (blocks_.size() >= static_cast<size_t>(kHandles)) {
    Fail(regs, kErrNoHandles);
    return;
  }
  if (kb > free_kb()) {
    Fail(regs, kErrNoMemory);
    return;
  }
  // Takes the lowest unused handle, starting at 1 because 0 means conventional memory in a move.
  // With 1 and 3 in use the next is 2. The handle limit checked above keeps the search within 1 to
  // 32.
  uint16_t handle = 1;
  while (blocks_.count(handle)) ++handle;
  blocks_[handle].assign(static_cast<size_t>(kb) * kKib, 0);
  used_kb_ += kb;
  regs.ax = 1;
  regs.dx = handle;
}

void Xms::Release(XmsRegisters& regs) {
  const auto it = blocks_.find(regs.dx);
  if (regs.dx == 0 || it == blocks_.end()) {
    Fail(regs, kErrBadHandle);
    return;
  }
  used_kb_ -= static_cast<uint32_t>(it->second.size() / kKib);
  blocks_.erase(it);
  regs.ax = 1;
}

void Xms::Reallocate(XmsRegisters& regs) {
  const auto it = blocks_.find(regs.dx);
  if (regs.dx == 0 || it == blocks_.end()) {
    Fail(regs, kErrBadHandle);
    return;
  }
  const uint32_t old_kb = static_cast<uint32_t>(it->second.size() / kKib);
  const uint32_t new_kb = regs.bx;
  // Only the growth has to fit: going from 100 to 120 KiB needs 20 KiB free, and shrinking always
  // passes.
  if (new_kb > old_kb && new_kb - old_kb > free_kb()) {
    Fail(regs, kErrNoMemory);
    return;
  }
  // Kept contents stay in place up to the smaller size, and added space reads as zero. Resizing
  // may move the storage, so earlier pointers into the block must not be reused.
  it->second.resize(static_cast<size_t>(new_kb) * kKib, 0);
  used_kb_ = used_kb_ - old_kb + new_kb;
  regs.ax = 1;
}

// A nonzero handle must already be known to exist, since the lookup is used unchecked; Move tests
// both handles first.
uint8_t* Xms::Resolve(uint16_t handle, uint32_t offset, uint32_t length) {
  if (handle == 0) {
    const uint32_t linear = PhysicalMemory::Linear(static_cast<uint16_t>(offset >> 16),
                                                   static_cast<uint16_t>(offset));
    if (!PhysicalMemory::InRange(linear, length)) return nullptr;
    return machine_.memory().At(linear);
  }
  auto it = blocks_.find(handle);
  // Summed in 64 bits, because offset FFFFFFF0h plus length 20h would wrap to 10h in 32 bits and
  // pass the range test.
  const uint64_t end = static_cast<uint64_t>(offset) + length;
  if (end > it->second.size()) return nullptr;
  return it->second.data() + offset;
}

void Xms::Move(XmsRegisters& regs) {
  if (!regs.move) {
    Fail(regs, kErrNotImplemented);
    return;
  }
  const XmsMoveRecord& m = *regs.move;
  if (m.source_handle != 0 && !blocks_.count(m.source_handle)) {
    Fail(regs, kErrBadSourceHandle);
    return;
  }
  if (m.dest_handle != 0 && !blocks_.count(m.dest_handle)) {
    Fail(regs, kErrBadDestHandle);
    return;
  }
  // The driver moves words: an odd length is refused.
  if (m.length & 1) {
    Fail(regs, kErrBadLength);
    return;
  }
  const uint8_t* source = Resolve(m.source_handle, m.source_offset, m.length);
  if (!source) {
    Fail(regs, kErrBadSourceOffset);
    return;
  }
  uint8_t* dest = Resolve(m.dest_handle, m.dest_offset, m.length);
  if (!dest) {
    Fail(regs, kErrBadDestOffset);
    return;
  }
  // Both sides are resolved before any byte is written, so a refused move changes no memory.
  // Source and destination may overlap within one block or in conventional memory, which memmove
  // handles.
  std::memmove(dest, source, m.length);
  // The division rounds down: 1000 bytes cost 15 microseconds, and fewer than 64 add nothing
  // beyond the call's own charge.
  machine_.Spend(m.length / kMoveBytesPerUs);
  regs.ax = 1;
  regs.bx = static_cast<uint16_t>(regs.bx & 0xFF00);
}

uint8_t XmsInstallationCheck() {
  Machine& machine = Current();
  machine.Spend(kCallUs);
  const Xms* xms = machine.Find<Xms>();
  // Without a driver the multiplex interrupt leaves AL as it was (43h).
  return xms && xms->installed() ? Xms::kInstalled : 0x43;
}

namespace {
// A plain function pointer carries no object, so the device is looked up again on each call.
void DriverEntry(XmsRegisters& regs) {
  Xms* xms = Current().Find<Xms>();
  if (!xms || !xms->installed()) {
    regs.ax = 0;
    regs.bx = static_cast<uint16_t>((regs.bx & 0xFF00) | Xms::kErrNotImplemented);
    return;
  }
  xms->Call(regs);
}
}  // namespace

XmsDriverEntry XmsDriverAddress() {
  Machine& machine = Current();
  machine.Spend(kCallUs);
  const Xms* xms = machine.Find<Xms>();
  return xms && xms->installed() ? &DriverEntry : nullptr;
}

}  // namespace vpc
