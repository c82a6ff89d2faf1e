#pragma once
// The window "Opcje programu": eight page slots shown as icons, and the five pages of its own
// ("Pulpit", "Kolory", "Myszka", "Klawiatura", "Zegar/Data").

#include <cstdint>

// Called after the desktop page has repainted the desktop.
using OptionsRedrawHook = void (*)();

// The options window at (x, y); `redraw` (nil: none) runs after the desktop page changed the
// desktop.
void OptionsRun(int16_t x, int16_t y, OptionsRedrawHook redraw);

// Registers slots 1..5 (start-up).
void OptionsUnitInit();

// The pages.
void DesktopPage();
void PalettePage();
void MousePage();
void KeyboardPage();
void ClockPage();

// The redraw hook of the options window now open (nil when none or closed).
OptionsRedrawHook CurrentOptionsRedrawHook();
