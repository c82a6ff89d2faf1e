#include "frontend/host/host_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/machine/fatal_error.h"
#include "platform/machine/machine.h"

namespace vpc {
namespace {

std::atomic<int> g_terminate_signals{0};
static_assert(std::atomic<int>::is_always_lock_free);

// A stack overflow leaves no room on the normal stack, so the crash handlers run on a stack of
// their own.
constexpr size_t kAltStackBytes = 256 * 1024;
alignas(64) char g_alt_stack[kAltStackBytes];

// Requests to leave: kill's default, Ctrl+C, the terminal closed, and the user signals, whose
// default action would end the process without its shutdown.
constexpr int kTerminateSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnTerminateSignal(int) {
  // Every request counts; one that comes while the shutdown runs just waits for it.
  g_terminate_signals.fetch_add(1);
}

void OnFatalSignal(int sig) {
  // A crash inside the report itself ends the process by the signal (SA_RESETHAND).
  static volatile sig_atomic_t entered = 0;
  if (entered) raise(sig);
  entered = 1;
  RunFatalReport(sig);
}

}  // namespace

void InstallHostSignalHandlers() {
  static bool alt_stack_ready = false;
  if (!alt_stack_ready) {
    stack_t stack{};
    stack.ss_sp = g_alt_stack;
    stack.ss_size = kAltStackBytes;
    if (sigaltstack(&stack, nullptr) == 0) alt_stack_ready = true;
  }

  struct sigaction terminate{};
  terminate.sa_handler = OnTerminateSignal;
  sigemptyset(&terminate.sa_mask);
  for (int sig : kTerminateSignals) sigaction(sig, &terminate, nullptr);

  struct sigaction fatal{};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND | SA_NODEFER | (alt_stack_ready ? SA_ONSTACK : 0);
  for (int sig : kFatalSignals) sigaction(sig, &fatal, nullptr);
}

bool TakeTerminateSignal() {
  int pending = g_terminate_signals.load();
  while (pending > 0) {
    if (g_terminate_signals.compare_exchange_weak(pending, pending - 1)) return true;
  }
  return false;
}

void SignalAwareHost::CheckSignals(Machine& machine) {
  while (TakeTerminateSignal()) machine.RequestQuit(QuitRequest::kTerminate);
}

void SignalAwareHost::Service(Machine& machine) {
  CheckSignals(machine);
  inner_.Service(machine);
}

void SignalAwareHost::Idle(Machine& machine, uint64_t deadline_us) {
  CheckSignals(machine);
  inner_.Idle(machine, deadline_us);
  CheckSignals(machine);
}

}  // namespace vpc
