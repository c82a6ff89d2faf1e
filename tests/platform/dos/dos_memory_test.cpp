/*
 * Checks the DOS memory calls against the chain of memory blocks that lies in the machine's own
 * memory. Sizes and addresses are in paragraphs of 16 bytes, and a block's header takes the
 * paragraph just below the segment handed to the program. The tests allocate, free and resize
 * through the DOS calls, then compare the returned segments with the list from the arena or with
 * raw header bytes. Strategy and upper memory link are state of the running DOS, so they stay in
 * force for later calls in the same test; the fixture boots a new machine for the next one.
 */
#include "platform/dos/dos_memory.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

class DosMemoryTest : public testing::DosFixture {
 protected:
  // The free block of conventional memory after start-up.
  McbInfo FreeConventional() {
    // Owner 0 marks a free block. The walk goes upwards, so with several holes the lowest is
    // returned; the segment is that of the header, one below the usable memory. With no free block
    // the result is an empty McbInfo.
    for (const McbInfo& block : dos->arena().Blocks()) {
      if (block.owner == 0 && block.segment < DosMemoryArena::kLinkMcb) return block;
    }
    return {};
  }
  uint16_t Allocate(uint16_t paragraphs) {
    uint16_t segment = 0, largest = 0;
    // A failure is recorded but does not stop the test, so the caller goes on with whatever
    // segment came back.
    EXPECT_EQ(DosAllocateMemory(paragraphs, segment, largest), kDosOk) << paragraphs;
    return segment;
  }
  // The first byte of a header is 'M' when another block follows and 'Z' on the last one of the
  // chain.
  char TypeAt(uint16_t mcb) { return static_cast<char>(machine->memory().Read8(mcb * 16u)); }
};

TEST_F(DosMemoryTest, StartsWithDosTheProgramAndOneFreeBlock) {
  const std::vector<McbInfo> blocks = dos->arena().Blocks();
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(blocks[0].segment, Dos::kFirstMcb);
  EXPECT_EQ(blocks[0].owner, DosMemoryArena::kOwnerDos);
  EXPECT_EQ(blocks[1].segment + 1, dos->environment_segment());
  EXPECT_EQ(blocks[2].segment + 1, dos->psp_segment());
  EXPECT_EQ(blocks[2].owner, dos->psp_segment());  // the program owns its own block
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(machine->memory().At(blocks[2].segment * 16u + 8)), 8),
            "WERTOLAN");
  EXPECT_EQ(blocks[3].owner, 0);
  // Header segment + 1 + size gives the next header, so the free block reaches exactly up to the
  // link block.
  EXPECT_EQ(blocks[3].segment + 1 + blocks[3].paragraphs, DosMemoryArena::kLinkMcb);
  EXPECT_EQ(blocks[4].segment, DosMemoryArena::kLinkMcb);  // over the adapter area to D000h
  EXPECT_EQ(blocks[4].type, 'Z');                          // upper memory starts unlinked
  EXPECT_EQ(blocks[5].segment, DosMemoryArena::kUpperStart);
  // With its header this makes 2000h paragraphs, 128 KiB.
  EXPECT_EQ(blocks[5].paragraphs, 0x1FFF);
  // The program's block: its PSP, 96 KiB of image, then the 400 KiB heap.
  EXPECT_EQ(blocks[2].paragraphs, 0x10 + 96 * 64 + 400 * 64);
  // 1 KiB is 64 paragraphs, so the image takes 1800h and the heap starts 1810h above the PSP. The
  // whole block is 10h + 1800h + 6400h = 7C10h paragraphs.
  EXPECT_EQ(dos->heap_segment(), dos->psp_segment() + 0x10 + 96 * 64);
  EXPECT_EQ(dos->heap_size_bytes(), 400u * 1024);
}

