#pragma once
// The machine the program runs on, and the CPU-level services the program calls directly:
// port I/O, interrupt flag and vectors, waiting, and ending the process. Devices add their
// own services (graphics, DOS, mouse ...) in their headers.

#include <cstdint>

#include "platform/machine/machine.h"

namespace vpc {

// The machine that platform calls act on. A new Machine makes itself current.
Machine& Current();
bool HasCurrent();
void SetCurrent(Machine* machine);

uint8_t In8(uint16_t port);
void Out8(uint16_t port, uint8_t value);
uint16_t In16(uint16_t port);
void Out16(uint16_t port, uint16_t value);

void DisableInterrupts();  // CLI
void EnableInterrupts();   // STI
bool InterruptsEnabled();  // the interrupt flag (PUSHF)
InterruptHandler GetIntVec(uint8_t vector);
void SetIntVec(uint8_t vector, InterruptHandler handler);
void CallInterrupt(uint8_t vector);

// A waiting loop calls this once per pass: time moves on and due interrupts arrive, and the
// host may sleep (or, headless, jump to the next deadline) instead of spinning.
void CpuRelax();
// The same, but the pass rests at most `us` of machine time even when nothing is due sooner:
// for a loop with work of its own on every pass (an idle hook). One wake-up is kept at a time,
// so they never pile up.
void CpuRelaxAtMost(uint64_t us);

// The routine that takes the host's requests to leave (the window closed, a terminate signal,
// the end of a script); nil: a terminate request ends the program at once.
QuitRequestHandler GetQuitRequestHandler();
void SetQuitRequestHandler(QuitRequestHandler handler);

// The program has computed for `us` of machine time without touching a device: the virtual
// clock moves on by that much (a fixed, known cost for headless runs); on a real-time host the
// host's own clock has already counted the work, and only the devices catch up.
void SpendProcessorTime(uint64_t us);

// The BIOS timer tick count at 0040:006C (reading it takes a moment of machine time, so a loop
// that waits for it to change always ends).
uint32_t BiosTickCount();

// Ends the program with `code` (DOS function 4Ch).
[[noreturn]] void Halt(int code);

}  // namespace vpc
