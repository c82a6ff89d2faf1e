#pragma once
// The program's last-resort path after a crash. The host turns a fatal signal (a bad memory
// access, an arithmetic fault, an abort) into a call of the handler registered here, so the
// program can report the fault and clean up as it would after a run-time error on DOS.

namespace vpc {

using FatalErrorHandler = void (*)();

// Registers the routine the host calls on a crash; nullptr removes it.
void SetFatalErrorHandler(FatalErrorHandler handler);
FatalErrorHandler GetFatalErrorHandler();

}  // namespace vpc
