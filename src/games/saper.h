#pragma once
// "Saper 1.2": the mine-clearing game of the desktop's icon 4, with its best-ten list in
// "Saper.Gra".

#include <cstdint>
#include <optional>

#include "ui/events.h"

// The window with its event loop; the arguments (the desktop's corner) are not used: the window
// opens 10 pixels left of and above the pointer.
void SaperRun(int16_t x = 0, int16_t y = 0);

// A press on the board: the content and number of the cell it uncovered, or nothing.
struct SaperHit {
  uint8_t content = 0;
  uint8_t cell = 0;
};
std::optional<SaperHit> SaperClick(const EventPoint& point);
// After a hit: shows a lost or won game (and offers the list); true when the game ended.
bool SaperCheckEnd(uint8_t content, uint8_t cell);
void SaperNewGame();
void SaperDrawBoard();
void SaperRevealCell(int cell);
void SaperFloodReveal(int cell);