TEST_F(DosMemoryTest, BlocksHaveRealHeadersInMemory) {
  const McbInfo free_block = FreeConventional();
  const uint16_t segment = Allocate(0x100);
  EXPECT_EQ(segment, free_block.segment + 1);  // first fit: the bottom of the free block
  // Header layout: type at byte 0, owner in the word at 1, size in the word at 3.
  const uint32_t header = (segment - 1) * 16u;
  EXPECT_EQ(machine->memory().Read8(header), 'M');
  EXPECT_EQ(machine->memory().Read16(header + 1), dos->psp_segment());
  EXPECT_EQ(machine->memory().Read16(header + 3), 0x100);
  EXPECT_EQ(TypeAt(static_cast<uint16_t>(segment + 0x100)), 'M');  // the rest, still free
  *DosSegmentPointer(segment, 5) = 0xAB;
  EXPECT_EQ(machine->memory().Read8(segment * 16u + 5), 0xAB);
}

TEST_F(DosMemoryTest, AskingForEverythingReportsTheLargestBlock) {
  // The segment starts as 1 so that the 0 expected after the failure shows it was really written.
  uint16_t segment = 1, largest = 0;
  EXPECT_EQ(DosAllocateMemory(0xFFFF, segment, largest), kDosInsufficientMemory);
  EXPECT_EQ(segment, 0);
  EXPECT_EQ(largest, FreeConventional().paragraphs);
  // An exact fit uses up the free block without leaving a remainder, so the next request finds
  // nothing and reports 0.
  EXPECT_EQ(DosAllocateMemory(largest, segment, largest), kDosOk);
  EXPECT_EQ(DosAllocateMemory(1, segment, largest), kDosInsufficientMemory);
  EXPECT_EQ(largest, 0);
}

TEST_F(DosMemoryTest, StrategiesChooseFirstBestOrLastFit) {
  // Holes of 0x300 (low) and 0x100 (higher) paragraphs, then the rest of memory.
  const uint16_t a = Allocate(0x300);
  const uint16_t b = Allocate(0x10);
  const uint16_t c = Allocate(0x100);
  // This block and b keep the two holes apart; without them the freed memory would join up and the
  // strategies would have nothing to choose between.
  Allocate(0x10);
  ASSERT_EQ(DosFreeMemory(a), kDosOk);
  ASSERT_EQ(DosFreeMemory(c), kDosOk);

  EXPECT_EQ(DosGetAllocStrategy(), kDosFirstFit);
  const uint16_t first = Allocate(0x80);
  EXPECT_EQ(first, a);
  DosFreeMemory(first);

  ASSERT_EQ(DosSetAllocStrategy(kDosBestFit), kDosOk);
  // Both holes can hold 80h paragraphs, but the one of 100h wastes less than the one of 300h.
  const uint16_t best = Allocate(0x80);
  EXPECT_EQ(best, c);
  DosFreeMemory(best);

  ASSERT_EQ(DosSetAllocStrategy(kDosLastFit), kDosOk);
  const uint16_t last = Allocate(0x80);
  // Last fit cuts from the upper end, so the block stops right at the link header and its own
  // header lies at kLinkMcb - 81h.
  EXPECT_EQ(last, DosMemoryArena::kLinkMcb - 0x80);  // the top of conventional memory
  EXPECT_EQ(DosGetAllocStrategy(), kDosLastFit);
  EXPECT_NE(b, 0);

  EXPECT_EQ(DosSetAllocStrategy(0x03), kDosInvalidFunction);
  EXPECT_EQ(DosSetAllocStrategy(0xC0), kDosInvalidFunction);
  // A refused value leaves the strategy as it was.
  EXPECT_EQ(DosGetAllocStrategy(), kDosLastFit);
}

TEST_F(DosMemoryTest, FreedNeighboursJoinAgain) {
  const McbInfo before = FreeConventional();
  const uint16_t a = Allocate(0x100);
  const uint16_t b = Allocate(0x100);
  EXPECT_EQ(DosFreeMemory(a), kDosOk);
  EXPECT_EQ(DosFreeMemory(b), kDosOk);
  uint16_t segment = 0, largest = 0;
  EXPECT_EQ(DosAllocateMemory(0xFFFF, segment, largest), kDosInsufficientMemory);
  // The two blocks cost 202h paragraphs, headers included. The old size comes back only if the
  // headers are absorbed when the blocks join.
  EXPECT_EQ(largest, before.paragraphs);
}

