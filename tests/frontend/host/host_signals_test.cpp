#include "frontend/host/host_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/machine/current.h"
#include "platform/machine/fatal_error.h"
#include "platform/machine/machine.h"

namespace vpc {
namespace {

class NullHost final : public Host {
 public:
  bool RealTime() const override { return false; }
  uint64_t HostNowUs() override { return 0; }
  void Service(Machine&) override { ++services; }
  void Idle(Machine&, uint64_t) override { ++idles; }
  bool OpenDisplay(Machine&) override { return true; }
  void CloseDisplay(Machine&) override {}
  void Finish(Machine&, int) override {}
  int services = 0;
  int idles = 0;
};

std::vector<QuitRequest> g_requests;

TEST(HostSignals, TerminateSignalsBecomeQuitRequestsAtTheNextIdlePoint) {
  InstallHostSignalHandlers();
  NullHost inner;
  SignalAwareHost host(inner);
  Machine machine(&host);
  g_requests.clear();
  machine.SetQuitRequestHandler([](QuitRequest r) { g_requests.push_back(r); });

  raise(SIGTERM);
  EXPECT_TRUE(g_requests.empty());  // nothing happens inside the signal handler
  machine.Idle();
  EXPECT_EQ(g_requests, std::vector<QuitRequest>{QuitRequest::kTerminate});
  EXPECT_GT(inner.idles, 0);

  InstallHostSignalHandlers();  // the first signal set the default action for a second one
  raise(SIGINT);
  machine.Idle();
  EXPECT_EQ(g_requests.size(), 2u);
  EXPECT_FALSE(TakeTerminateSignal());
}

void ExitThree() { _exit(3); }

TEST(HostSignalsDeathTest, CrashesGoToTheFatalErrorHandler) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    EXPECT_EXIT(
        {
          InstallHostSignalHandlers();
          SetFatalErrorHandler(&ExitThree);
          raise(sig);
        },
        ::testing::ExitedWithCode(3), "")
        << strsignal(sig);
  }
}

// The fatal-error path needs time to pass (a beep, a wait for a key) even when the crash came
// while the machine was running its own events.
bool g_fault_event_ran = false;
void WaitForATimerEventThenExit() {
  Machine& machine = Current();
  machine.scheduler().Schedule(machine.now_us() + 1000, [] { g_fault_event_ran = true; });
  for (int i = 0; i < 100 && !g_fault_event_ran; ++i) machine.Idle();
  _exit(g_fault_event_ran ? 4 : 5);
}

TEST(HostSignalsDeathTest, TheFatalPathRunsOnAfterACrashInsideTheMachine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Machine machine;
        InstallHostSignalHandlers();
        SetFatalErrorHandler(&WaitForATimerEventThenExit);
        // A device's deadline that crashes, as a fault in device code would.
        machine.scheduler().Schedule(10, [] { raise(SIGSEGV); });
        machine.AdvanceTo(20);
      },
      ::testing::ExitedWithCode(4), "");
}

TEST(HostSignalsDeathTest, WithoutAHandlerTheCrashEndsTheProcessWithItsSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallHostSignalHandlers();
        SetFatalErrorHandler(nullptr);
        raise(SIGFPE);
      },
      ::testing::KilledBySignal(SIGFPE), "Floating point exception");
}

}  // namespace
}  // namespace vpc
