#pragma once
// INT 21h memory blocks (48h, 49h, 4Ah), the allocation strategy (5800h/5801h) and the
// upper-memory link (5802h/5803h). Blocks live in the machine's first megabyte
// (dos_memory_arena.h), so a block's segment * 16 is its physical address, the one a DMA
// transfer uses. The program's own block (PSP, image, heap) and its environment come first;
// the rest of conventional memory is free, and with the link on, the upper memory blocks at
// D000h-EFFFh too.

#include <cstdint>

#include "platform/dos/dos_errors.h"

namespace vpc {

// 48h: a block of `paragraphs` (16 bytes each); on failure kDosInsufficientMemory and
// `largest` = the largest block there is (asking for FFFFh paragraphs is how DOS programs
// learn that).
DosError DosAllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest);
// 49h: kDosInvalidBlock for a segment that is not an allocated block.
DosError DosFreeMemory(uint16_t segment);
// 4Ah: grows into the free memory that follows the block, or shrinks it; on failure `largest`
// = the most it can have.
DosError DosResizeMemory(uint16_t segment, uint16_t paragraphs, uint16_t& largest);
// 5800h / 5801h: kDosFirstFit, kDosBestFit, kDosLastFit, optionally with kDosHighOnly or
// kDosHighFirst (dos_memory_arena.h); other values give kDosInvalidFunction.
uint8_t DosGetAllocStrategy();
DosError DosSetAllocStrategy(uint8_t strategy);
// 5802h / 5803h: kDosInvalidFunction when the machine has no upper memory.
bool DosGetUmbLink();
DosError DosSetUmbLink(bool linked);

// The machine's memory at segment:offset, for the program to use a block it allocated.
uint8_t* DosSegmentPointer(uint16_t segment, uint16_t offset = 0);

// For tests that need a block in a chosen place (a DMA buffer near a 64 KiB boundary):
// allocates a filler block so that the next DosAllocateMemory(paragraphs) made with
// `strategy` and the upper-memory link `umb_linked` returns exactly `segment`. The filler's
// segment comes back in `filler_segment` (0 when none was needed); free it afterwards with
// DosFreeMemory. kDosInsufficientMemory when no free block can be arranged that way. The
// strategy and link in force are left as they were.
//
// Example: a 4096-byte block 2 KiB below the 64 KiB boundary at 90000h, as a last-fit
// allocation with upper memory unlinked (what the sound layer's DosAllocLow does):
//   DosPlaceNextBlock(0x8F80, 256, kDosLastFit | kDosHighFirst, false, filler);
// With last fit the filler takes the memory above the block, so a later, larger last-fit
// allocation ends at the same place (0x9080 here) and starts lower.
DosError DosPlaceNextBlock(uint16_t segment, uint16_t paragraphs, uint8_t strategy, bool umb_linked,
                           uint16_t& filler_segment);

}  // namespace vpc
