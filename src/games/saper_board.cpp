/*
 * Lays mines, counts neighbours, finds the cells a click opens and scores a won game. SaperDeal
 * draws random mines and SaperSetMines takes given ones; both reset the cells first and end with
 * SaperCountNeighbours, on whose counts SaperFloodRegion depends.
 */
#include "games/saper_board.h"

#include "ui/random.h"

SaperGame Saper;

void SaperDeal(SaperGame& game) {
  for (int n = 0; n < kSaperCells; ++n) game.cells[static_cast<size_t>(n)] = {0, static_cast<uint8_t>(n), false};
  // With more mines than cells the drawing loop below would never find a free cell and never end.
  const int mines = game.mine_count < kSaperCells ? game.mine_count : kSaperCells;
  for (int placed = 0; placed < mines; ++placed) {
    uint16_t n = 0;
    do {
      n = Random(kSaperCells);
    } while (game.cells[n].content == kSaperMine);
    game.cells[n].content = kSaperMine;
  }
  SaperCountNeighbours(game);
}

void SaperSetMines(SaperGame& game, const std::vector<int>& mines) {
  for (int n = 0; n < kSaperCells; ++n) game.cells[static_cast<size_t>(n)] = {0, static_cast<uint8_t>(n), false};
  for (int n : mines) {
    // Numbers outside the board are skipped, and a repeated one marks the same cell again.
    if (n >= 0 && n < kSaperCells) game.cells[static_cast<size_t>(n)].content = kSaperMine;
  }
  SaperCountNeighbours(game);
}

void SaperCountNeighbours(SaperGame& game) {
  for (int row = 0; row < kSaperSide; ++row) {
    for (int column = 0; column < kSaperSide; ++column) {
      SaperCell& cell = game.cells[static_cast<size_t>(row * kSaperSide + column)];
      if (cell.content == kSaperMine) continue;
      uint8_t count = 0;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          const int r = row + dr;
          const int c = column + dc;
          if ((dr == 0 && dc == 0) || r < 0 || r >= kSaperSide || c < 0 || c >= kSaperSide) continue;
          if (game.cells[static_cast<size_t>(r * kSaperSide + c)].content == kSaperMine) ++count;
        }
      }
      // Writing while still counting is harmless: a count is at most 8 and cannot be taken for a
      // mine, 9.
      cell.content = count;
    }
  }
}

std::vector<int> SaperFloodRegion(const SaperGame& game, int cell) {
  std::vector<int> region;
  if (cell < 0 || cell >= kSaperCells || game.cells[static_cast<size_t>(cell)].content > kSaperFloodLimit) {
    return region;
  }
  // Worked out on a map of its own, breadth first; the board is never touched.
  std::array<bool, kSaperCells> seen{};
  seen[static_cast<size_t>(cell)] = true;
  region.push_back(cell);
  // The region is its own queue. It is walked by index because push_back may move its storage.
  for (size_t next = 0; next < region.size(); ++next) {
    const int row = region[next] / kSaperSide;
    const int column = region[next] % kSaperSide;
    constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : kSteps) {
      const int r = row + step[0];
      const int c = column + step[1];
      if (r < 0 || r >= kSaperSide || c < 0 || c >= kSaperSide) continue;
      const int n = r * kSaperSide + c;
      if (seen[static_cast<size_t>(n)] || game.cells[static_cast<size_t>(n)].content > kSaperFloodLimit) continue;
      // Marked when queued, not when visited, so a cell reached from two sides is listed once.
      seen[static_cast<size_t>(n)] = true;
      region.push_back(n);
    }
  }
  return region;
}

uint16_t SaperScore(int32_t duration, uint16_t clicked_sum) {
  // A duration of 0 must not divide by zero, hence d + 1 below: d = 99 with a sum of 60 gives 200
  // + 60 = 260.
  const int64_t d = duration < 0 ? 0 : duration;
  return ClampScore(RoundHalfEven(20000.0 / static_cast<double>(d + 1)) + clicked_sum);
}
