#include "frontend/host/host_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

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

  // The terminal closed, the user signals, and a second Ctrl+C or SIGTERM soon after the first:
  // each is a request like the first, never an end without the shutdown.
  for (int sig : {SIGINT, SIGHUP, SIGUSR1, SIGUSR2, SIGTERM, SIGTERM}) raise(sig);
  machine.Idle();
  EXPECT_EQ(g_requests.size(), 7u);
  EXPECT_FALSE(TakeTerminateSignal());
}

TEST(HostSignalsDeathTest, CrashesCarryOutThePreparedReport) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);
          InstallHostSignalHandlers();
          SetFatalReport("the report\n", 3, false);
          raise(sig);
        },
        ::testing::ExitedWithCode(3), "^the report\n$")
        << strsignal(sig);
  }
}

int g_finished_fd = -1;
void WriteFinished(void* context) {
  const ssize_t ignored = write(g_finished_fd, static_cast<const char*>(context), 9);
  (void)ignored;
}

// A crash inside the machine's own work never runs the machine again: the captures are
// finished by their signal-safe finishers and the process ends with the report's code.
TEST(HostSignalsDeathTest, ACrashInsideTheMachineFinishesTheCapturesAndNeverRunsItAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Machine machine;
        g_finished_fd = STDERR_FILENO;
        InstallHostSignalHandlers();
        SetFatalReport("", 4, false);
        static char text[] = "finished\n";
        AddFatalFinisher(&WriteFinished, text);
        machine.scheduler().Schedule(10, [] { raise(SIGSEGV); });
        machine.scheduler().Schedule(15, [] { _exit(5); });  // never reached
        machine.AdvanceTo(20);
      },
      ::testing::ExitedWithCode(4), "^finished\n$");
}

TEST(HostSignalsDeathTest, WithoutAReportTheCrashEndsTheProcessWithItsSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallHostSignalHandlers();
        ClearFatalReport();
        raise(SIGFPE);
      },
      ::testing::KilledBySignal(SIGFPE), "Floating point exception");
}

}  // namespace
}  // namespace vpc
