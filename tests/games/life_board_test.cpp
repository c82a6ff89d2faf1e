// The Life colony's rule, its dead frame and the start patterns.

#include "games/life_board.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/random.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row)

// SetUp resets the board before each test, so a test only sets the fields it cares about. The
// helpers work on this one board and leave the rule fields alone.
class LifeBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { LifeResetBoard(board); }

  // Adds cells to whatever is already alive, so a test that loops over cases resets the board
  // first. A failed ASSERT here leaves only this helper; the calling test goes on.
  void Place(const Cells& cells) {
    for (const auto& [c, r] : cells) ASSERT_TRUE(LifeSetCell(board, c, r, true));
  }
  // Runs n generations. The order matters: the live count is taken from the next generation's
  // cells before LifeAdvance makes them the current ones.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      LifeComputeNext(board);
      board.LiveCount = LifeCountNext(board);
      LifeAdvance(board);
    }
  }
  // Lists the live cells column by column, rows ascending within a column. Expected lists are
  // compared as vectors, so they must be written in this same order.
  Cells Alive() const {
    Cells out;
    for (int c = 1; c <= kLifeColumns; ++c) {
      for (int r = 1; r <= kLifeRows; ++r) {
        if (LifeCellAlive(board, c, r)) out.emplace_back(c, r);
      }
    }
    return out;
  }
  // Looks at the cells around the playing area in both cell arrays, since a stray live cell in
  // either one would count as a neighbour of the edge cells.
  bool FrameDead() const {
    for (int c = 0; c < kLifeSide; ++c) {
      for (int r = 0; r < kLifeSide; ++r) {
        if (LifeOnBoard(c, r)) continue;
        if (board.current_cells[LifeCellIndex(c, r)] != 0 || board.next_cells[LifeCellIndex(c, r)] != 0) return false;
      }
    }
    return true;
  }

  LifeBoard board;
};

TEST_F(LifeBoardTest, OpensWithTheDefaultRuleAndAnEmptyBoard) {
  // These values differ from the defaults, so a reset that skipped one of these fields would fail
  // below.
  board.SurviveMin = 7;
  board.StepDelayMs = 500;
  board.Generation = 9;
  LifeSetCell(board, 5, 5, true);
  LifeResetBoard(board);
  EXPECT_EQ(board.SurviveMin, 2);
  EXPECT_EQ(board.SurviveMax, 3);
  EXPECT_EQ(board.BirthMin, 3);
  EXPECT_EQ(board.BirthMax, 3);
  EXPECT_EQ(board.StepDelayMs, 0);
  EXPECT_EQ(board.Generation, 0u);
  EXPECT_EQ(board.LiveCount, 0);
  EXPECT_TRUE(Alive().empty());
}

// Clearing differs from a reset: cells, live count and generation go to zero, while the rule and
// the delay stay as the user set them.
TEST_F(LifeBoardTest, ClearingKeepsTheRuleAndTheDelay) {
  board.BirthMax = 6;
  board.StepDelayMs = 120;
  Place({{3, 3}, {4, 4}});
  board.Generation = 5;
  LifeClearCells(board);
  EXPECT_EQ(board.BirthMax, 6);
  EXPECT_EQ(board.StepDelayMs, 120);
  EXPECT_EQ(board.Generation, 0u);
  EXPECT_EQ(board.LiveCount, 0);
  EXPECT_TRUE(Alive().empty());
}

struct Oscillator {
  const char* name;
  Cells start;
  Cells after_one;
};

TEST_F(LifeBoardTest, BlinkerHasPeriodTwoAndBlockStaysStill) {
  // On the left edge the vertical blinker should turn into columns 0, 1 and 2 of row 10. Column 0
  // is frame and stays dead, which leaves two cells.
  const Oscillator cases[] = {
      {"blinker", {{10, 20}, {11, 20}, {12, 20}}, {{11, 19}, {11, 20}, {11, 21}}},
      {"block", {{30, 30}, {30, 31}, {31, 30}, {31, 31}}, {{30, 30}, {30, 31}, {31, 30}, {31, 31}}},
      {"blinker on the left edge", {{1, 9}, {1, 10}, {1, 11}}, {{1, 10}, {2, 10}}},
  };
  for (const Oscillator& c : cases) {
    SCOPED_TRACE(c.name);
    LifeResetBoard(board);
    Place(c.start);
    Step();
    EXPECT_EQ(Alive(), c.after_one);
    EXPECT_EQ(board.LiveCount, c.after_one.size());
  }
  // The blinker in open space comes back after two generations.
  LifeResetBoard(board);
  Place(cases[0].start);
  Step(2);
  EXPECT_EQ(Alive(), cases[0].start);
}

TEST_F(LifeBoardTest, GliderReachingTheCornerStopsAtTheFrameInsteadOfWrapping) {
  // Heading down and right, towards column 70 and row 50.
  Place({{61, 40}, {62, 41}, {60, 42}, {61, 42}, {62, 42}});
  // A glider moves one cell diagonally every four generations. From column 62 and row 42 it needs
  // about 32 generations to touch column 70 and row 50, so 100 leave ample time to hit the corner
  // and settle.
  Step(100);
  const Cells alive = Alive();
  ASSERT_FALSE(alive.empty());
  for (const auto& [c, r] : alive) {
    EXPECT_GE(c, 60) << c << "," << r;  // nothing came round to the left or top edge
    EXPECT_GE(r, 40) << c << "," << r;
  }
  // What is left is still: the same cells one generation later.
  Step();
  EXPECT_EQ(Alive(), alive);
  EXPECT_TRUE(FrameDead());
}

