/*
 * Keeps the DOS block chain inside emulated memory and does allocation, freeing and resizing by
 * rewriting its headers. Nothing about the chain is cached: each operation reads the headers
 * again, so what a program writes over them takes effect or is reported as damage. Searches run
 * Merge, sort the blocks into conventional and upper areas, pick one by strategy and split it with
 * Carve. Free only marks a block, leaving the joining to the next Merge. The header at kLinkMcb
 * belongs to DOS and keeps the two areas apart even when they are linked.
 */
#include "platform/dos/dos_memory_arena.h"

#include <algorithm>

namespace vpc {
namespace {

// More headers than this in one chain means the chain loops: it is damaged.
constexpr size_t kMaxBlocks = 0x10000 / 2;

// A header's paragraph number times 16 is its byte address: 9FFFh gives 9FFF0h.
uint32_t AddressOf(uint16_t mcb) { return static_cast<uint32_t>(mcb) << 4; }

}  // namespace

DosMemoryArena::DosMemoryArena(PhysicalMemory& memory, uint16_t first_mcb, bool upper_memory)
    : memory_(memory), first_mcb_(first_mcb), upper_memory_(upper_memory) {
  if (upper_memory_) {
    Write({first_mcb_, kTypeMiddle, kOwnerFree, static_cast<uint16_t>(kLinkMcb - first_mcb_ - 1)});
    // The size spans the adapter area, 3000h paragraphs, so that 9FFFh + 1 + 3000h = D000h.
    // Changing only the type to 'M' therefore joins the upper chain; it starts as 'Z', unlinked.
    Write({kLinkMcb, kTypeLast, kOwnerDos, static_cast<uint16_t>(kUpperStart - kLinkMcb - 1)});
    SetName(kLinkMcb + 1, "SC");
    Write({kUpperStart, kTypeLast, kOwnerFree, static_cast<uint16_t>(kUpperEnd - kUpperStart - 1)});
  } else {
    Write({first_mcb_, kTypeLast, kOwnerFree, static_cast<uint16_t>(kConventionalEnd - first_mcb_ - 1)});
  }
}

McbInfo DosMemoryArena::Read(uint16_t mcb) const {
  const uint32_t at = AddressOf(mcb);
  return {mcb, static_cast<char>(memory_.Read8(at + kMcbOffsetType)), memory_.Read16(at + kMcbOffsetOwner),
          memory_.Read16(at + kMcbOffsetSize)};
}

// Leaves the name bytes of the header as they are; SetName handles them separately.
void DosMemoryArena::Write(const McbInfo& block) {
  const uint32_t at = AddressOf(block.segment);
  memory_.Write8(at + kMcbOffsetType, static_cast<uint8_t>(block.type));
  memory_.Write16(at + kMcbOffsetOwner, block.owner);
  memory_.Write16(at + kMcbOffsetSize, block.paragraphs);
}

// Takes the block's memory segment, not its header. Shorter names are padded with zeros and longer
// ones cut to kNameLength.
void DosMemoryArena::SetName(uint16_t segment, std::string_view name) {
  const uint32_t at = AddressOf(static_cast<uint16_t>(segment - 1)) + kMcbOffsetName;
  for (size_t i = 0; i < kNameLength; ++i) {
    memory_.Write8(static_cast<uint32_t>(at + i), i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  }
}

bool DosMemoryArena::Walk(uint16_t start, std::vector<McbInfo>& out) const {
  // Held in 32 bits so that a corrupt size runs past FFFFh and is caught below instead of wrapping
  // round to a low address.
  uint32_t mcb = start;
  for (size_t count = 0; count < kMaxBlocks; ++count) {
    const McbInfo block = Read(static_cast<uint16_t>(mcb));
    if (block.type != kTypeMiddle && block.type != kTypeLast) return false;
    out.push_back(block);
    if (block.type == kTypeLast) return true;
    mcb += 1u + block.paragraphs;
    if (mcb >= 0xFFFF) return false;
  }
  return false;
}

// A linked chain reaches the upper blocks in the first walk. An unlinked one needs a second walk
// from kUpperStart, without which Free and Resize could not find upper blocks allocated earlier.
std::vector<McbInfo> DosMemoryArena::Blocks() const {
  std::vector<McbInfo> blocks;
  if (!Walk(first_mcb_, blocks)) return {};
  if (upper_memory_ && !upper_linked() && !Walk(kUpperStart, blocks)) return {};
  return blocks;
}

// The link state is the type byte of the header in memory; there is no separate flag to keep in
// step.
bool DosMemoryArena::upper_linked() const { return upper_memory_ && Read(kLinkMcb).type == kTypeMiddle; }

DosError DosMemoryArena::SetUpperLinked(bool linked) {
  if (!upper_memory_) return kDosInvalidFunction;
  McbInfo link = Read(kLinkMcb);
  if (link.type != kTypeMiddle && link.type != kTypeLast) return kDosMemoryBlocksDestroyed;
  link.type = linked ? kTypeMiddle : kTypeLast;
  Write(link);
  return kDosOk;
}

// The low six bits must be a fit rule from 0 to 2, and the two high bits may not both be set: 41h
// (best fit, high only) passes, 03h and C0h do not.
bool DosMemoryArena::ValidStrategy(uint8_t strategy) {
  const uint8_t fit = strategy & 0x3F;
  const uint8_t area = strategy & 0xC0;
  return fit <= kDosLastFit && area != 0xC0;
}

bool DosMemoryArena::Merge() {
  std::vector<uint16_t> starts = {first_mcb_};
  if (upper_memory_ && !upper_linked()) starts.push_back(kUpperStart);
  for (uint16_t start : starts) {
    uint32_t mcb = start;
    for (size_t count = 0; count < kMaxBlocks; ++count) {
      McbInfo block = Read(static_cast<uint16_t>(mcb));
      if (block.type != kTypeMiddle && block.type != kTypeLast) return false;
      if (block.type == kTypeLast) break;
      const uint32_t next_mcb = mcb + 1u + block.paragraphs;
      if (next_mcb >= 0xFFFF) return false;
      const McbInfo next = Read(static_cast<uint16_t>(next_mcb));
      if (next.type != kTypeMiddle && next.type != kTypeLast) return false;
      if (block.owner == kOwnerFree && next.owner == kOwnerFree) {
        // The absorbed header becomes usable memory too: free blocks of 5 and 10 paragraphs make
        // one of 16. Taking over the second block's type keeps the end mark when it was the last.
        block.paragraphs = static_cast<uint16_t>(block.paragraphs + 1 + next.paragraphs);
        block.type = next.type;
        Write(block);
        continue;  // the grown block may meet another free one
      }
      mcb = next_mcb;
    }
  }
  return true;
}

bool DosMemoryArena::Areas(std::vector<McbInfo>& conventional, std::vector<McbInfo>& upper) {
  if (!Merge()) return false;
  const std::vector<McbInfo> blocks = Blocks();
  if (blocks.empty()) return false;
  for (const McbInfo& block : blocks) {
    // The header at kLinkMcb matches neither test, so the adapter area is never offered for
    // allocation.
    if (block.segment < kLinkMcb) conventional.push_back(block);
    if (block.segment >= kUpperStart) upper.push_back(block);
  }
  return true;
}

// Only headers reached through the chain count, so a made-up segment cannot make Free or Resize
// treat ordinary data as a header.
bool DosMemoryArena::Find(uint16_t mcb, McbInfo& out) const {
  for (const McbInfo& block : Blocks()) {
    if (block.segment == mcb) {
      out = block;
      return true;
    }
  }
  return false;
}

// The free block must hold at least `paragraphs`. Any split costs one paragraph for the second
// header, so taking 99 of 100 leaves a free block of size 0.
uint16_t DosMemoryArena::Carve(const McbInfo& free_block, uint16_t paragraphs, uint16_t owner,
                               bool from_top) {
  McbInfo taken{free_block.segment, free_block.type, owner, paragraphs};
  if (free_block.paragraphs == paragraphs) {
    Write(taken);
  } else if (!from_top) {
    taken.type = kTypeMiddle;
    Write(taken);
    Write({static_cast<uint16_t>(free_block.segment + 1 + paragraphs), free_block.type, kOwnerFree,
           static_cast<uint16_t>(free_block.paragraphs - paragraphs - 1)});
  } else {
    // Last fit: the new block takes the top of the free one, which keeps its header.
    Write({free_block.segment, kTypeMiddle, kOwnerFree,
           static_cast<uint16_t>(free_block.paragraphs - paragraphs - 1)});
    // With a free header at 1000h, size 100h, and 20h wanted, the rest keeps DFh paragraphs and
    // the new header lands at 10E0h. `taken` still has the original type, so it carries the end
    // mark if there was one.
    taken.segment = static_cast<uint16_t>(free_block.segment + free_block.paragraphs - paragraphs);
    Write(taken);
  }
  SetName(static_cast<uint16_t>(taken.segment + 1), "");
  return static_cast<uint16_t>(taken.segment + 1);
}

namespace {

// The free block a fit rule picks in one area, or nullptr.
const McbInfo* Pick(const std::vector<McbInfo>& area, uint16_t paragraphs, uint8_t fit) {
  // For 20 paragraphs among free blocks of 50, 20 and 30, first fit takes 50, best fit 20 and last
  // fit 30. Best fit keeps the lower block on a tie. The result points into `area` and is valid
  // only as long as that vector.
  const McbInfo* chosen = nullptr;
  for (const McbInfo& block : area) {
    if (block.owner != DosMemoryArena::kOwnerFree || block.paragraphs < paragraphs) continue;
    if (chosen == nullptr || fit == kDosLastFit ||
        (fit == kDosBestFit && block.paragraphs < chosen->paragraphs)) {
      chosen = &block;
    }
    if (fit == kDosFirstFit) break;
  }
  return chosen;
}

}  // namespace

DosError DosMemoryArena::Select(uint16_t paragraphs, uint8_t strategy, McbInfo& chosen, uint16_t& largest) {
  largest = 0;
  std::vector<McbInfo> conventional, upper;
  if (!Areas(conventional, upper)) return kDosMemoryBlocksDestroyed;
  // Upper memory counts only while it is linked into the chain; then the strategy's high
  // bits choose the order, and the low strategies try conventional memory first.
  std::vector<const std::vector<McbInfo>*> order;
  if (!upper_linked()) {
    // The area bits are ignored here, so even kDosHighOnly searches conventional memory while
    // unlinked.
    order = {&conventional};
  } else if (strategy & kDosHighOnly) {
    order = {&upper};
  } else if (strategy & kDosHighFirst) {
    order = {&upper, &conventional};
  } else {
    order = {&conventional, &upper};
  }
  const uint8_t fit = strategy & 0x03;
  // The first area with a fitting block wins, even when the second holds a tighter one for best
  // fit.
  for (const auto* area : order) {
    if (const McbInfo* block = Pick(*area, paragraphs, fit)) {
      chosen = *block;
      return kDosOk;
    }
  }
  // Only the searched areas count, so `largest` is a size the same strategy can really obtain. On
  // success it stays 0.
  for (const auto* area : order) {
    for (const McbInfo& block : *area) {
      if (block.owner == kOwnerFree) largest = std::max(largest, block.paragraphs);
    }
  }
  return kDosInsufficientMemory;
}

DosError DosMemoryArena::Allocate(uint16_t paragraphs, uint16_t owner, uint8_t strategy, uint16_t& segment,
                                  uint16_t& largest) {
  segment = 0;
  McbInfo block;
  const DosError error = Select(paragraphs, strategy, block, largest);
  if (error != kDosOk) return error;
  segment = Carve(block, paragraphs, owner, (strategy & 0x03) == kDosLastFit);
  return kDosOk;
}

// Must compute the same address as Carve, since DosPlaceNextBlock relies on it to predict
// Allocate.
uint16_t DosMemoryArena::Choose(uint16_t paragraphs, uint8_t strategy) {
  McbInfo block;
  uint16_t largest = 0;
  if (Select(paragraphs, strategy, block, largest) != kDosOk) return 0;
  if ((strategy & 0x03) == kDosLastFit) {
    return static_cast<uint16_t>(block.segment + 1 + block.paragraphs - paragraphs);
  }
  return static_cast<uint16_t>(block.segment + 1);
}

DosError DosMemoryArena::Free(uint16_t segment) {
  const uint16_t mcb = static_cast<uint16_t>(segment - 1);
  // An empty list means a damaged chain, which is reported apart from a segment that is simply not
  // a block.
  if (Blocks().empty()) return kDosMemoryBlocksDestroyed;
  McbInfo block;
  // Freeing a block twice ends here, because its owner is already kOwnerFree.
  if (mcb == kLinkMcb || !Find(mcb, block) || block.owner == kOwnerFree) return kDosInvalidBlock;
  block.owner = kOwnerFree;
  Write(block);
  return kDosOk;
}

DosError DosMemoryArena::Resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
  largest = 0;
  const uint16_t mcb = static_cast<uint16_t>(segment - 1);
  // After merging, at most one free block follows, so looking at a single neighbour is enough to
  // know the room for growth.
  if (!Merge()) return kDosMemoryBlocksDestroyed;
  McbInfo block;
  if (mcb == kLinkMcb || !Find(mcb, block) || block.owner == kOwnerFree) return kDosInvalidBlock;
  const uint32_t end = static_cast<uint32_t>(mcb) + 1 + block.paragraphs;
  if (paragraphs <= block.paragraphs) {
    if (paragraphs < block.paragraphs) {
      Write({static_cast<uint16_t>(mcb + 1 + paragraphs), block.type, kOwnerFree,
             static_cast<uint16_t>(block.paragraphs - paragraphs - 1)});
      block.paragraphs = paragraphs;
      block.type = kTypeMiddle;
      Write(block);
      // Joins the cut-off tail with a free block behind it.
      Merge();
    }
    return kDosOk;
  }
  uint32_t room = block.paragraphs;
  McbInfo next{};
  // Reads a following header only if the type says there is one; after 'Z' nothing follows.
  const bool next_free =
      block.type == kTypeMiddle && (next = Read(static_cast<uint16_t>(end))).owner == kOwnerFree;
  // The neighbour's header is gained as well: a block of 10 before a free one of 20 can grow to
  // 31.
  if (next_free) room += 1u + next.paragraphs;
  if (paragraphs > room) {
    largest = static_cast<uint16_t>(room);
    return kDosInsufficientMemory;
  }
  // Getting here means the next block is free, since otherwise room would equal the old size and
  // the request would have failed. Growing 10 to 25 out of 31 leaves a free tail of 5; growing to
  // 31 leaves none, so the neighbour's type is inherited.
  if (paragraphs == room) {
    block.type = next.type;
  } else {
    Write({static_cast<uint16_t>(mcb + 1 + paragraphs), next.type, kOwnerFree,
           static_cast<uint16_t>(room - paragraphs - 1)});
    block.type = kTypeMiddle;
  }
  block.paragraphs = paragraphs;
  Write(block);
  return kDosOk;
}

DosError DosMemoryArena::AllocateAt(uint16_t mcb, uint16_t paragraphs, uint16_t owner) {
  if (!Merge()) return kDosMemoryBlocksDestroyed;
  for (const McbInfo& block : Blocks()) {
    const uint32_t end = static_cast<uint32_t>(block.segment) + 1 + block.paragraphs;
    if (block.owner != kOwnerFree || mcb < block.segment ||
        static_cast<uint32_t>(mcb) + 1 + paragraphs > end) {
      continue;
    }
    if (mcb == block.segment) {
      Carve(block, paragraphs, owner, false);
      return kDosOk;
    }
    // With a free header at 1000h, size 100h, and 20h paragraphs placed at 1040h, the front keeps
    // 3Fh, and a new free header at 1061h gets 9Fh. Either remainder may have size 0.
    Write({block.segment, kTypeMiddle, kOwnerFree, static_cast<uint16_t>(mcb - block.segment - 1)});
    const uint32_t rest = end - (static_cast<uint32_t>(mcb) + 1 + paragraphs);
    McbInfo taken{mcb, block.type, owner, paragraphs};
    if (rest > 0) {
      taken.type = kTypeMiddle;
      Write({static_cast<uint16_t>(mcb + 1 + paragraphs), block.type, kOwnerFree,
             static_cast<uint16_t>(rest - 1)});
    }
    Write(taken);
    SetName(static_cast<uint16_t>(mcb + 1), "");
    return kDosOk;
  }
  return kDosInsufficientMemory;
}

}  // namespace vpc
