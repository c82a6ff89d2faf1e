#pragma once
// The engineering calculator: an expression keyed in on 45 keys (or the keyboard) and
// evaluated by the expression engine, with a memory, the last answer, named constants,
// degrees or radians, Shift and Hyp layers, five options and key descriptions. Its options,
// memory and last answer outlive the window (calc/engineering_calc_state.h).

#include <cstdint>

// Runs the calculator in a window at (x, y) until the window is closed.
void EngineeringCalcRun(int16_t x, int16_t y);
