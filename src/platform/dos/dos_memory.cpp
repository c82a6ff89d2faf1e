/*
 * Offers the DOS memory services as plain functions on top of the active Dos object. Allocation,
 * freeing and resizing go to its arena, with the current PSP as owner and the strategy kept in
 * Dos, while the upper-memory link lives in the arena. With no active Dos the calls give
 * kDosInvalidFunction, 0, false or nullptr. DosPlaceNextBlock shapes the free memory so that a
 * later DosAllocateMemory lands on a chosen segment.
 */
#include "platform/dos/dos_memory.h"

#include "platform/dos/dos.h"

namespace vpc {

DosError DosAllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
  segment = 0;
  largest = 0;
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  return dos->arena().Allocate(paragraphs, dos->psp_segment(), dos->allocation_strategy(), segment, largest);
}

DosError DosFreeMemory(uint16_t segment) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  return dos->arena().Free(segment);
}

DosError DosResizeMemory(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
  largest = 0;
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  return dos->arena().Resize(segment, paragraphs, largest);
}

uint8_t DosGetAllocStrategy() {
  Dos* dos = Dos::Active();
  return dos == nullptr ? 0 : dos->allocation_strategy();
}

DosError DosSetAllocStrategy(uint8_t strategy) {
  Dos* dos = Dos::Active();
  if (dos == nullptr || !DosMemoryArena::ValidStrategy(strategy)) return kDosInvalidFunction;
  dos->set_allocation_strategy(strategy);
  return kDosOk;
}

bool DosGetUmbLink() {
  Dos* dos = Dos::Active();
  return dos != nullptr && dos->arena().upper_linked();
}

DosError DosSetUmbLink(bool linked) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  return dos->arena().SetUpperLinked(linked);
}

uint8_t* DosSegmentPointer(uint16_t segment, uint16_t offset) {
  Dos* dos = Dos::Active(0);
  return dos == nullptr ? nullptr : dos->machine().memory().At(PhysicalMemory::Linear(segment, offset));
}

// Finds the free block that holds the wanted range, covers the part the fit rule would use first
// with a filler, then asks Choose whether the next allocation would land on `segment`.
DosError DosPlaceNextBlock(uint16_t segment, uint16_t paragraphs, uint8_t strategy, bool umb_linked,
                           uint16_t& filler_segment) {
  filler_segment = 0;
  Dos* dos = Dos::Active();
  if (dos == nullptr || !DosMemoryArena::ValidStrategy(strategy)) return kDosInvalidFunction;
  DosMemoryArena& arena = dos->arena();
  const bool was_linked = arena.upper_linked();
  if (arena.has_upper_memory()) arena.SetUpperLinked(umb_linked);
  arena.Choose(paragraphs, strategy);  // lets the arena join its free neighbours first

  const bool last_fit = (strategy & 0x03) == kDosLastFit;
  const uint32_t start = segment;
  const uint32_t end = start + paragraphs;
  DosError result = kDosInsufficientMemory;
  // Blocks() returns a copy, so the arena may change inside the loop. At most one free block can
  // hold the range, hence the break after the first hit.
  for (const McbInfo& block : arena.Blocks()) {
    const uint32_t block_end = static_cast<uint32_t>(block.segment) + 1 + block.paragraphs;
    if (block.owner != DosMemoryArena::kOwnerFree || start < static_cast<uint32_t>(block.segment) + 1 ||
        end > block_end) {
      continue;
    }
    // Last fit takes the top of the free block: the filler fills what lies above the wanted
    // block. The other fits take the bottom: the filler fills what lies below it.
    uint32_t filler_mcb = 0, filler_paragraphs = 0;
    bool needs_filler = false;
    if (last_fit && end < block_end) {
      // For segment 8F80h, 100h paragraphs and a free block ending at 9FFFh, `end` is 9080h: the
      // filler's header goes there with F7Eh paragraphs, and the free block now ends at 9080h.
      needs_filler = true;
      filler_mcb = end;
      filler_paragraphs = block_end - end - 1;
    } else if (!last_fit && start - 1 > block.segment) {
      // The wanted block's own header needs the paragraph at start - 1, so the filler must stop
      // there. It may have 0 paragraphs and be a header alone.
      needs_filler = true;
      filler_mcb = block.segment;
      filler_paragraphs = start - 1 - block.segment - 1;
    }
    if (needs_filler) {
      if (arena.AllocateAt(static_cast<uint16_t>(filler_mcb), static_cast<uint16_t>(filler_paragraphs),
                           dos->psp_segment()) != kDosOk) {
        break;
      }
      filler_segment = static_cast<uint16_t>(filler_mcb + 1);
    }
    // Another free block may still suit the strategy better, such as an earlier one under first
    // fit; then the filler is given back.
    if (arena.Choose(paragraphs, strategy) == segment) {
      result = kDosOk;
    } else if (filler_segment != 0) {
      arena.Free(filler_segment);
      filler_segment = 0;
    }
    break;
  }
  if (arena.has_upper_memory()) arena.SetUpperLinked(was_linked);
  return result;
}

}  // namespace vpc
