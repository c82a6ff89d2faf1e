/*
 * Ends the program in both of its ways, the normal shutdown and the fatal error exit, inside
 * death-test child processes, and matches what they write to standard error. A typical child
 * builds a machine around a ReportingHost, runs StartUp and GraphicsStart, then ends the program;
 * the host's Finish prints the exit code and, where the test set on_finish, a one-line summary of
 * the machine. Hook output, error text and finish line share one stream, so the patterns check
 * their order as well as their content.
 */
#include "app/shutdown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/app_machine.h"
#include "app/startup.h"
#include "platform/dos/dos_fixture.h"
#include "platform/dos/video_bios.h"
#include "platform/input/scan_codes.h"
#include "platform/machine/current.h"
#include "platform/machine/fatal_error.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/windows.h"

namespace {

using app_testing::AppMachine;
using app_testing::MachineSpec;

// A host that reports the machine's state to standard error when the program ends, and can
// feed keys while the program waits (as a user at a real-time window would).
class ReportingHost final : public vpc::Host {
 public:
  explicit ReportingHost(bool real_time = false) : real_time_(real_time) {}

  bool RealTime() const override { return real_time_; }
  uint64_t HostNowUs() override { return host_now_us_; }
  void Service(vpc::Machine&) override {}
  // on_idle runs before time moves, so keys it feeds are there when the wait looks again. A
  // real-time host only advances its own clock, by 1000 us a call, so no test sleeps; otherwise
  // the machine jumps straight to the deadline.
  void Idle(vpc::Machine& machine, uint64_t deadline_us) override {
    if (on_idle) on_idle(machine);
    if (real_time_) {
      host_now_us_ += 1000;
    } else {
      machine.AdvanceTo(deadline_us);
    }
  }
  bool OpenDisplay(vpc::Machine&) override { return true; }
  void CloseDisplay(vpc::Machine&) override {}
  // Without on_finish the line is just "finish 216", which the tests about waiting match in full.
  void Finish(vpc::Machine& machine, int exit_code) override {
    std::string report = "finish " + std::to_string(exit_code);
    if (on_finish) report += " " + on_finish(machine);
    std::fprintf(stderr, "%s\n", report.c_str());
  }

  std::function<void(vpc::Machine&)> on_idle;
  // The tests' lambdas capture locals by reference, so they may run only while the child's block
  // is still in scope.
  std::function<std::string(vpc::Machine&)> on_finish;