TEST_F(DosMemoryTest, UpperMemoryCountsOnlyWhileLinked) {
  ASSERT_EQ(DosSetAllocStrategy(kDosHighFirst | kDosFirstFit), kDosOk);
  EXPECT_FALSE(DosGetUmbLink());
  // High first falls back to conventional memory while upper memory is unlinked.
  EXPECT_LT(Allocate(0x40), 0xA000);

  ASSERT_EQ(DosSetUmbLink(true), kDosOk);
  EXPECT_TRUE(DosGetUmbLink());
  // Linking changes the type of the link block from 'Z' to 'M', so the chain runs on into upper
  // memory.
  EXPECT_EQ(TypeAt(DosMemoryArena::kLinkMcb), 'M');
  EXPECT_EQ(Allocate(0x40), DosMemoryArena::kUpperStart + 1);

  ASSERT_EQ(DosSetAllocStrategy(kDosHighOnly | kDosFirstFit), kDosOk);
  uint16_t segment = 0, largest = 0;
  EXPECT_EQ(DosAllocateMemory(0x2000, segment, largest), kDosInsufficientMemory);
  // The block of 40h allocated above took 41h with its header, which leaves 1FBEh.
  EXPECT_EQ(largest, 0x1FFF - 0x41);  // only upper memory was searched

  ASSERT_EQ(DosSetAllocStrategy(kDosFirstFit), kDosOk);  // low first: conventional memory
  EXPECT_LT(Allocate(0x40), 0xA000);

  ASSERT_EQ(DosSetUmbLink(false), kDosOk);
  EXPECT_EQ(TypeAt(DosMemoryArena::kLinkMcb), 'Z');
}

TEST_F(DosMemoryTest, AMachineWithoutUpperMemoryHasNoLink) {
  // Boots a second time; the fixture drops the machine made by SetUp first.
  Boot([](DosConfig& config) { config.upper_memory = false; });
  EXPECT_EQ(DosSetUmbLink(true), kDosInvalidFunction);
  EXPECT_FALSE(DosGetUmbLink());
  const std::vector<McbInfo> blocks = dos->arena().Blocks();
  EXPECT_EQ(blocks.back().type, 'Z');
  EXPECT_EQ(blocks.back().segment + 1 + blocks.back().paragraphs, 0xA000);
}

TEST_F(DosMemoryTest, ResizeGrowsIntoFreeMemoryAndShrinks) {
  const uint16_t a = Allocate(0x100);
  const uint16_t b = Allocate(0x100);
  uint16_t largest = 0;
  // b lies directly behind a, so a cannot grow, and the size reported is the 100h it already has.
  EXPECT_EQ(DosResizeMemory(a, 0x180, largest), kDosInsufficientMemory);
  EXPECT_EQ(largest, 0x100);
  EXPECT_EQ(DosFreeMemory(b), kDosOk);
  EXPECT_EQ(DosResizeMemory(a, 0x180, largest), kDosOk);
  EXPECT_EQ(machine->memory().Read16((a - 1) * 16u + 3), 0x180);
  EXPECT_EQ(DosResizeMemory(a, 0x20, largest), kDosOk);
  const uint16_t next = Allocate(0x10);
  // The freed tail gets its header at a + 20h, so its usable memory starts one paragraph higher.
  EXPECT_EQ(next, a + 0x20 + 1);  // first fit finds the freed tail
  EXPECT_EQ(DosResizeMemory(0x1234, 0x10, largest), kDosInvalidBlock);
}

