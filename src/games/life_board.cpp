// The Life colony as data: the rule, the generations and the start patterns.

#include "games/life_board.h"

#include <algorithm>
#include <iterator>

#include "ui/random.h"

LifeBoard Life;

void LifeResetBoard(LifeBoard& board) {
  board.SurviveMin = kLifeRuleDefaults[0];
  board.SurviveMax = kLifeRuleDefaults[1];
  board.BirthMin = kLifeRuleDefaults[2];
  board.BirthMax = kLifeRuleDefaults[3];
  board.StepDelayMs = 0;
  LifeClearCells(board);
}

void LifeClearCells(LifeBoard& board) {
  std::fill(std::begin(board.current_cells), std::end(board.current_cells), uint8_t{0});
  // Cleared too, so that a LifeAdvance without a fresh LifeComputeNext cannot bring old cells
  // back.
  std::fill(std::begin(board.next_cells), std::end(board.next_cells), uint8_t{0});
  board.Generation = 0;
  board.LiveCount = 0;
}

void LifeComputeNext(LifeBoard& board) {
  const uint8_t* cells = board.current_cells;
  for (int column = 1; column <= kLifeColumns; ++column) {
    // Each pointer stands at row 0 of its column, so the row serves as the index. For cell (1, 1),
    // index 73, the left neighbours are indices 0, 1 and 2, all in the dead frame.
    const uint8_t* left = cells + LifeCellIndex(column - 1, 0);
    const uint8_t* middle = cells + LifeCellIndex(column, 0);
    const uint8_t* right = cells + LifeCellIndex(column + 1, 0);
    uint8_t* next = board.next_cells + LifeCellIndex(column, 0);
    for (int row = 1; row <= kLifeRows; ++row) {
      // Cells hold only 0 or 1, so the sum is the neighbour count, 0 to 8.
      const int16_t n = static_cast<int16_t>(left[row - 1] + left[row] + left[row + 1] + middle[row - 1] +
                                             middle[row + 1] + right[row - 1] + right[row] + right[row + 1]);
      const bool alive = middle[row] != 0;
      // Both limits are inclusive. A lower limit above its upper one matches no count: survival
      // set to 4..3 kills every live cell.
      const bool lives = alive ? board.SurviveMin <= n && n <= board.SurviveMax
                               : board.BirthMin <= n && n <= board.BirthMax;
      next[row] = lives ? 1 : 0;
    }
  }
}

uint16_t LifeCountNext(const LifeBoard& board) {
  uint16_t count = 0;
  for (int column = 1; column <= kLifeColumns; ++column) {
    for (int row = 1; row <= kLifeRows; ++row) count += board.next_cells[LifeCellIndex(column, row)];
  }
  return count;
}

void LifeAdvance(LifeBoard& board) {
  // Copies the frame as well, which stays dead because LifeComputeNext never writes it. Generation
  // and LiveCount are left to the caller.
  std::copy(std::begin(board.next_cells), std::end(board.next_cells), board.current_cells);
}

bool LifeSetCell(LifeBoard& board, int column, int row, bool alive) {
  if (!LifeOnBoard(column, row)) return false;
  uint8_t& cell = board.current_cells[LifeCellIndex(column, row)];
  const uint8_t state = alive ? 1 : 0;
  // Only a real change moves LiveCount, so setting a live cell alive again does not count it
  // twice.
  if (cell != state) {
    cell = state;
    board.LiveCount = static_cast<uint16_t>(alive ? board.LiveCount + 1 : board.LiveCount - 1);
  }
  return true;
}

bool LifeCellAlive(const LifeBoard& board, int column, int row) {
  return LifeOnBoard(column, row) && board.current_cells[LifeCellIndex(column, row)] != 0;
}

void LifeFillPattern(LifeBoard& board, LifePattern pattern) {
  switch (pattern) {
    case LifePattern::kRandom:
      // Draws can hit the same cell again, so 700 is the most cells this can add, not the exact
      // number.
      for (int i = 0; i < 700; ++i) {
        const int column = 10 + Random(50);
        const int row = 10 + Random(30);
        LifeSetCell(board, column, row, true);
      }
      break;
    case LifePattern::kChessboard:
      for (int row = 16; row <= 34; ++row) {
        // The row's parity shifts the cells by one column: even rows fill 22, 24 to 46, odd rows
        // 23, 25 to 47.
        for (int k = 11; k <= 23; ++k) LifeSetCell(board, 2 * k + row % 2, row, true);
      }
      break;
    case LifePattern::kRectangle:
      for (int row = 16; row <= 34; ++row) {
        for (int column = 23; column <= 47; ++column) LifeSetCell(board, column, row, true);
      }
      break;
    case LifePattern::kTriangle:
      for (int row = 16; row <= 36; ++row) {
        // Each row is one cell shorter than the row above: row 16 spans columns 23 to 43, row 36
        // only column 23.
        for (int column = 23; column <= 59 - row; ++column) LifeSetCell(board, column, row, true);
      }
      break;
  }
}
