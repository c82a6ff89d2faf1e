// libFuzzer target for the pairs game's picture set "parkotek.rys": the 36 pictures are read
// into heap blocks and drawn as the board draws them, or, for a damaged file, none is kept;
// every block goes back to the heap either way.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_machine.h"
#include "games/pairs_data.h"
#include "platform/video/bgi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const std::string path = m.WriteInput("FUZZ.RYS", data, size);
  PairsGame game;
  const PairsLoadResult result = PairsReadPictures(game, path.c_str());
  if (result == PairsLoadResult::kOk) {
    // Only a file of 36 whole records (and a tail shorter than one) is taken.
    if (size / kPairsRecordBytes != kPairsStoreSize) __builtin_trap();
    for (size_t i = 0; i < game.store.size(); ++i) {
      const uint8_t* block = game.store[i];
      if (block == nullptr || std::memcmp(block, data + i * kPairsRecordBytes, kPairsRecordBytes) != 0) __builtin_trap();
      vpc::PutImage(static_cast<int>(i % 6) * 34 + 1, static_cast<int>(i / 6) * 34 + 1, block, kPairsRecordBytes,
                    vpc::kCopyPut);
    }
  } else {
    for (const uint8_t* block : game.store) {
      if (block != nullptr) __builtin_trap();
    }
  }
  PairsFreePictures(game);
  m.CheckGivenBack(held);
  return 0;
}
