/*
 * Checks the orderly end of the program and its crash report on a simulated machine. Both finish
 * the process, so they run inside EXPECT_EXIT, in a child whose exit code and standard error are
 * compared. For the orderly end the host prints the machine's final state as one line; for a
 * crash, standard output is sent to standard error first. Changes the child makes in memory are
 * lost with it, so the crash tests undo their own StartUp in the parent.
 */
#include "app/shutdown.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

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
  // The callback runs before any clock moves, so keys it feeds are already there when the waiting
  // code looks again. A real-time host then adds 1000 us to its own clock and leaves machine time
  // alone; otherwise the machine jumps straight to the deadline and a wait costs no real time.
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
  void Finish(vpc::Machine& machine, int exit_code) override {
    std::string report = "finish " + std::to_string(exit_code);
    // on_finish looks at the machine here, while it still exists; nothing after ShutDown in the
    // test would get the chance.
    if (on_finish) report += " " + on_finish(machine);
    std::fprintf(stderr, "%s\n", report.c_str());
  }

  std::function<void(vpc::Machine&)> on_idle;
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
  s += " hide" + std::to_string(m.mouse->hide_counter());
  // Both vectors have to be back: a single one left behind gives "vectors-ours".
  s += vpc::GetIntVec(0x1B) == ctrl_break && vpc::GetIntVec(0x23) == ctrl_c ? " vectors-restored" : " vectors-ours";
  s += std::filesystem::exists(m.HostPath("TEMP/$D1.TMP")) ? " marker" : " no-marker";
  return s;
}

// The vectors are read before StartUp, so they are the ones that must come back. The pattern is
// anchored at both ends: the hook's line has to come before the host's, with no other output.
// "hide-1" is a hide counter of -1.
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

// What the host does on a crash, in a child process whose report goes to standard error so the
// death test can read it.
[[noreturn]] void CrashNow() {
  // A death test captures standard error only, so text written to descriptor 1 would otherwise be
  // missed.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  vpc::RunFatalReport(SIGSEGV);
}

TEST(FatalReport, ACrashRemovesTheWindowFilesReportsAndEndsWithoutTheMachine) {
  AppMachine m;
  StartUp();
  GraphicsStart();
  const std::vector<std::string> window_files = {"TEMP/$D1.TMP", "TEMP/$D2.TMP", "TEMP/$G2.TMP", "TEMP/$D17.TMP"};
  for (const std::string& name : window_files) vpc::testing::WriteHostFile(m.HostPath(name), "window");
  // This file shows that the removal goes by file name and does not simply empty the directory.
  vpc::testing::WriteHostFile(m.HostPath("TEMP/KEEP.TMP"), "not a window file");
  EXPECT_EXIT(CrashNow(), ::testing::ExitedWithCode(kRunTimeErrorCode),
              "^\nNie przewidziany blad nr: 216\\.\r\n"
              "Program \"Wertolan\\.EXE\" zostal przerwany\\. Esc - wyjscie\\.\r\n$");
  // The child deleted real files on the host's disk, so the parent can see the result here.
  for (const std::string& name : window_files) EXPECT_FALSE(std::filesystem::exists(m.HostPath(name))) << name;
  EXPECT_TRUE(std::filesystem::exists(m.HostPath("TEMP/KEEP.TMP")));
  RestoreBreakVectors();
  vpc::ClearFatalReport();
}

// The child makes a pseudo-terminal its standard input and types "a", Enter and Esc into the other
// end before the crash. The length 3 leaves out the string's closing null. If the setup fails, the
// child leaves without the report text, so the test cannot pass by accident.
TEST(FatalReport, WithAUserAtATerminalWaitsForEscAlone) {
  AppMachine m;
  m.console->SetInputIsTerminal(true);  // a user at the text screen
  StartUp();
  EXPECT_EXIT(
      {
        // The user's keys wait in a terminal; everything before Esc is read and ignored.
        int terminal = -1;
        int keys = -1;
        if (openpty(&keys, &terminal, nullptr, nullptr, nullptr) != 0) _exit(1);
        dup2(terminal, STDIN_FILENO);
        const char typed[] = "a\r\x1b";
        if (write(keys, typed, 3) != 3) _exit(1);
        CrashNow();
      },
      ::testing::ExitedWithCode(kRunTimeErrorCode), "wyjscie\\.\r\n$");
  RestoreBreakVectors();
  vpc::ClearFatalReport();
}

}  // namespace
