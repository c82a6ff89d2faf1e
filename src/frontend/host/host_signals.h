#pragma once
// Host signals: SIGTERM, SIGINT, SIGHUP, SIGUSR1 and SIGUSR2 ask the program to leave through
// its orderly shutdown (a second request while it runs waits for it); a crash (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) carries out the program's prepared fatal report
// (platform/machine/fatal_error.h) and never touches the machine again. The terminate handler
// only counts; the host wrapper below turns the count into a quit request on the main thread,
// where the machine may be touched.

#include <memory>

#include "platform/machine/host.h"

namespace vpc {

void InstallHostSignalHandlers();

// True once for each terminate signal received since the last call.
bool TakeTerminateSignal();

// Forwards everything to `inner`, and queues QuitRequest::kTerminate after a terminate signal.
class SignalAwareHost final : public Host {
 public:
  explicit SignalAwareHost(Host& inner) : inner_(inner) {}

  bool RealTime() const override { return inner_.RealTime(); }
  uint64_t HostNowUs() override { return inner_.HostNowUs(); }
  void Service(Machine& machine) override;
  void Idle(Machine& machine, uint64_t deadline_us) override;
  bool OpenDisplay(Machine& machine) override { return inner_.OpenDisplay(machine); }
  void CloseDisplay(Machine& machine) override { inner_.CloseDisplay(machine); }
  void Finish(Machine& machine, int exit_code) override { inner_.Finish(machine, exit_code); }

 private:
  void CheckSignals(Machine& machine);
  Host& inner_;
};

}  // namespace vpc
