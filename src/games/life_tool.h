#pragma once
// "Życie w kratkę": the Game of Life window that the desktop's Life icon opens. The colony is
// drawn with the mouse or picked from four start patterns; while it runs, LifeStep is the
// IdleHook, so one generation is computed on every pass of the event wait.

#include "ui/events.h"

// Opens the window at the pointer, runs until it is closed, and puts back the hint, the
// IdleHook and the QuitHandler it found.
void LifeRun();

// One generation: the next cells by the rule, repainted row by row, LiveCount recounted, the
// step delay, Generation + 1.
void LifeStep();
// Every cell dead, the counters 0, the board area filled in the face colour.
void LifeClear();
// A press at `press` (client coordinates) toggles the cell there and paints the cells the
// pointer passes while the primary button stays down with the same state.
void LifeEditWithMouse(const EventPoint& press);
