#pragma once
// "Parkotek 1.2": the memory pairs game of the desktop's icon 5, with its best-ten list in
// "parkotek.gra" and its pictures in "parkotek.rys".

#include <cstdint>
#include <optional>

#include "ui/events.h"

// The window with its event loop; the arguments (the desktop's corner) are not used: the window
// opens 17 pixels left of and above the pointer.
void PairsRun(int16_t x = 0, int16_t y = 0);

// Loads the list and the picture set; on a failure shows why and gives false.
bool PairsLoadData();
void PairsNewGame();
void PairsDrawBoard();
// A press on the board: the picture and cell number it uncovered, or nothing.
struct PairsPick {
  uint8_t picture = 0;
  uint8_t cell = 0;
};
std::optional<PairsPick> PairsClick(const EventPoint& point);
// Judges a turn after a pick; true when the game is won (its box and list offer shown).
bool PairsJudgeTurn(uint8_t picture, uint8_t cell);
