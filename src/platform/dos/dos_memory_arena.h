#pragma once
// DOS memory blocks in the machine's first megabyte: a chain of memory control blocks (MCBs),
// real 16-byte arena headers in memory, as DOS keeps them:
//   byte 0    'M' (another block follows) or 'Z' (the last block of the chain)
//   word 1    owner: the PSP segment of the owning program, 0 = free, 8 = DOS itself
//   word 3    size of the block in paragraphs, not counting the header
//   bytes 8.. name of the owning program (DOS 4+), up to 8 characters
// The block's memory starts at the paragraph after its header. Conventional memory ends at
// A000h; with upper memory, the header at 9FFFh links the chain over the adapter area
// (A000h-CFFFh, owned by DOS) to the upper memory blocks at D000h-EFFFh. Unlinking the upper
// memory turns that header into the end of the chain ('Z'), as DOS 5+ does.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/machine/memory.h"

namespace vpc {

// Allocation strategy values of INT 21h 5801h.
inline constexpr uint8_t kDosFirstFit = 0x00;
inline constexpr uint8_t kDosBestFit = 0x01;
inline constexpr uint8_t kDosLastFit = 0x02;
inline constexpr uint8_t kDosHighOnly = 0x40;   // upper memory only
inline constexpr uint8_t kDosHighFirst = 0x80;  // upper memory, then conventional

struct McbInfo {
  uint16_t segment = 0;  // of the header; the block's memory starts at segment + 1
  char type = 0;         // 'M' or 'Z'
  uint16_t owner = 0;
  uint16_t paragraphs = 0;
};

class DosMemoryArena {
 public:
  static constexpr char kTypeMiddle = 'M';
  static constexpr char kTypeLast = 'Z';
  static constexpr uint16_t kOwnerFree = 0;
  static constexpr uint16_t kOwnerDos = 8;
  static constexpr uint16_t kConventionalEnd = 0xA000;
  static constexpr uint16_t kLinkMcb = 0x9FFF;
  static constexpr uint16_t kUpperStart = 0xD000;
  static constexpr uint16_t kUpperEnd = 0xF000;
  static constexpr uint32_t kMcbOffsetType = 0;
  static constexpr uint32_t kMcbOffsetOwner = 1;
  static constexpr uint32_t kMcbOffsetSize = 3;
  static constexpr uint32_t kMcbOffsetName = 8;
  static constexpr size_t kNameLength = 8;

  // One free block from `first_mcb` to the end of conventional memory, and the upper memory
  // blocks (unlinked) when `upper_memory`.
  DosMemoryArena(PhysicalMemory& memory, uint16_t first_mcb, bool upper_memory);

  uint16_t first_mcb() const { return first_mcb_; }
  bool has_upper_memory() const { return upper_memory_; }
  bool upper_linked() const;
  DosError SetUpperLinked(bool linked);

  static bool ValidStrategy(uint8_t strategy);

  // INT 21h 48h: a block of `paragraphs` for `owner`; on failure kDosInsufficientMemory and
  // `largest` = the largest block the strategy could have given.
  DosError Allocate(uint16_t paragraphs, uint16_t owner, uint8_t strategy, uint16_t& segment,
                    uint16_t& largest);
  // The segment Allocate would return now (0 when it would fail); changes nothing but the
  // merging of neighbouring free blocks, which DOS also does on every search.
  uint16_t Choose(uint16_t paragraphs, uint8_t strategy);
  // INT 21h 49h.
  DosError Free(uint16_t segment);
  // INT 21h 4Ah; on failure `largest` = the most the block can grow to.
  DosError Resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest);
  // Places a block with its header exactly at `mcb`, carved out of the free block that holds
  // it (for the system's own blocks at start-up, and for tests that need a block in a chosen
  // place). kDosInsufficientMemory when no free block holds that range.
  DosError AllocateAt(uint16_t mcb, uint16_t paragraphs, uint16_t owner);
  void SetName(uint16_t segment, std::string_view name);

  // Every block of the chain, upper memory included even when unlinked; empty when the chain
  // is damaged (a header overwritten by the program).
  std::vector<McbInfo> Blocks() const;

 private:
  McbInfo Read(uint16_t mcb) const;
  void Write(const McbInfo& block);
  // Walks a chain from `start` to its 'Z'; false when a header is damaged.
  bool Walk(uint16_t start, std::vector<McbInfo>& out) const;
  // Joins neighbouring free blocks (DOS does this while it searches).
  bool Merge();
  // The searched blocks, in chain order: conventional memory and the upper memory blocks.
  bool Areas(std::vector<McbInfo>& conventional, std::vector<McbInfo>& upper);
  bool Find(uint16_t mcb, McbInfo& out) const;
  // The free block Allocate would carve from.
  DosError Select(uint16_t paragraphs, uint8_t strategy, McbInfo& chosen, uint16_t& largest);
  uint16_t Carve(const McbInfo& free_block, uint16_t paragraphs, uint16_t owner, bool from_top);

  PhysicalMemory& memory_;
  uint16_t first_mcb_;
  bool upper_memory_;
};

}  // namespace vpc
