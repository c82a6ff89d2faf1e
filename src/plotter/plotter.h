#pragma once
// The function plotter "Kreslik Junior": the desktop's icon 1 calls PlotterRun (50, 20); the
// call returns when the user closes the plotter's window.

#include <cstdint>

void PlotterRun(int16_t x, int16_t y);
// The program's ExitHook while the plotter runs: releases its records, then calls the hook
// that was in force before.
void PlotterCleanup();

// The description line under the plot (line n of "KRESJUN\grafopis.gad"; 0 the product line).
void ShowControlDescription(int n);