TEST_F(DosMemoryTest, BadBlocksAndADamagedChainAreReported) {
  const uint16_t a = Allocate(0x10);
  EXPECT_EQ(DosFreeMemory(a), kDosOk);
  EXPECT_EQ(DosFreeMemory(a), kDosInvalidBlock);
  EXPECT_EQ(DosFreeMemory(0x5000), kDosInvalidBlock);
  // The link block belongs to DOS and cannot be freed by the program.
  EXPECT_EQ(DosFreeMemory(DosMemoryArena::kLinkMcb + 1), kDosInvalidBlock);
  const uint16_t b = Allocate(0x10);
  machine->memory().Write8((b - 1) * 16u, 'X');  // the program overwrote a header
  uint16_t segment = 0, largest = 0;
  EXPECT_EQ(DosAllocateMemory(0x10, segment, largest), kDosMemoryBlocksDestroyed);
  // b itself was a proper block, but the damaged chain is reported before anything is freed.
  EXPECT_EQ(DosFreeMemory(b), kDosMemoryBlocksDestroyed);
}

TEST_F(DosMemoryTest, ATestCanPlaceABlock2KiBBelowA64KiBBoundary) {
  // As the sound layer allocates: last fit, upper memory first, upper memory unlinked.
  const uint8_t strategy = kDosLastFit | kDosHighFirst;
  uint16_t filler = 0;
  // Last fit works down from the top, so the filler has to occupy what lies above 9080h, the end
  // of the wanted block (8F80h + 100h).
  ASSERT_EQ(DosPlaceNextBlock(0x8F80, 256, strategy, false, filler), kDosOk);
  EXPECT_NE(filler, 0);
  EXPECT_EQ(DosGetAllocStrategy(), kDosFirstFit);  // left as it was
  ASSERT_EQ(DosSetAllocStrategy(strategy), kDosOk);
  const uint16_t block = Allocate(256);
  EXPECT_EQ(block, 0x8F80);
  // 8F80h * 16 is 8F800h, 800h below 90000h, so this 4 KiB block crosses the boundary halfway.
  EXPECT_EQ(PhysicalMemory::Linear(block, 0), 0x90000u - 2048);
  EXPECT_EQ(DosFreeMemory(block), kDosOk);
  EXPECT_EQ(Allocate(512), 0x8F80 + 256 - 512);  // a larger block ends at the same place
  EXPECT_EQ(DosFreeMemory(filler), kDosOk);
}

TEST_F(DosMemoryTest, PlacingWorksForFirstFitAndRefusesUsedMemory) {
  const McbInfo free_block = FreeConventional();
  uint16_t filler = 0;
  // First fit takes the bottom of the free block, so here the filler belongs below: the wanted
  // header must land at free_block.segment + 1FFh.
  const uint16_t wanted = static_cast<uint16_t>(free_block.segment + 0x200);
  ASSERT_EQ(DosPlaceNextBlock(wanted, 0x10, kDosFirstFit, false, filler), kDosOk);
  EXPECT_EQ(Allocate(0x10), wanted);
  // The PSP lies in the program's own block, which is not free. The failure also sets filler back
  // to 0.
  EXPECT_EQ(DosPlaceNextBlock(dos->psp_segment(), 0x10, kDosFirstFit, false, filler), kDosInsufficientMemory);
  EXPECT_EQ(filler, 0);
  EXPECT_EQ(DosPlaceNextBlock(0x9000, 0x10, kDosBestFit, false, filler), kDosOk);
  EXPECT_EQ(DosSetAllocStrategy(kDosBestFit), kDosOk);
  EXPECT_EQ(Allocate(0x10), 0x9000);
}

TEST_F(DosMemoryTest, AHeapTooLargeForConventionalMemoryIsCut) {
  Boot([](DosConfig& config) { config.heap_kb = 600; });
  // 600 KiB of heap and 96 KiB of image exceed the 640 KiB below A000h. The heap shrinks to what
  // remains and leaves not even one paragraph free.
  EXPECT_LT(dos->heap_size_bytes(), 600u * 1024);
  EXPECT_GT(dos->heap_size_bytes(), 500u * 1024);
  uint16_t segment = 0, largest = 0;
  EXPECT_EQ(DosAllocateMemory(1, segment, largest), kDosInsufficientMemory);
}

}  // namespace
}  // namespace vpc
