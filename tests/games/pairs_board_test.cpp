// The pairs game's board: the deal and the score.
#include "games/pairs_board.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/random.h"

namespace {

TEST(PairsBoardTest, EachPairLiesOnTwoCellsAndShowsAPictureOfItsOwn) {
  for (uint32_t seed : {0u, 7u, 99999u, 0xFFFFFFFFu}) {
    SetRandomSeed(seed);
    PairsGame game;
    PairsDeal(game);
    int count[kPairsPairs] = {};
    for (int n = 0; n < kPairsCells; ++n) {
      const PairsCell& cell = game.cells[static_cast<size_t>(n)];
      // An ASSERT, because the picture number indexes count just below.
      ASSERT_LT(cell.picture, kPairsPairs);
      EXPECT_EQ(cell.index, n);
      EXPECT_FALSE(cell.uncovered);
      ++count[cell.picture];
    }
    for (int k = 0; k < kPairsPairs; ++k) EXPECT_EQ(count[k], 2) << "seed " << seed << " pair " << k;
    // The set drops duplicates, so a full-sized set proves that no two pairs share a picture
    // block. Its last element is the largest, so one comparison bounds them all.
    const std::set<uint8_t> blocks(game.pair_block.begin(), game.pair_block.end());
    EXPECT_EQ(blocks.size(), static_cast<size_t>(kPairsPairs)) << "seed " << seed;
    EXPECT_LT(*blocks.rbegin(), kPairsStoreSize);
  }
}

TEST(PairsScoreTest, ScoresNeverDivideByZeroNorGoBelowZero) {
  struct Case {
    int32_t duration;
    uint16_t misses;
    uint16_t score;
  };
  // The cases follow 30000 / d, rounded half to even, minus 2 per miss and never below 0. For d =
  // 96 and one miss: 312.5 gives 312, then 310. With 65535 misses the deduction is 131070, more
  // than 16 bits hold.
  const Case cases[] = {
      {300, 0, 100},    {32, 0, 938},   // 937.5 to even
      {96, 1, 310},                     // 312.5 to even, minus 2
      {0, 0, 30000},    {-7, 3, 29994}, // d below 1 counts as 1
      {300, 50, 0},     {300, 65535, 0}, // many misses: 0, never a wrapped top score
      {30000, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(PairsScore(c.duration, c.misses), c.score) << c.duration << " " << c.misses;
}

}  // namespace
