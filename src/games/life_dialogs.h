#pragma once
// The Life window's dialogs: the start patterns menu, the rule and delay parameters, the
// statistics and the information box.

#include <array>
#include <string>

#include "games/life_board.h"

// "Kolonie": the pop-up menu of the four start patterns; a choice clears the board, seeds the
// random generator and sets the pattern's cells (drawn by the caller). False when cancelled.
bool LifePlacePattern();
// "Parametry określające życie": the four neighbour limits and the step delay; "OK" keeps them.
void LifeParametersDialog();
// "Statystyka": the generation and the number of live cells.
void LifeStatistics();
// The statistics box's two lines (code page 852, with their alignment mark).
std::array<std::string, 2> LifeStatisticsLines(const LifeBoard& board);
// "Informacja": what the game is and its rules.
void LifeInformation();
