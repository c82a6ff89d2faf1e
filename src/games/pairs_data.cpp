/*
 * Loads the 36 pictures into program heap blocks and gives them back. PairsReadPictures frees
 * older blocks, opens the file and lets ReadRecords check and read it; after a failure it frees
 * what was taken, so game.store ends up holding the whole set or null pointers.
 */
#include "games/pairs_data.h"

#include "platform/dos/dos_files.h"
#include "platform/dos/program_heap.h"

namespace {

// A record holds one 32 x 32 picture: the words 31 and 31, then its rows.
bool IsPictureRecord(const uint8_t* record) {
  // The header words hold the side less one, low byte first: 31, 0, 31, 0.
  constexpr uint8_t kSideWord = kPairsPictureSide - 1;
  return record[0] == kSideWord && record[1] == 0 && record[2] == kSideWord && record[3] == 0;
}

PairsLoadResult ReadRecords(PairsGame& game, uint16_t handle) {
  uint32_t size = 0;
  uint32_t position = 0;
  // The division drops a partial record, so sizes from 36 x 518 = 18648 to 19165 bytes pass.
  if (vpc::DosSeek(handle, 0, vpc::DosSeekOrigin::kEnd, size) != vpc::kDosOk ||
      size / kPairsRecordBytes != kPairsStoreSize ||
      vpc::DosSeek(handle, 0, vpc::DosSeekOrigin::kStart, position) != vpc::kDosOk) {
    return PairsLoadResult::kDamagedFile;
  }
  for (auto& block : game.store) {
    // Stored in game.store before the checks, so the caller can free it when they fail.
    block = static_cast<uint8_t*>(vpc::GetMem(kPairsRecordBytes));
    if (block == nullptr) return PairsLoadResult::kNoMemory;
    uint16_t done = 0;
    if (vpc::DosRead(handle, block, kPairsRecordBytes, done) != vpc::kDosOk || done != kPairsRecordBytes ||
        !IsPictureRecord(block)) {
      return PairsLoadResult::kDamagedFile;
    }
  }
  return PairsLoadResult::kOk;
}

}  // namespace

PairsLoadResult PairsReadPictures(PairsGame& game, const char* path) {
  PairsFreePictures(game);
  uint16_t handle = 0;
  if (path == nullptr || vpc::DosOpen(path, vpc::kDosOpenRead, handle) != vpc::kDosOk) {
    return PairsLoadResult::kMissingFile;
  }
  const PairsLoadResult result = ReadRecords(game, handle);
  vpc::DosClose(handle);
  if (result != PairsLoadResult::kOk) PairsFreePictures(game);
  return result;
}

void PairsFreePictures(PairsGame& game) {
  for (auto& block : game.store) {
    if (block != nullptr) vpc::FreeMem(block, kPairsRecordBytes);
    block = nullptr;
  }
}
