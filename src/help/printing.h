#pragma once
// The printer service the help viewer's print buttons and menus use.
//
// FIXME: printing (screen dumps to LPT1 in four printer kinds, the printer test and the
// "Drukarka" settings dialog) comes with a later issue. Until then print_standin.cpp provides
// these operations: PrinterTest shows nothing, PrintScreenArea and PrinterDialog sound
// ErrorBeep. The printing module replaces print_standin.cpp in src/help/CMakeLists.txt.

#include <cstdint>

// The printer answers ready (INT 17h function 02h status 90h).
bool PrinterReady();
// Tells the user in a box titled "Test drukarki" whether the printer is ready.
void PrinterTest();
// Prints the rectangle (x, y, width, height) of the current window's client area; `last`
// ends the page. False when nothing was printed.
bool PrintScreenArea(int x, int y, int width, int height, bool last);
// The printer settings dialog "Drukarka".
void PrinterDialog();

// The set of screen colours 0..15 that print as black dots (bit c for colour c). A caller
// that prints with its own set (the plotter) replaces it and puts the old one back.
uint16_t PrintedColourSet();
void SetPrintedColourSet(uint16_t colours);
