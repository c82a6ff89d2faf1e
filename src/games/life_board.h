#pragma once
// The Life colony as data: the board record with its rule, the two generations and the
// counters, the neighbour rule, and the four start patterns. Nothing here draws.

#include <cstdint>

// Columns 1..70 and rows 1..50 form the board; the frame around them (columns 0 and 71, rows 0
// and 51..71) stays dead, so the neighbour sum needs no bounds tests and nothing wraps.
inline constexpr int kLifeColumns = 70;
inline constexpr int kLifeRows = 50;
inline constexpr int kLifeSide = 72;
inline constexpr int kLifeCells = kLifeSide * kLifeSide;

// The rule of a fresh window: survive with 2..3 neighbours, be born with 3..3.
inline constexpr int16_t kLifeRuleDefaults[4] = {2, 3, 3, 3};

struct LifeBoard {
  int16_t SurviveMin = 2;
  int16_t SurviveMax = 3;
  int16_t BirthMin = 3;
  int16_t BirthMax = 3;
  uint8_t current_cells[kLifeCells] = {};  // [column][row]: index 72 * column + row
  uint8_t next_cells[kLifeCells] = {};
  uint16_t StepDelayMs = 0;
  uint32_t Generation = 0;
  uint16_t LiveCount = 0;
};

// The one board of the program, set up afresh each time the window opens.
extern LifeBoard Life;

constexpr int LifeCellIndex(int column, int row) { return kLifeSide * column + row; }
constexpr bool LifeOnBoard(int column, int row) {
  return column >= 1 && column <= kLifeColumns && row >= 1 && row <= kLifeRows;
}

// Rule defaults, both generations dead, delay and counters 0.
void LifeResetBoard(LifeBoard& board);
// Both generations dead, Generation and LiveCount 0; the rule and the delay stay.
void LifeClearCells(LifeBoard& board);
// Fills the next generation from the current one by the board's rule (signed comparisons).
void LifeComputeNext(LifeBoard& board);
// Live cells of the next generation.
uint16_t LifeCountNext(const LifeBoard& board);
// The next generation becomes the current one.
void LifeAdvance(LifeBoard& board);

// Sets a board cell of the current generation; LiveCount follows. False (nothing written) for
// a cell off the board.
bool LifeSetCell(LifeBoard& board, int column, int row, bool alive);
bool LifeCellAlive(const LifeBoard& board, int column, int row);

// The start patterns of the "Kolonie" menu.
enum class LifePattern : uint8_t { kRandom = 1, kChessboard = 2, kRectangle = 3, kTriangle = 4 };
// Sets the pattern's cells alive on a cleared board (the random one draws from the program's
// generator, which the caller seeds).
void LifeFillPattern(LifeBoard& board, LifePattern pattern);
