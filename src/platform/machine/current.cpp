/*
 * Forwards free platform calls to one process-wide machine, so callers need no reference to it. A
 * machine must exist before any call here except HasCurrent and SetCurrent, because the pointer is
 * dereferenced unchecked. Port access and waiting can run device events and interrupt handlers
 * before returning.
 */
#include "platform/machine/current.h"

#include "platform/machine/bios.h"

namespace vpc {
namespace {
// Not owned; destroying the current machine leaves null, not an earlier machine.
Machine* g_current = nullptr;
constexpr uint64_t kMemoryReadUs = 1;
}  // namespace

Machine& Current() { return *g_current; }
bool HasCurrent() { return g_current != nullptr; }
void SetCurrent(Machine* machine) { g_current = machine; }

uint8_t In8(uint16_t port) { return Current().In8(port); }
void Out8(uint16_t port, uint8_t value) { Current().Out8(port, value); }
uint16_t In16(uint16_t port) { return Current().In16(port); }
void Out16(uint16_t port, uint16_t value) { Current().Out16(port, value); }

void DisableInterrupts() { Current().DisableInterrupts(); }
void EnableInterrupts() { Current().EnableInterrupts(); }
InterruptHandler GetIntVec(uint8_t vector) { return Current().vectors().Get(vector); }
void SetIntVec(uint8_t vector, InterruptHandler handler) { Current().vectors().Set(vector, handler); }
void CallInterrupt(uint8_t vector) { Current().CallInterrupt(vector); }

bool InterruptsEnabled() { return Current().interrupts_enabled(); }

void CpuRelax() { Current().Idle(); }

void CpuRelaxAtMost(uint64_t us) {
  // The pending wake-up: one at a time; one further away than a rest belongs to a machine that
  // is gone or to a longer rest asked before.
  static const Machine* wake_up_machine = nullptr;
  static uint64_t wake_up_at_us = 0;
  Machine& machine = Current();
  const uint64_t now = machine.now_us();
  // With us = 1000, a call at 5000 schedules 6000; one at 5400 keeps it, as 6000 is still ahead
  // and within 6400.
  if (&machine != wake_up_machine || now >= wake_up_at_us || wake_up_at_us > now + us) {
    wake_up_machine = &machine;
    wake_up_at_us = now + us;
    // The callback is empty because the deadline alone bounds the rest in Idle.
    machine.scheduler().Schedule(wake_up_at_us, [] {});
  }
  machine.Idle();
}

QuitRequestHandler GetQuitRequestHandler() { return Current().quit_request_handler(); }
void SetQuitRequestHandler(QuitRequestHandler handler) { Current().SetQuitRequestHandler(handler); }

void SpendProcessorTime(uint64_t us) { Current().Spend(us); }

uint32_t BiosTickCount() {
  Machine& machine = Current();
  // Spending first lets a due timer interrupt, if enabled, update the count before the read.
  machine.Spend(kMemoryReadUs);
  return machine.memory().Read32(Bios::kTickCount);
}

void Halt(int code) { Current().Exit(code); }

}  // namespace vpc
