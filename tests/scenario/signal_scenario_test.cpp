// What signals do to a running program: a crash at any moment ends it with its report, its
// window files removed and its audio capture readable; requests to leave go through the
// orderly shutdown however they come.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "scenario/program_run.h"

namespace {

using scenario::fs::exists;

// A long, busy run: the desktop animates, a help window opens and closes again and again.
std::string BusyScript() {
  std::string script = "wait 5 ticks\n";
  for (int i = 0; i < 40; ++i) script += "click 245 105\nwait 3 ticks\nkey Esc\nwait 3 ticks\n";
  return script + "wait 200000 ticks\n";
}

class SignalTest : public scenario::ProgramRun {
 protected:
  // The exit code, or -1 when the program has not ended within `limit` (it is then killed).
  static int WaitAtMost(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      const pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }

  bool WindowFilesLeft() const {
    for (const std::string& name : TempFiles()) {
      if (name.size() > 2 && name[0] == '$' && (name[1] == 'D' || name[1] == 'G')) return true;
    }
    return false;
  }

  // The header's sizes describe whole frames within the file.
  std::string WavHeaderProblem() const {
    const std::string bytes = scenario::ReadAll(wav());
    if (bytes.size() < 44) return "no header";
    auto u32 = [&](size_t at) {
      return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
             uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    const uint32_t riff = u32(4);
    const uint32_t data = u32(40);
    if (data % 4 != 0 || data + 44 > bytes.size() || riff != data + 36) {
      return "sizes " + std::to_string(riff) + "/" + std::to_string(data) + " in " + std::to_string(bytes.size());
    }
    if (bytes.size() - 44 - data >= 4) return "whole frames left out of the header";
    return "";
  }
};

TEST_F(SignalTest, AFatalSignalAtAnyMomentEndsWithTheReport) {
  LayOutDriveC();
  std::mt19937 random(20001);  // fixed: the same moments every run
  std::uniform_int_distribution<int> delay_ms(0, 250);
  for (int run = 0; run < 24; ++run) {
    const bool capture = run % 3 == 0;
    std::vector<std::string> options;
    if (capture) options = {"--audio-out", wav().string()};
    const pid_t pid = Start(options, BusyScript());
    // From the moment the program is up (its first window's file exists), at a random moment.
    for (int i = 0; i < 1000 && !exists(drive_c() / "TEMP" / "$D1.TMP"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(random)));
    kill(pid, run % 2 ? SIGBUS : SIGSEGV);
    const int code = WaitAtMost(pid, std::chrono::seconds(20));
    ASSERT_NE(code, -1) << "run " << run << " hung after the signal";
    EXPECT_EQ(code, 216) << "run " << run << "\n" << Stdout() << Stderr();
    EXPECT_NE(Stdout().find("zostal przerwany"), std::string::npos) << run;
    EXPECT_FALSE(WindowFilesLeft()) << "run " << run;
    if (capture) {
      EXPECT_EQ(WavHeaderProblem(), "") << "run " << run;
    }
  }
}

TEST_F(SignalTest, RequestsToLeaveGoThroughTheShutdownHoweverTheyCome) {
  LayOutDriveC();
  struct Case {
    const char* what;
    std::vector<int> signals;
  };
  const Case cases[] = {
      {"the terminal closed", {SIGHUP}},
      {"a user signal", {SIGUSR1}},
      {"Ctrl+C twice", {SIGINT, SIGINT}},
      {"SIGTERM twice", {SIGTERM, SIGTERM}},
  };
  for (const Case& c : cases) {
    const pid_t pid = Start({"--audio-out", wav().string()}, BusyScript());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int sig : c.signals) kill(pid, sig);
    EXPECT_EQ(WaitAtMost(pid, std::chrono::seconds(20)), 0) << c.what << "\n" << Stderr();
    EXPECT_FALSE(WindowFilesLeft()) << c.what;
    EXPECT_EQ(WavHeaderProblem(), "") << c.what;
    // The next start is not refused.
    EXPECT_EQ(Run({}, "wait 10 ticks\nshot desktop\n"), 0) << c.what;
    EXPECT_TRUE(exists(shots() / "desktop.png")) << c.what;
  }
}

}  // namespace
