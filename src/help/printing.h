#pragma once
// The printer service: screen dumps to LPT1 in the printer kind of the settings (Generic,
// Epson FX, Epson LQ, HP DeskJet), the printer test and the "Drukarka" settings dialog. The
// help viewer's print buttons and menus, the plotter and the options window use it.

#include <cstdint>

// The printer answers ready (INT 17h function 02h status 90h).
bool PrinterReady();
// Tells the user in a box titled "Test drukarki" whether the printer is ready.
void PrinterTest();
// Prints the rectangle (x, y, width, height) of the current window's client area; `last`
// ends the page. False when nothing was printed: the printer is not ready, the area is too
// small, or the job failed on the way (printer off line, a write error).
bool PrintScreenArea(int x, int y, int width, int height, bool last);
// The printer settings dialog "Drukarka".
void PrinterDialog();

// The set of screen colours 0..15 that print as black dots (bit c for colour c). A caller
// that prints with its own set (the plotter) replaces it and puts the old one back.
uint16_t PrintedColourSet();
void SetPrintedColourSet(uint16_t colours);
