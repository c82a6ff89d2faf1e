#pragma once
// The board of the pairs game "Parkotek": 36 cells hiding 18 pairs, the deal, and the score of
// a won game. No drawing here.

#include <array>
#include <cstdint>

#include "games/best_ten.h"

inline constexpr int kPairsSide = 6;
inline constexpr int kPairsCells = kPairsSide * kPairsSide;  // 36
inline constexpr int kPairsPairs = kPairsCells / 2;          // 18
inline constexpr int kPairsStoreSize = 36;                   // pictures in "parkotek.rys"
inline constexpr uint8_t kPairsNoTurn = 254;                 // first pick with no turn open
inline constexpr uint8_t kPairsNoCell = 255;                 // first cell at the start

struct PairsCell {
  uint8_t picture = 0;  // 0..17, the pair the cell belongs to
  uint8_t index = 0;    // 0..35: row index div 6, column index mod 6
  bool uncovered = false;
};

struct PairsGame {
  bool* running = nullptr;
  uint16_t misses = 0;
  uint8_t uncovered_count = 0;
  std::array<PairsCell, kPairsCells> cells{};
  uint8_t first_pick = kPairsNoTurn;
  uint8_t first_cell = kPairsNoCell;
  uint32_t start_moment = 0;  // DOS packed date and time
  std::array<uint8_t*, kPairsStoreSize> store{};  // the picture blocks of "parkotek.rys"
  std::array<uint8_t, kPairsPairs> pair_block{};  // pair k shows store[pair_block[k]]
  BestTenList best_ten;
};

// The one game of the program.
extern PairsGame Pairs;

// Each pair number twice on cells drawn uniformly with Random (again until one not drawn
// before), all covered; then each pair gets a picture block drawn the same way.
void PairsDeal(PairsGame& game);

// Round(30000 / d) - 2 x misses for a packed-time duration d; a d below 1 counts as 1, and the
// result is held to 0..65535 (many misses give 0, never a wrapped top score).
uint16_t PairsScore(int32_t duration, uint16_t misses);