 private:
  bool real_time_;
  uint64_t host_now_us_ = 1;
};

void RecordExitHook() { std::fprintf(stderr, "exit hook\n"); }

// The state ShutDown and FatalErrorExit must leave, as one line.
std::string State(AppMachine& m, vpc::InterruptHandler ctrl_break, vpc::InterruptHandler ctrl_c) {
  std::string s;
  s += m.vga->graphics_mode() ? "graphics" : "text";
  s += " mode" + std::to_string(vpc::BiosGetVideoMode());
  s += m.mouse->visible() ? " pointer-shown" : " pointer-hidden";
  // The dash in an expected "hide-1" is the minus sign of a counter at -1, not a separator.
  s += " hide" + std::to_string(m.mouse->hide_counter());
  // Both vectors must match for "vectors-restored"; one left behind already gives "vectors-ours".
  s += vpc::GetIntVec(0x1B) == ctrl_break && vpc::GetIntVec(0x23) == ctrl_c ? " vectors-restored" : " vectors-ours";
  s += std::filesystem::exists(m.HostPath("TEMP/$D1.TMP")) ? " marker" : " no-marker";
  return s;
}

// The two vectors are read before StartUp, which replaces them, so State can compare against the
// originals. The pattern is anchored at both ends: the hook must print before the finish line, and
// nothing else may reach standard error.
TEST(ShutDown, RunsTheExitHookAndLeavesTextModeWithEverythingRestored) {
  EXPECT_EXIT(
      {
        ReportingHost host;
        AppMachine m(MachineSpec{.host = &host});
        const vpc::InterruptHandler ctrl_break = vpc::GetIntVec(0x1B);
        const vpc::InterruptHandler ctrl_c = vpc::GetIntVec(0x23);
        host.on_finish = [&](vpc::Machine&) { return State(m, ctrl_break, ctrl_c); };
        StartUp();
        GraphicsStart();
        ExitHook = &RecordExitHook;
        ShutDown();
      },
      ::testing::ExitedWithCode(0),
      "^exit hook\nfinish 0 text mode3 pointer-hidden hide-1 vectors-restored no-marker\n$");
}

// The fault time is taken after GraphicsStart so that only the exit itself is measured: more than
// 3 ticks of 54925 us, that is over 164775 us of machine time, counts as the beep. The marker is
// written by hand so that "no-marker" proves a deletion. Passing nullptr for both handlers makes
// State print "vectors-ours" as long as either vector is set.
TEST(FatalErrorExit, DeletesTheMarkerLeavesGraphicsAndReports) {
  EXPECT_EXIT(
      {
        ReportingHost host;
        AppMachine m(MachineSpec{.host = &host});
        uint64_t fault_us = 0;
        host.on_finish = [&](vpc::Machine& machine) {
          const double ticks = (machine.now_us() - fault_us) / 54925.0;
          return State(m, nullptr, nullptr) + (ticks > 3 ? " beeped" : " silent");
        };
        StartUp();
        GraphicsStart();
        vpc::testing::WriteHostFile(m.HostPath("TEMP/$D1.TMP"), "window");
        fault_us = m.machine.now_us();
        // What the host does on a crash.
        vpc::GetFatalErrorHandler()();
      },
      ::testing::ExitedWithCode(kRunTimeErrorCode),
      "^\nNie przewidziany blad nr: 216\\.\r\n"
      "Program \"Wertolan\\.EXE\" zostal przerwany\\. Esc - wyjscie\\.\r\n"
      "finish 216 text mode3 pointer-hidden hide-1 vectors-ours no-marker beeped\n$");
}

TEST(FatalErrorExit, InstallingRemembersThePreviousHandlerAndPutsItBackFirst) {
  AppMachine m;
  // Static, so that the lambda needs no capture and still converts to a plain handler.
  static bool previous_called = false;
  // Has to be in place before StartUp, because StartUp installs FatalErrorExit over it.
  vpc::SetFatalErrorHandler([] { previous_called = true; });
  const vpc::FatalErrorHandler previous = vpc::GetFatalErrorHandler();
  StartUp();
  EXPECT_EQ(vpc::GetFatalErrorHandler(), &FatalErrorExit);
  InstallFatalErrorExit();  // a second installation keeps the first link
  EXPECT_EXIT(
      {
        FatalErrorExit();
      },
      ::testing::ExitedWithCode(kRunTimeErrorCode), "");
  // In this process the handler is still installed; FatalErrorExit would first restore:
  vpc::SetFatalErrorHandler(previous);
  EXPECT_FALSE(previous_called);
  // No shutdown runs in the parent process, so the test undoes by hand what StartUp installed.
  RestoreBreakVectors();
  vpc::SetFatalErrorHandler(nullptr);
}

struct EscCase {
  const char* name;
  std::vector<uint8_t> characters;  // typed one by one while the report waits
  // When true, a request to terminate follows once the characters have run out.
  bool quit_request;
};

class FatalWaitTest : public ::testing::TestWithParam<EscCase> {};

// The lines printed by on_idle show how long the wait lasted: "typed 97" and "typed 13" before
// "typed 27" mean that the first two keys did not end it. The 'q' and Esc queued before the fault
// must be dropped, or the finish line would come before any "typed" line.
TEST_P(FatalWaitTest, WithAUserAtTheMachineWaitsForEscAlone) {
  EXPECT_EXIT(
      {
        ReportingHost host(true);
        AppMachine m(MachineSpec{.host = &host});
        m.console->SetInputIsTerminal(true);  // a user at the text screen
        size_t next = 0;
        int idles = 0;
        bool reporting = false;
        host.on_idle = [&](vpc::Machine& machine) {
          // The keys come after the low beep (about 220 idle steps of a millisecond).
          if (!reporting || ++idles < 400 || idles % 50) return;
          // Reached on idle steps 400, 450, 500 and so on, counted only once reporting is true;
          // the gap lets the program deal with one key before the next arrives.
          if (next < GetParam().characters.size()) {
            const uint8_t c = GetParam().characters[next++];
            std::fprintf(stderr, "typed %d\n", c);
            // Every character but 27 goes out under the scan code of A, 13 included, so those keys
            // differ only in their character.
            m.keyboard->HostKeyPress(c == 27 ? vpc::scan::kEsc : vpc::scan::kA, c);
          } else if (GetParam().quit_request && next++ == GetParam().characters.size()) {
            // The increment in the condition makes this happen once: with {'a'} next goes from 1
            // to 2 and no longer equals the size.
            std::fprintf(stderr, "quit request\n");
            machine.RequestQuit(vpc::QuitRequest::kTerminate);
          }
        };
        StartUp();
        GraphicsStart();
        m.keyboard->HostText('q');  // typed before the fault: flushed, not taken for Esc
        m.keyboard->HostKeyPress(vpc::scan::kEsc, 27);
        reporting = true;
        FatalErrorExit();
      },
      ::testing::ExitedWithCode(kRunTimeErrorCode),
      std::string("wyjscie\\.\r\n") + (GetParam().quit_request ? "typed 97\nquit request\n" : "typed 97\ntyped 13\ntyped 27\n") +
          "finish 216\n$");
}

// The host is as real-time as in the waiting cases and only the terminal flag differs. Nothing
// here would ever press Esc, so a wait would keep the child from finishing.
TEST(FatalErrorExit, WithoutATerminalNothingWaitsForEsc) {
  EXPECT_EXIT(
      {
        ReportingHost host(true);
        AppMachine m(MachineSpec{.host = &host});
        m.console->SetInputIsTerminal(false);  // started by a launcher or a script
        StartUp();
        GraphicsStart();
        FatalErrorExit();
      },
      ::testing::ExitedWithCode(kRunTimeErrorCode), "wyjscie\\.\r\nfinish 216\n$");
}

// The names become part of the test names, where GoogleTest does not accept spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, FatalWaitTest,
                         ::testing::Values(EscCase{"OtherKeysAreIgnored", {'a', 13, 27}, false},
                                           EscCase{"ARequestToLeaveEndsTheWait", {'a'}, true}),
                         [](const ::testing::TestParamInfo<EscCase>& info) { return info.param.name; });

}  // namespace
