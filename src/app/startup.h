#pragma once
// The program's start: the initialisation of every module in one fixed order, and the graphics
// and environment checks that may refuse to start.

// Every module's initialisation, in the program's fixed order (this module's is step 8).
void StartUp();

// This module's own initialisation: Ctrl-C and Ctrl-Break disarmed, the fatal-error report
// installed, the host classified, the program and temporary directories, and the defaults of
// the desktop pattern, window metrics, colour scheme and keyboard repeat.
void AppUnitInit();

// VGA, graphics driver, temporary directory, graphics mode, single-instance guard and mouse.
// Returns only when the program may run; otherwise prints a message (or shows a refusal
// screen) and ends the program with exit code 1.
void GraphicsStart();

// The start-up's messages and limits.
inline constexpr unsigned kMinTempFreeBytes = 0x40000;  // 262 144
inline constexpr char kSingleInstanceMarker[] = "$D1.tmp";
