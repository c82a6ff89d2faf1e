#pragma once
// The picture set of the pairs game, "parkotek.rys": 36 records of 518 bytes, each one
// picture of 32 x 32 pixels in the GetImage layout, no header. Bytes after the 36th whole
// record are ignored.

#include <cstdint>

#include "games/pairs_board.h"

inline constexpr uint32_t kPairsRecordBytes = 518;
inline constexpr int kPairsPictureSide = 32;

enum class PairsLoadResult : uint8_t { kOk, kMissingFile, kDamagedFile, kNoMemory };

// Reads the 36 pictures of `path` into blocks of the program heap (game.store). A file of fewer
// than 36 whole records, or a record that is not a 32 x 32 picture, is damaged; blocks already
// taken are given back on any failure.
PairsLoadResult PairsReadPictures(PairsGame& game, const char* path);
// Gives back every picture block (none left is fine).
void PairsFreePictures(PairsGame& game);
