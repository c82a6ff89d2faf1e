#pragma once
// The screens that refuse to start in graphics mode: another copy of the program is running
// (or the last one ended without closing its windows), or there is no mouse. Each waits for a
// key or the primary button (or a request from the host to leave), then returns.

void ShowSingleInstanceRefusal();
void ShowMouseRefusal();
