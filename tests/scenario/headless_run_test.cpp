// The whole program run headless, as users and the scenario tests run it: exit codes, input
// checking before anything runs, repeatable screenshots, signals, and the captures.

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "frontend/headless/png_file.h"
#include "scenario/spawn_program.h"

namespace {
namespace fs = std::filesystem;

using scenario::ReadAll;

// Runs the real executable as a child process and judges it only from outside, by its exit code,
// its standard error and the files it leaves behind. Each test gets a fresh temporary folder that
// holds the scripts, the data home and the outputs, and the folder is deleted afterwards. A test
// writes a script, starts the program and waits for it to exit before reading any results; the
// signal test acts between the start and the wait.
class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/wt_scenario_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Script(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // closed before a program can open the script.
    std::ofstream(p) << text;
    return p;
  }

  // Starts wertolan2 with `args`, its data home in the test folder; returns the process id.
  pid_t Start(const std::vector<std::string>& args) { return scenario::SpawnWertolan2(dir_, args); }
  static int Wait(pid_t pid) { return scenario::WaitForExit(pid); }

  int Run(const std::vector<std::string>& args) { return Wait(Start(args)); }
  std::string Stderr() const { return ReadAll(dir_ / "stderr.txt"); }

  fs::path dir_;
};

TEST_F(HeadlessRunTest, TheEndOfTheScriptEndsTheProgramAndShotsRepeatByteForByte) {
  const fs::path script = Script("s.txt",
                                 "wait 1000 ms\n"
                                 "move 300 200\n"
                                 "shot screen\n"
                                 "shot pointer pointer\n");
  // Both runs share one data home but write to separate shot folders, so the second cannot
  // overwrite what it is compared with.
  ASSERT_EQ(Run({"--headless", "--script", script.string(), "--shots", (dir_ / "a").string()}), 0) << Stderr();
  ASSERT_EQ(Run({"--headless", "--script", script.string(), "--shots", (dir_ / "b").string()}), 0) << Stderr();
  for (const char* name : {"screen.png", "pointer.png"}) {
    const std::string a = ReadAll(dir_ / "a" / name);
    // Two empty strings would compare equal below, so emptiness has to fail by itself.
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, ReadAll(dir_ / "b" / name)) << name;
  }
  vpc::IndexedImage screen, pointer;
  ASSERT_TRUE(vpc::ReadIndexedPng((dir_ / "a" / "screen.png").string(), screen));
  ASSERT_TRUE(vpc::ReadIndexedPng((dir_ / "a" / "pointer.png").string(), pointer));
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.height, 480);
  EXPECT_EQ(screen.palette.size(), 16u);
  // The pointer shows only where it was asked for, with its hot spot at (300, 200).
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (screen.pixels[y * 640 + x] != pointer.pixels[y * 640 + x]) {
        ++differing;
        // The allowed box is 16 by 16 pixels: (315, 215) passes, (316, 200) fails.
        EXPECT_TRUE(x >= 300 && x < 316 && y >= 200 && y < 216) << x << "," << y;
      }
    }
  }
  // Without this, a pointer that was never drawn would pass the loop above.
  EXPECT_GT(differing, 0);
  // Drive C: was laid out in the data home.
  EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "wertolan2" / "C" / "WERTOLAN"));
  EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "wertolan2" / "C" / "TEMP"));
}

TEST_F(HeadlessRunTest, BadInputIsReportedAndNothingRuns) {
  // Only the third line is bad, as x = 700 lies off the 640-pixel screen. The valid shot before it
  // would leave a file if lines ran before the whole script was checked.
  const fs::path bad_script = Script("bad.txt", "wait 10 ms\nshot ok\nmove 700 1\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--frobnicate"}, "--frobnicate"},
      {{"--headless", "--heap", "lots"}, "--heap"},
      {{"--headless", "--script", bad_script.string(), "--shots", (dir_ / "shots").string()}, "line 3"},
      {{"--headless", "--script", (dir_ / "missing.txt").string()}, "missing.txt"},
      {{"--headless", "--drive", "D=" + (dir_ / "nowhere").string()}, "D:"},
  };
  // The cases share one folder, so anything a case leaves behind also fails the ones after it.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args.back();
    EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
    EXPECT_FALSE(fs::exists(dir_ / "shots")) << c.args.back();
    EXPECT_FALSE(fs::exists(dir_ / "xdg")) << c.args.back();
  }
}

TEST_F(HeadlessRunTest, TerminateSignalsEndTheProgramThroughItsOrderlyShutdown) {
  // A day of virtual time: far longer than the signal takes to come.
  const fs::path script = Script("long.txt", "wait 86400000 ms\n");
  // A script that reaches its end also exits with 0, so the long wait is what ties this result to
  // the signal.
  for (int sig : {SIGTERM, SIGINT}) {
    const pid_t pid = Start({"--headless", "--script", script.string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, sig);
    EXPECT_EQ(Wait(pid), 0) << strsignal(sig) << ": " << Stderr();
  }
}

TEST_F(HeadlessRunTest, AudioAndPrinterCapturesAreWritten) {
  const fs::path script = Script("s.txt", "wait 2000 ms\n");
  const fs::path wav = dir_ / "out.wav";
  const fs::path printer = dir_ / "lpt1.prn";
  ASSERT_EQ(Run({"--headless", "--script", script.string(), "--audio-out", wav.string(), "--lpt1",
                 printer.string()}),
            0)
      << Stderr();
  const std::string b = ReadAll(wav);
  // Besides requiring a whole header, this keeps the unsigned subtraction below from wrapping
  // around.
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  // A frame is 4 bytes, two 16-bit channels: 352844 bytes give (352844 - 44) / 4 = 88200 frames.
  const size_t frames = (b.size() - 44) / 4;
  EXPECT_GE(frames, 88200u);           // two seconds at 44.1 kHz
  EXPECT_LT(frames, 88200u + 44100u);  // and the shutdown after them
  EXPECT_TRUE(fs::exists(printer));
}

}  // namespace
