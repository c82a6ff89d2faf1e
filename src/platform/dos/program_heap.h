#pragma once
// The program's heap (Pascal's GetMem and FreeMem): a bounded arena with first-fit allocation
// and coalescing of neighbouring free blocks, so MemAvail (all free bytes) and MaxAvail (the
// largest free block) mean what they mean to a DOS program, and an allocation that does not
// fit yields nullptr. Blocks are handed out in 16-byte units, aligned for any type.
//
// On a machine with DOS the heap lies inside the program's block of conventional memory (after
// its PSP and image); on its own it uses memory of its own.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/machine/machine.h"

namespace vpc {

class Dos;

class ProgramHeap final : public Device {
 public:
  static constexpr size_t kDefaultSizeBytes = 400 * 1024;
  static constexpr size_t kGranularity = 16;

  explicit ProgramHeap(Machine& machine, size_t size_bytes = kDefaultSizeBytes);
  ProgramHeap(Machine& machine, Dos& dos);

  // nullptr when no free block is large enough, and for a size of 0.
  void* Allocate(size_t size_bytes);
  // Frees a block with the size it was allocated with, as Pascal's FreeMem does. A pointer the
  // heap did not hand out, or a size that does not match, frees nothing (the heap stays
  // intact) and is counted in invalid_frees().
  bool Release(void* block, size_t size_bytes);

  size_t size_bytes() const { return size_; }
  size_t free_bytes() const;
  size_t largest_free_block() const;
  int invalid_frees() const { return invalid_frees_; }
  // True when `pointer` lies inside the heap.
  bool Contains(const void* pointer) const;

 private:
  void Init(uint8_t* base, size_t size_bytes);

  Machine& machine_;
  std::unique_ptr<std::max_align_t[]> own_;
  uint8_t* base_ = nullptr;
  size_t size_ = 0;
  std::map<size_t, size_t> free_;  // offset -> size, never two neighbours
  std::map<size_t, size_t> used_;  // offset -> size
  int invalid_frees_ = 0;
};

// Act on the ProgramHeap of the current machine.
void* GetMem(size_t size_bytes);
void FreeMem(void* block, size_t size_bytes);
size_t MemAvail();
size_t MaxAvail();

}  // namespace vpc
