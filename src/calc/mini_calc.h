#pragma once
// The mini calculator: a pocket calculator of 20 keys with a seven-segment display, in a window
// titled "Kalkulator". Nothing of it survives the closing of its window.

#include <cstdint>

// Runs the calculator in a window at (x, y) until the window is closed.
void MiniCalcRun(int16_t x, int16_t y);
