// DOS memory blocks for sound data, and the DMA buffer: the ISA DMA controllers reach only the
// first megabyte, count inside one 64 KiB page, and the buffer starts on a 4 KiB boundary.

#include "platform/dos/dos_memory.h"
#include "platform/dos/dos_memory_arena.h"
#include "sound/sb_hardware.h"

namespace {

constexpr uint32_t kMaxDosBytes = 0x100000;
constexpr uint32_t kMaxParagraphs = 0xFFFF;
constexpr uint8_t kStrategyLastFitHighFirst = vpc::kDosLastFit | vpc::kDosHighFirst;
constexpr uint32_t kAlignment = 4096;
constexpr uint32_t kPage = 0x10000;

FarPtr g_dma_raw;  // the block behind the DMA buffer, for FreeDmaBuffer

uint32_t RoundUp4K(uint32_t address) { return (address + kAlignment - 1) & ~(kAlignment - 1); }
bool CrossesPage(uint32_t start, uint32_t size) { return (start >> 16) != ((start + size - 1) >> 16); }

}  // namespace

FarPtr DosAlloc(uint32_t size) {
  if (size > kMaxDosBytes) return FarPtr{};
  const uint32_t paragraphs = (size + 15) / 16;
  // 1 MiB itself needs 10000h paragraphs, which DOS's 16-bit count cannot ask for.
  if (paragraphs > kMaxParagraphs) return FarPtr{};
  const uint8_t saved = vpc::DosGetAllocStrategy();
  vpc::DosSetAllocStrategy(kStrategyLastFitHighFirst);
  uint16_t segment = 0;
  uint16_t largest = 0;
  const vpc::DosError error = vpc::DosAllocateMemory(static_cast<uint16_t>(paragraphs), segment, largest);
  vpc::DosSetAllocStrategy(saved);
  if (error != vpc::kDosOk) return FarPtr{};
  return FarPtr{segment, 0};
}

void DosFree(FarPtr block) {
  if (!block.null()) vpc::DosFreeMemory(block.segment);
}

FarPtr DosAllocLow(uint32_t size) {
  // With upper memory unlinked the block lies at the top of conventional memory, below
  // 640 KiB, where DMA reaches it.
  const bool linked = vpc::DosGetUmbLink();
  vpc::DosSetUmbLink(false);
  const FarPtr block = DosAlloc(size);
  vpc::DosSetUmbLink(linked);
  return block;
}

FarPtr AllocDmaBuffer(uint32_t size) {
  if (size == 0) return FarPtr{};
  FarPtr raw = DosAllocLow(size);
  if (raw.null()) return FarPtr{};
  uint32_t start = raw.linear();
  if (start % kAlignment == 0 && !CrossesPage(start, size)) {
    g_dma_raw = raw;
    return FarPtr::FromLinear(start);
  }
  DosFree(raw);
  raw = DosAllocLow(size + kAlignment - 1);
  if (raw.null()) return FarPtr{};
  start = RoundUp4K(raw.linear());
  if (!CrossesPage(start, size)) {
    g_dma_raw = raw;
    return FarPtr::FromLinear(start);
  }
  DosFree(raw);
  raw = DosAllocLow(2 * size + kAlignment - 1);
  if (raw.null()) return FarPtr{};
  start = RoundUp4K(raw.linear());
  if (CrossesPage(start, size)) start = (start | (kPage - 1)) + 1;  // the next 64 KiB boundary
  g_dma_raw = raw;
  return FarPtr::FromLinear(start);
}

void ForgetDmaBuffer() { g_dma_raw = FarPtr{}; }

void FreeDmaBuffer() {
  DosFree(g_dma_raw);
  g_dma_raw = FarPtr{};
}