TEST_F(LifeBoardTest, FrameStaysDeadWhenTheRuleBringsEveryCellToLife) {
  // Births at 0 to 8 neighbours cover every possible count, so one step from the empty board fills
  // all 70 x 50 = 3500 cells. The frame cells would also come alive if the step did not leave them
  // out.
  board.BirthMin = 0;
  board.BirthMax = 8;
  Step();
  EXPECT_EQ(board.LiveCount, kLifeColumns * kLifeRows);
  EXPECT_TRUE(FrameDead());
  // A full board: corner cells have three neighbours, edge cells five, inner cells eight.
  board.SurviveMin = 8;
  board.SurviveMax = 8;
  // No cell has nine neighbours, so births are switched off and only survival with exactly eight
  // counts. That leaves the inner 68 x 48 = 3264 cells.
  board.BirthMin = 9;
  Step();
  EXPECT_EQ(board.LiveCount, (kLifeColumns - 2) * (kLifeRows - 2));
  EXPECT_FALSE(LifeCellAlive(board, 1, 25));
  EXPECT_TRUE(LifeCellAlive(board, 2, 25));
}

TEST_F(LifeBoardTest, SurviveMinimumAboveMaximumKillsEveryLiveCell) {
  Place({{30, 30}, {30, 31}, {31, 30}, {31, 31}});
  // Each cell of the block has three neighbours, and no count is both at least 4 and at most 2.
  // Were the limits swapped into order, 2 to 4, the block would survive.
  board.SurviveMin = 4;
  board.SurviveMax = 2;
  Step();
  EXPECT_TRUE(Alive().empty());
  EXPECT_EQ(board.LiveCount, 0);
}

TEST_F(LifeBoardTest, CellsOffTheBoardAreNeverWritten) {
  // Columns 0 and 71 and rows 0 and 51 touch the board; 72 and -1 lie further out. A refused cell
  // must change neither the count nor the frame.
  const std::pair<int, int> off[] = {{0, 10}, {71, 10}, {72, 10}, {10, 0}, {10, 51}, {10, 72}, {-1, -1}};
  for (const auto& [c, r] : off) {
    EXPECT_FALSE(LifeSetCell(board, c, r, true)) << c << "," << r;
  }
  EXPECT_EQ(board.LiveCount, 0);
  EXPECT_TRUE(FrameDead());
  // Setting a cell twice counts it once; clearing it counts it down.
  EXPECT_TRUE(LifeSetCell(board, 70, 50, true));
  // The result tells whether the cell is on the board, not whether its state changed, so the
  // repeated call returns true as well.
  EXPECT_TRUE(LifeSetCell(board, 70, 50, true));
  EXPECT_EQ(board.LiveCount, 1);
  EXPECT_TRUE(LifeSetCell(board, 70, 50, false));
  EXPECT_EQ(board.LiveCount, 0);
}

// The cell count and the bounding area of a start pattern; the first and last columns and rows are
// inclusive.
struct PatternCase {
  LifePattern pattern;
  int cells;
  int first_column, last_column, first_row, last_row;
};

TEST_F(LifeBoardTest, StartPatternsHaveTheirCellCounts) {
  // The counts follow from the shapes: 19 rows of 13 cells make 247, 25 x 19 makes 475, and rows
  // shrinking from 21 cells to 1 make 231.
  const PatternCase cases[] = {
      {LifePattern::kChessboard, 247, 22, 47, 16, 34},
      {LifePattern::kRectangle, 475, 23, 47, 16, 34},
      {LifePattern::kTriangle, 231, 23, 43, 16, 36},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pattern));
    LifeResetBoard(board);
    LifeFillPattern(board, c.pattern);
    const Cells alive = Alive();
    EXPECT_EQ(static_cast<int>(alive.size()), c.cells);
    EXPECT_EQ(board.LiveCount, c.cells);
    for (const auto& [col, row] : alive) {
      EXPECT_TRUE(col >= c.first_column && col <= c.last_column && row >= c.first_row && row <= c.last_row)
          << col << "," << row;
    }
  }
  // The chessboard: even rows hold even columns, odd rows odd ones.
  LifeResetBoard(board);
  LifeFillPattern(board, LifePattern::kChessboard);
  EXPECT_TRUE(LifeCellAlive(board, 22, 16));
  EXPECT_FALSE(LifeCellAlive(board, 23, 16));
  EXPECT_TRUE(LifeCellAlive(board, 47, 17));
  // The triangle: 21 cells in row 16, one in row 36.
  LifeResetBoard(board);
  LifeFillPattern(board, LifePattern::kTriangle);
  EXPECT_TRUE(LifeCellAlive(board, 43, 16));
  EXPECT_FALSE(LifeCellAlive(board, 44, 16));
  EXPECT_TRUE(LifeCellAlive(board, 23, 36));
  EXPECT_FALSE(LifeCellAlive(board, 24, 36));
}

TEST_F(LifeBoardTest, RandomPatternStaysInItsAreaAndCountsTrueCells) {
  for (uint32_t seed : {1u, 77u, 123456u}) {
    SCOPED_TRACE(seed);
    SetRandomSeed(seed);
    LifeResetBoard(board);
    LifeFillPattern(board, LifePattern::kRandom);
    const Cells alive = Alive();
    EXPECT_LE(alive.size(), 700u);
    EXPECT_GT(alive.size(), 300u);  // 700 draws over 1500 cells leave far more than this
    // Draws may hit the same cell twice, so the live count must follow distinct cells, not the 700
    // draws. With even draws about 560 cells are expected.
    EXPECT_EQ(board.LiveCount, alive.size());
    for (const auto& [c, r] : alive) {
      EXPECT_TRUE(c >= 10 && c <= 59 && r >= 10 && r <= 39) << c << "," << r;
    }
  }
}

}  // namespace
