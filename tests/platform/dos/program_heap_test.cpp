/*
 * Exercises the heap behind GetMem and FreeMem: how free space splits and joins in 16-byte units,
 * which requests come back null, and how a mismatched free is counted but not carried out. GetMem
 * and FreeMem take no heap argument, so a ProgramHeap has to be added to the machine before they
 * can hand out memory. Booted under DOS, the heap's blocks are bytes of the machine's own memory.
 */
#include "platform/dos/program_heap.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

TEST(ProgramHeapTest, MemAvailAndMaxAvailFollowFragmentation) {
  Machine machine;
  ProgramHeap& heap = machine.Add(std::make_unique<ProgramHeap>(machine, 64 * 1024));
  EXPECT_EQ(MemAvail(), 65536u);
  EXPECT_EQ(MaxAvail(), 65536u);
  void* blocks[4];
  for (void*& block : blocks) {
    block = GetMem(1000);  // 1008 bytes in 16-byte units
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  }
  FreeMem(blocks[0], 1000);
  FreeMem(blocks[2], 1000);
  EXPECT_EQ(MemAvail(), 65536u - 2 * 1008);
  EXPECT_EQ(MaxAvail(), 65536u - 4 * 1008);  // the tail; the holes are smaller
  EXPECT_EQ(GetMem(1008), blocks[0]);        // first fit reuses the lowest hole
  FreeMem(blocks[0], 1008);
  // The joined hole is 3 * 1008 = 3024 bytes, still less than the tail of 61504, so the largest
  // block does not change until the last one is freed.
  FreeMem(blocks[1], 1000);  // joins the holes on both sides
  EXPECT_EQ(MaxAvail(), 65536u - 4 * 1008);
  FreeMem(blocks[3], 1000);
  EXPECT_EQ(MaxAvail(), 65536u - 0);
  EXPECT_EQ(heap.invalid_frees(), 0);
}

TEST(ProgramHeapTest, WhatDoesNotFitIsNull) {
  Machine machine;
  machine.Add(std::make_unique<ProgramHeap>(machine, 4096));
  EXPECT_EQ(GetMem(5000), nullptr);
  EXPECT_EQ(GetMem(0), nullptr);
  // The two halves add up to all 4096 bytes, so the heap keeps no bookkeeping inside the space it
  // hands out.
  void* a = GetMem(2048);
  void* b = GetMem(2048);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetMem(1), nullptr);
  EXPECT_EQ(MemAvail(), 0u);
  FreeMem(a, 2048);
  EXPECT_EQ(GetMem(2049), nullptr);  // 2064 bytes: one unit too many
  EXPECT_NE(GetMem(2048), nullptr);
}

TEST(ProgramHeapTest, AWrongFreeLeavesTheHeapIntact) {
  Machine machine;
  ProgramHeap& heap = machine.Add(std::make_unique<ProgramHeap>(machine, 4096));
  void* a = GetMem(100);
  int outside = 0;
  FreeMem(a, 200);        // not the size it was allocated with
  FreeMem(&outside, 16);  // not from this heap
  // An address inside a's block, where no block starts.
  FreeMem(static_cast<char*>(a) + 16, 16);
  EXPECT_EQ(heap.invalid_frees(), 3);
  EXPECT_EQ(MemAvail(), 4096u - 112);
  FreeMem(a, 100);
  FreeMem(a, 100);  // twice
  EXPECT_EQ(heap.invalid_frees(), 4);
  EXPECT_EQ(MemAvail(), 4096u);
}

class ProgramHeapInDosTest : public testing::DosFixture {};

TEST_F(ProgramHeapInDosTest, TheHeapLiesInTheProgramsBlock) {
  Boot([](DosConfig& config) { config.heap_kb = 100; });
  ProgramHeap& heap = machine->Add(std::make_unique<ProgramHeap>(*machine, *dos));
  EXPECT_EQ(heap.size_bytes(), 100u * 1024);
  EXPECT_EQ(MaxAvail(), 100u * 1024);
  auto* block = static_cast<uint8_t*>(GetMem(16));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block, machine->memory().At(PhysicalMemory::Linear(dos->heap_segment(), 0)));
  block[3] = 0x5A;
  EXPECT_EQ(machine->memory().Read8(PhysicalMemory::Linear(dos->heap_segment(), 3)), 0x5A);
}

}  // namespace
}  // namespace vpc
