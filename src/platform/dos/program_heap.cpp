/*
 * Manages a fixed arena as two maps keyed by offset, one of free blocks and one of handed-out
 * blocks. Allocate moves a range from the free map to the used map, and Release moves it back and
 * joins it with free neighbours. Together the maps cover the whole arena, so the free totals come
 * from walking the free map. The free functions at the end reach the heap through the current
 * machine and charge time for each call.
 */
#include "platform/dos/program_heap.h"

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

constexpr uint64_t kHeapCallUs = 2;

size_t RoundUp(size_t size) {
  // Rounds up to whole units: 20 becomes (20 + 15) / 16 * 16 = 32, and 32 stays 32.
  return (size + ProgramHeap::kGranularity - 1) / ProgramHeap::kGranularity * ProgramHeap::kGranularity;
}

ProgramHeap* ActiveHeap() {
  if (!HasCurrent()) return nullptr;
  Machine& machine = Current();
  // The time is charged before the lookup, so a call costs the same on a machine without a heap.
  machine.Spend(kHeapCallUs);
  return machine.Find<ProgramHeap>();
}

}  // namespace

ProgramHeap::ProgramHeap(Machine& machine, size_t size_bytes) : machine_(machine) {
  const size_t units = (size_bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  own_ = std::make_unique<std::max_align_t[]>(units);
  Init(reinterpret_cast<uint8_t*>(own_.get()), size_bytes);
}

ProgramHeap::ProgramHeap(Machine& machine, Dos& dos) : machine_(machine) {
  uint8_t* base = machine_.memory().At(PhysicalMemory::Linear(dos.heap_segment(), 0));
  size_t size = dos.heap_size_bytes();
  // The megabyte is allocated with the default alignment (16), so a paragraph is aligned.
  const size_t misalignment = reinterpret_cast<uintptr_t>(base) % alignof(std::max_align_t);
  // Skipping to the next aligned address costs the heap those bytes, and a region smaller than the
  // skip leaves a heap of size 0.
  if (misalignment != 0) {
    const size_t skip = alignof(std::max_align_t) - misalignment;
    base += skip;
    size = size > skip ? size - skip : 0;
  }
  Init(base, size);
}

void ProgramHeap::Init(uint8_t* base, size_t size_bytes) {
  base_ = base;
  // Rounds down, so a tail shorter than 16 bytes is left out and each offset and size stays a
  // multiple of 16.
  size_ = size_bytes / kGranularity * kGranularity;
  if (size_ > 0) free_[0] = size_;
}

void* ProgramHeap::Allocate(size_t size_bytes) {
  // Testing against size_ before rounding keeps RoundUp from overflowing on huge sizes.
  if (size_bytes == 0 || size_bytes > size_) return nullptr;
  const size_t size = RoundUp(size_bytes);
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->second < size) continue;
    const size_t offset = it->first;
    const size_t rest = it->second - size;
    free_.erase(it);
    if (rest > 0) free_[offset + size] = rest;
    used_[offset] = size;
    return base_ + offset;
  }
  return nullptr;
}

bool ProgramHeap::Release(void* block, size_t size_bytes) {
  if (block == nullptr) return true;
  const auto* bytes = static_cast<const uint8_t*>(block);
  // Contains comes first so that the offset is computed just for pointers into the arena. A
  // pointer into the middle of a block is not a key in used_ and fails too.
  const auto used = Contains(block) ? used_.find(static_cast<size_t>(bytes - base_)) : used_.end();
  if (used == used_.end() || used->second != RoundUp(size_bytes)) {
    ++invalid_frees_;
    return false;
  }
  size_t offset = used->first;
  size_t size = used->second;
  used_.erase(used);
  // The first free block after the released one is the only candidate for joining behind it, and
  // its predecessor the only one in front. In a 64-byte heap, releasing offset 0, size 32, with 32
  // free at offset 32 gives one block of 64.
  auto next = free_.lower_bound(offset);
  if (next != free_.end() && next->first == offset + size) {
    size += next->second;
    next = free_.erase(next);
  }
  if (next != free_.begin()) {
    auto previous = std::prev(next);
    if (previous->first + previous->second == offset) {
      offset = previous->first;
      size += previous->second;
      free_.erase(previous);
    }
  }
  free_[offset] = size;
  return true;
}

size_t ProgramHeap::free_bytes() const {
  size_t total = 0;
  for (const auto& [offset, size] : free_) total += size;
  return total;
}

size_t ProgramHeap::largest_free_block() const {
  size_t largest = 0;
  for (const auto& [offset, size] : free_) largest = std::max(largest, size);
  return largest;
}

bool ProgramHeap::Contains(const void* pointer) const {
  const uintptr_t at = reinterpret_cast<uintptr_t>(pointer);
  const uintptr_t base = reinterpret_cast<uintptr_t>(base_);
  return at >= base && at - base < size_;
}

void* GetMem(size_t size_bytes) {
  ProgramHeap* heap = ActiveHeap();
  return heap == nullptr ? nullptr : heap->Allocate(size_bytes);
}

void FreeMem(void* block, size_t size_bytes) {
  if (ProgramHeap* heap = ActiveHeap()) heap->Release(block, size_bytes);
}

size_t MemAvail() {
  const ProgramHeap* heap = ActiveHeap();
  return heap == nullptr ? 0 : heap->free_bytes();
}

size_t MaxAvail() {
  const ProgramHeap* heap = ActiveHeap();
  return heap == nullptr ? 0 : heap->largest_free_block();
}

}  // namespace vpc
