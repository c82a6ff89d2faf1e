// The Saper board: the deal, the neighbour counts, the flood region and the score.
#include "games/saper_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ui/random.h"

namespace {

// The board drawn as text, row by row: '*' a mine, anything else empty.
SaperGame Board(const char* const (&rows)[kSaperSide]) {
  std::vector<int> mines;
  for (int r = 0; r < kSaperSide; ++r) {
    for (int c = 0; c < kSaperSide; ++c) {
      if (rows[r][c] == '*') mines.push_back(r * kSaperSide + c);
    }
  }
  SaperGame game;
  SaperSetMines(game, mines);
  return game;
}

std::set<int> Region(const SaperGame& game, int cell) {
  const auto region = SaperFloodRegion(game, cell);
  EXPECT_EQ(region.front(), cell);
  return {region.begin(), region.end()};
}

TEST(SaperBoardTest, EveryDealHasSixteenMinesAndTrueCounts) {
  for (uint32_t seed : {0u, 1u, 12345u, 0xDEADBEEFu}) {
    SetRandomSeed(seed);
    SaperGame game;
    SaperDeal(game);
    int mines = 0;
    for (int n = 0; n < kSaperCells; ++n) {
      const SaperCell& cell = game.cells[static_cast<size_t>(n)];
      EXPECT_EQ(cell.index, n);
      EXPECT_FALSE(cell.revealed);
      if (cell.content == kSaperMine) {
        ++mines;
        continue;
      }
      int around = 0;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          const int r = n / 10 + dr, c = n % 10 + dc;
          if ((dr || dc) && r >= 0 && r < 10 && c >= 0 && c < 10 && game.cells[static_cast<size_t>(r * 10 + c)].content == kSaperMine) ++around;
        }
      }
      EXPECT_EQ(cell.content, around) << "seed " << seed << " cell " << n;
    }
    EXPECT_EQ(mines, kSaperMines) << "seed " << seed;
  }
}

TEST(SaperBoardTest, NeighboursOutsideTheBoardCountAsEmpty) {
  const SaperGame game = Board({"*.........", "..........", "..........", "..........", "..........",
                                "..........", "..........", "..........", "........**", "........**"});
  EXPECT_EQ(game.cells[1].content, 1);
  EXPECT_EQ(game.cells[10].content, 1);
  EXPECT_EQ(game.cells[11].content, 1);
  EXPECT_EQ(game.cells[2].content, 0);
  EXPECT_EQ(game.cells[77].content, 1);
  EXPECT_EQ(game.cells[78].content, 2);
  EXPECT_EQ(game.cells[87].content, 2);
  EXPECT_EQ(game.cells[99].content, kSaperMine);
}

TEST(SaperBoardTest, TheFloodRunsThroughCellsOfAtMostTwoAndStopsAtThree) {
  // Row 4 touches three mines or more everywhere (row 5 is all mines, with 30 and 39 at the
  // ends): the flood from the corner fills rows 0-3 and stops there.
  const SaperGame game = Board({"..........", "..........", "..........", "*........*",
                                "..........", "**********", "..........", "..........",
                                "..........", ".........."});
  for (int n = 40; n < 50; ++n) ASSERT_GE(game.cells[static_cast<size_t>(n)].content, 3) << n;
  std::set<int> expected;
  for (int n = 0; n < 40; ++n) {
    if (n != 30 && n != 39) expected.insert(n);
  }
  EXPECT_EQ(Region(game, 0), expected);
}

TEST(SaperBoardTest, EveryFloodIsClosedByThreesAndMines) {
  // On dealt boards: each region holds only cells of 0..2, and every side neighbour left out
  // touches three mines or more, or is one.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SetRandomSeed(seed);
    SaperGame game;
    SaperDeal(game);
    for (int start = 0; start < kSaperCells; ++start) {
      if (game.cells[static_cast<size_t>(start)].content != 0) continue;
      const std::set<int> region = Region(game, start);
      for (int n : region) {
        ASSERT_LE(game.cells[static_cast<size_t>(n)].content, kSaperFloodLimit);
        const int r = n / 10, c = n % 10;
        for (int side : {r > 0 ? n - 10 : -1, r < 9 ? n + 10 : -1, c > 0 ? n - 1 : -1, c < 9 ? n + 1 : -1}) {
          if (side < 0 || region.count(side)) continue;
          EXPECT_GE(game.cells[static_cast<size_t>(side)].content, 3) << "seed " << seed << " from " << start;
        }
      }
    }
  }
}

TEST(SaperBoardTest, AnEmptyCellWalledInByThreesIsUncoveredAlone) {
  // Cell 44 touches no mine; each of its side neighbours 34, 43, 45 and 54 touches three.
  SaperGame game;
  SaperSetMines(game, {23, 24, 25, 32, 42, 52, 36, 46, 56, 63, 64, 65});
  ASSERT_EQ(game.cells[44].content, 0);
  for (int side : {34, 43, 45, 54}) ASSERT_EQ(game.cells[static_cast<size_t>(side)].content, 3) << side;
  EXPECT_EQ(Region(game, 44), (std::set<int>{44}));
}

TEST(SaperBoardTest, ARegionReachedOnlyDiagonallyIsNotFlooded) {
  SaperGame game;
  SaperSetMines(game, {});
  for (auto& cell : game.cells) cell.content = 5;
  game.cells[0].content = 0;
  game.cells[11].content = 0;  // diagonal of 0
  game.cells[1].content = 1;   // side of 0
  EXPECT_EQ(Region(game, 0), (std::set<int>{0, 1, 11}));  // 11 is a side neighbour of 1
  game.cells[1].content = 3;
  EXPECT_EQ(Region(game, 0), (std::set<int>{0}));
}

TEST(SaperBoardTest, TheFloodNeverIncludesAMine) {
  SaperGame game;
  SaperSetMines(game, {5});
  const std::set<int> region = Region(game, 0);
  EXPECT_FALSE(region.count(5));
  EXPECT_EQ(region.size(), 99u);  // every other cell touches at most one mine
}

TEST(SaperScoreTest, ScoresFromTheDurationAndTheClickedSum) {
  struct Case {
    int32_t duration;
    uint16_t clicked_sum;
    uint16_t score;
  };
  const Case cases[] = {
      {0, 0, 20000},     {1, 0, 10000},  {2, 7, 6667 + 7},  {63, 0, 312},  // 312.5 to even
      {319, 10, 72},     // 62.5 to even, then the sum
      {-1, 0, 20000},    // the clock went back: d counts as 0, no division by zero
      {-40000, 5, 20005}, {INT32_MAX, 3, 3}, {0, 65535, 65535},  // held to 16 bits
  };
  for (const Case& c : cases) EXPECT_EQ(SaperScore(c.duration, c.clicked_sum), c.score) << c.duration;
}

}  // namespace
