// Reading the pairs game's picture set: whole records only, each one a 32 x 32 picture.
#include "games/pairs_data.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_fixture.h"
#include "platform/dos/program_heap.h"

namespace {

using vpc::testing::WriteHostFile;

// A record: the header words 31 and 31, then the picture's bytes (each record its own value).
std::string Record(int n, uint8_t width_word = 31) {
  // The whole record is filled with n first and the four header bytes are then written over it, so
  // the bytes from offset 4 on identify the record.
  std::string record(kPairsRecordBytes, static_cast<char>(n));
  record[0] = static_cast<char>(width_word);
  record[1] = 0;
  record[2] = 31;
  record[3] = 0;
  return record;
}

// Records are numbered from 1, so none is filled with zeros and the picture at store index n must
// hold n + 1.
std::string Set(int records) {
  std::string file;
  for (int n = 0; n < records; ++n) file += Record(n + 1);
  return file;
}

class PairsDataTest : public vpc::testing::DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    // The heap is built on the machine and DOS objects, so the base SetUp has to run first.
    machine->Add(std::make_unique<vpc::ProgramHeap>(*machine, *dos));
  }
  // Writes the content as the picture file and reads it into game. After kOk the pictures belong
  // to the test, which gives them back with PairsFreePictures.
  PairsLoadResult Load(const std::string& content) {
    WriteHostFile(c.path() / "PARKOTEK.RYS", content);
    return PairsReadPictures(game, "C:\\PARKOTEK.RYS");
  }
  bool NoBlocks() const {
    for (const uint8_t* block : game.store) {
      if (block != nullptr) return false;
    }
    return true;
  }
  PairsGame game;
};

TEST_F(PairsDataTest, ThirtySixWholeRecordsAreReadInOrder) {
  const size_t free_before = vpc::MemAvail();
  ASSERT_EQ(Load(Set(36)), PairsLoadResult::kOk);
  for (int n = 0; n < kPairsStoreSize; ++n) {
    ASSERT_NE(game.store[static_cast<size_t>(n)], nullptr);
    // Offset 4 is the first byte after the header. Together with the last byte it shows that each
    // record was read whole and in file order.
    EXPECT_EQ(game.store[static_cast<size_t>(n)][4], n + 1) << n;
    EXPECT_EQ(game.store[static_cast<size_t>(n)][kPairsRecordBytes - 1], n + 1) << n;
  }
  PairsFreePictures(game);
  EXPECT_TRUE(NoBlocks());
  EXPECT_EQ(vpc::MemAvail(), free_before);
}

TEST_F(PairsDataTest, TheFileSizeDecidesWhetherTheSetIsWhole) {
  struct Case {
    size_t size;
    PairsLoadResult result;
  };
  // 36 records of 518 bytes are 18648. One byte less is damage, a partial 37th record is
  // tolerated, and a complete 37th is damage again.
  const Case cases[] = {
      {18647, PairsLoadResult::kDamagedFile}, {18648, PairsLoadResult::kOk},
      {18648 + 517, PairsLoadResult::kOk},    {18648 + 518, PairsLoadResult::kDamagedFile},
      {0, PairsLoadResult::kDamagedFile},
  };
  const size_t free_before = vpc::MemAvail();
  for (const Case& c : cases) {
    std::string file = Set(37).substr(0, c.size);
    EXPECT_EQ(Load(file), c.result) << c.size;
    if (c.result != PairsLoadResult::kOk) {
      EXPECT_TRUE(NoBlocks()) << c.size;
    }
    // Also runs after a failed load, when the store is already empty; the free memory must still
    // match afterwards.
    PairsFreePictures(game);
    EXPECT_EQ(vpc::MemAvail(), free_before) << c.size;
  }
}

TEST_F(PairsDataTest, ARecordThatIsNotA32By32PictureIsDamage) {
  std::string file = Set(36);
  // The record at index 20 gets a width word of 63 while the file keeps its proper size, so only a
  // look at the header can reveal it.
  file.replace(20 * kPairsRecordBytes, kPairsRecordBytes, Record(21, 63));
  const size_t free_before = vpc::MemAvail();
  EXPECT_EQ(Load(file), PairsLoadResult::kDamagedFile);
  EXPECT_TRUE(NoBlocks());
  EXPECT_EQ(vpc::MemAvail(), free_before);
}

TEST_F(PairsDataTest, AMissingFileAndTooLittleMemoryAreTheirOwnFailures) {
  EXPECT_EQ(PairsReadPictures(game, "C:\\NONE.RYS"), PairsLoadResult::kMissingFile);
  // Leave room for ten pictures only.
  std::vector<void*> taken;
  while (vpc::MaxAvail() >= 11 * 528) taken.push_back(vpc::GetMem(528));
  // Taken after the heap was filled up. The largest free block is now below 11 * 528 bytes; a
  // 518-byte picture occupies 528, being rounded up to 16-byte units.
  const size_t free_before = vpc::MemAvail();
  EXPECT_EQ(Load(Set(36)), PairsLoadResult::kNoMemory);
  EXPECT_TRUE(NoBlocks());
  EXPECT_EQ(vpc::MemAvail(), free_before);
  for (void* block : taken) vpc::FreeMem(block, 528);
}

}  // namespace
