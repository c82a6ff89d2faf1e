#pragma once
// The program's end: the orderly ShutDown, and the fatal report after an unexpected fault,
// with the process-wide title that goes with them.

#include "ui/windows.h"  // ExitHook, which ShutDown calls first

// The program's title, used in the quit question.
extern const char* ProgramTitle;

// ExitHook, every window closed from the top, mouse hidden and reset, graphics closed, the
// Ctrl-C and Ctrl-Break vectors restored, text mode; exit code 0.
[[noreturn]] void ShutDown();

// Prepares the report after an unexpected fault, which the host carries out on a crash: the
// window files of the temporary directory removed (so "$D1.tmp" does not refuse the next
// start), the two lines of the report, with a user at a terminal the wait for Esc, and the
// end with kRunTimeErrorCode. Needs the temporary directory (SetTempDir) to be known.
void InstallFatalErrorExit();

// The exit code and number of the report after an unexpected fault (a general protection
// fault, as the DOS run-time numbers it).
inline constexpr int kRunTimeErrorCode = 216;

// Saves the INT 1Bh and INT 23h vectors and installs handlers that ignore Ctrl-Break and Ctrl-C;
// RestoreBreakVectors puts the saved ones back.
void InstallBreakHandlers();
void RestoreBreakVectors();

// What the host's requests to leave do: a close request (the window's close button) is the
// exit button's QuitHandler, a terminate request (a signal, the end of a script) ShutDown.
void InstallQuitRequestHandler();
