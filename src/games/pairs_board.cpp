/*
 * Shuffles 18 pairs over 36 cells, picks a picture block for each pair, and turns playing time and
 * misses into a score.
 */
#include "games/pairs_board.h"

#include "ui/random.h"

PairsGame Pairs;

void PairsDeal(PairsGame& game) {
  std::array<bool, kPairsCells> dealt{};
  for (int k = 0; k < kPairsPairs; ++k) {
    for (int twice = 0; twice < 2; ++twice) {
      uint16_t n = 0;
      do {
        n = Random(kPairsCells);
      } while (dealt[n]);
      dealt[n] = true;
      game.cells[n] = {static_cast<uint8_t>(k), static_cast<uint8_t>(n), false};
    }
  }
  // No block may serve two pairs: equal pictures with different pair numbers would be judged a
  // miss.
  std::array<bool, kPairsStoreSize> used{};
  for (int k = 0; k < kPairsPairs; ++k) {
    uint16_t block = 0;
    do {
      block = Random(kPairsStoreSize);
    } while (used[block]);
    used[block] = true;
    game.pair_block[static_cast<size_t>(k)] = static_cast<uint8_t>(block);
  }
}

// A duration of 100 with 5 misses gives 300 - 10 = 290.
uint16_t PairsScore(int32_t duration, uint16_t misses) {
  const int64_t d = duration < 1 ? 1 : duration;
  return ClampScore(RoundHalfEven(30000.0 / static_cast<double>(d)) - 2 * int64_t{misses});
}
