#pragma once
// How the Life window draws its colony: cells, the whole board, one generation's repaint, and
// the running indicator. Client coordinates of the Life window; the pointer is hidden around
// every drawing.

#include <cstdint>

#include "games/life_board.h"

inline constexpr int kLifeCellPixels = 5;
inline constexpr int kLifeBoardRight = kLifeColumns * kLifeCellPixels - 1;  // 349
inline constexpr int kLifeBoardBottom = kLifeRows * kLifeCellPixels - 1;    // 249

// The board area takes (x, y): x 0..349, y 0..249.
constexpr bool LifeInBoardArea(int x, int y) {
  return x >= 0 && x <= kLifeBoardRight && y >= 0 && y <= kLifeBoardBottom;
}

// One cell: the live figure (white with a black right and bottom edge) or the current fill.
void LifeDrawCell(int column, int row, bool alive);
// The current generation, row by row, with the pointer hidden throughout.
void LifeRedraw(const LifeBoard& board);
// The next generation, row by row, hiding the pointer only while the row being repainted lies
// near it; returns the number of live cells met.
uint16_t LifeRepaintNext(const LifeBoard& board);
// The two separating lines under the board.
void LifeDrawSeparators();
// The indicator: "lifestar.bin" with "Życie w toku" (running) or "lifestop.bin" with "Życie
// zamrożone".
void LifeShowStatus(bool running);
