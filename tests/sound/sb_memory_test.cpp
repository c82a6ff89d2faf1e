#include <gtest/gtest.h>

#include "platform/dos/dos_memory.h"
#include "platform/dos/dos_memory_arena.h"
#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

class SbMemoryTest : public SoundFixture {
 protected:
  void SetUp() override {
    Options options;
    options.heap_kb = 64;  // the program's block ends low, leaving room to arrange blocks
    Boot(Card(vpc::SoundBlasterKind::kSb16), options);
    ConfigureProgram(Card(vpc::SoundBlasterKind::kSb16));
  }
  uint16_t Largest() {
    uint16_t segment = 0, largest = 0;
    vpc::DosAllocateMemory(0xFFFF, segment, largest);
    return largest;
  }
  // The free conventional block after start-up.
  vpc::McbInfo FreeBlock() {
    for (const vpc::McbInfo& b : dos->arena().Blocks()) {
      if (b.owner == 0 && b.segment < vpc::DosMemoryArena::kLinkMcb) return b;
    }
    return {};
  }
  void Claim(uint16_t mcb, uint16_t end_mcb) {
    ASSERT_EQ(dos->arena().AllocateAt(mcb, static_cast<uint16_t>(end_mcb - mcb - 1), dos->psp_segment()),
              vpc::kDosOk)
        << std::hex << mcb;
  }
};

TEST_F(SbMemoryTest, DosAllocTakesTheTopAndRestoresTheStrategy) {
  vpc::DosSetAllocStrategy(vpc::kDosBestFit);
  const FarPtr block = DosAlloc(1000);
  ASSERT_FALSE(block.null());
  EXPECT_EQ(block.offset, 0);
  EXPECT_EQ(vpc::DosGetAllocStrategy(), vpc::kDosBestFit);
  // Last fit: the block ends where conventional memory ends.
  EXPECT_EQ(block.segment + (1000 + 15) / 16, vpc::DosMemoryArena::kLinkMcb);
  DosFree(block);
}

TEST_F(SbMemoryTest, DosAllocRefusesWhatDosCannotGive) {
  EXPECT_TRUE(DosAlloc(0x100001).null());
  EXPECT_TRUE(DosAlloc(0x100000).null());  // would be 10000h paragraphs
  EXPECT_TRUE(DosAlloc(700 * 1024).null());
}

TEST_F(SbMemoryTest, DosAllocLowStaysBelow640KWithUpperMemoryLinked) {
  ASSERT_EQ(vpc::DosSetUmbLink(true), vpc::kDosOk);
  const FarPtr high = DosAlloc(4096);
  EXPECT_GE(high.segment, vpc::DosMemoryArena::kUpperStart);  // upper memory first
  const FarPtr low = DosAllocLow(4096);
  EXPECT_LT(low.segment, vpc::DosMemoryArena::kConventionalEnd);
  EXPECT_TRUE(vpc::DosGetUmbLink());  // put back
  DosFree(high);
  DosFree(low);
}

TEST_F(SbMemoryTest, DmaBufferIsAlignedAndInsideOnePage) {
  const uint16_t before = Largest();
  const FarPtr buffer = AllocDmaBuffer(4096);
  ASSERT_FALSE(buffer.null());
  EXPECT_EQ(buffer.offset, 0);
  EXPECT_EQ(buffer.linear() % 4096, 0u);
  EXPECT_EQ(buffer.linear() >> 16, (buffer.linear() + 4095) >> 16);
  FreeDmaBuffer();
  EXPECT_EQ(Largest(), before);
}

TEST_F(SbMemoryTest, FirstBlockTwoKibBelowABoundaryIsRejectedAndTheSecondTryRounded) {
  uint16_t filler = 0;
  // The first try's 4096 bytes would start at 8F800h, 2 KiB below 90000h.
  ASSERT_EQ(vpc::DosPlaceNextBlock(0x8F80, 256, vpc::kDosLastFit | vpc::kDosHighFirst, false, filler), vpc::kDosOk);
  const FarPtr buffer = AllocDmaBuffer(4096);
  // The second try (8191 bytes, ending where the first one ended, at 90800h) rounds up to 8F000h.
  EXPECT_EQ(buffer.linear(), 0x8F000u);
  FreeDmaBuffer();
  vpc::DosFreeMemory(filler);
}

TEST_F(SbMemoryTest, ThirdTryMovesTheStartOntoTheBoundary) {
  // Three holes, for the three tries of a 6 KiB buffer (384, 640 and 1024 paragraphs): the
  // first 2 KiB below 90000h, the second and third rounding up to starts that straddle 80000h
  // and 70000h.
  const vpc::McbInfo free_block = FreeBlock();
  Claim(free_block.segment, 0x6E7F);  // hole C: 6E80h, 1024 paragraphs
  Claim(0x7280, 0x7E7F);              // hole B: 7E80h, 640 paragraphs
  Claim(0x8100, 0x8F7F);              // hole A: 8F80h, 384 paragraphs
  Claim(0x9100, vpc::DosMemoryArena::kLinkMcb);
  const FarPtr buffer = AllocDmaBuffer(6144);
  EXPECT_EQ(buffer.linear(), 0x70000u);
  // The raw block is the third try's, in hole C; it is what FreeDmaBuffer gives back.
  uint16_t segment = 0, largest = 0;
  EXPECT_NE(vpc::DosAllocateMemory(0x400, segment, largest), vpc::kDosOk);
  FreeDmaBuffer();
  EXPECT_EQ(vpc::DosAllocateMemory(0x400, segment, largest), vpc::kDosOk);
  EXPECT_EQ(segment, 0x6E80);
}

TEST_F(SbMemoryTest, AnyFailedAllocationGivesNullAndKeepsNothing) {
  const vpc::McbInfo free_block = FreeBlock();
  // Leave only 4 KiB free, at 9EFF0h: the first try fits but is not aligned, the second
  // cannot be had.
  Claim(free_block.segment, static_cast<uint16_t>(vpc::DosMemoryArena::kLinkMcb - 0x101));
  ASSERT_EQ(Largest(), 0x100);
  EXPECT_TRUE(AllocDmaBuffer(4096).null());
  EXPECT_EQ(Largest(), 0x100);
  EXPECT_TRUE(AllocDmaBuffer(8192).null());  // the first try already fails
  EXPECT_EQ(Largest(), 0x100);
}

}  // namespace
}  // namespace sound_test
