#pragma once
// The Saper board: 10 x 10 cells with 16 mines, the neighbour counts, the region a click on an
// empty cell uncovers and the score of a won game. No drawing here.

#include <array>
#include <cstdint>
#include <vector>

#include "games/best_ten.h"

inline constexpr int kSaperSide = 10;
inline constexpr int kSaperCells = kSaperSide * kSaperSide;
inline constexpr int kSaperMines = 16;
inline constexpr uint8_t kSaperMine = 9;  // content of a mine cell
// The region of a flood runs through cells touching at most this many mines.
inline constexpr uint8_t kSaperFloodLimit = 2;

struct SaperCell {
  uint8_t content = 0;  // 0..8 mines among the eight neighbours; 9 a mine
  uint8_t index = 0;    // 0..99: row index div 10, column index mod 10
  bool revealed = false;
};

struct SaperGame {
  bool* running = nullptr;  // the window's flag: clicks on the board count only while it is set
  uint8_t mine_count = kSaperMines;
  uint8_t revealed_count = 0;
  std::array<SaperCell, kSaperCells> cells{};
  uint32_t start_moment = 0;  // DOS packed date and time
  uint16_t clicked_sum = 0;   // contents of the numbered cells uncovered by a direct click
  BestTenList best_ten;
};

// The one game of the program.
extern SaperGame Saper;

// Every cell covered and empty with its own index, then `mine_count` mines at cells drawn
// uniformly with Random (again until one not drawn before), then the neighbour counts.
void SaperDeal(SaperGame& game);
// The board with mines exactly at `mines` (the rest counted): a board a test knows.
void SaperSetMines(SaperGame& game, const std::vector<int>& mines);
// Sets every non-mine cell to the number of mines among its eight neighbours.
void SaperCountNeighbours(SaperGame& game);

// The cells reachable from `cell` by steps up, down, left and right through cells of content
// 0..2 (the cell itself first); cells of 3..8 and mines bound the region and are not in it.
std::vector<int> SaperFloodRegion(const SaperGame& game, int cell);

// Round(20000 / (d + 1)) + clicked sum for a packed-time duration d; a d below 0 (the clock went
// back) counts as 0, and the result is held to 0..65535.
uint16_t SaperScore(int32_t duration, uint16_t clicked_sum);
