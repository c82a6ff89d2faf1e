#pragma once
// The program's entry, called by the host once the machine is built. Returns the exit code.

int ProgramMain();
