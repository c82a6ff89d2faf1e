/*
 * Runs short scripts through a headless host driving a real machine and checks what the emulated
 * program would notice. HeadlessRun parses the script, builds host and machine and attaches them;
 * the test then plays the program, calling CpuRelax until a quit request lands in the shared
 * g_quits. Script commands take effect at those idle points, so nothing happens unless the loop
 * turns. Results are read from virtual time, the keyboard and mouse calls, or the PNG and WAV
 * files left in a temporary folder.
 */
#include "frontend/headless/headless_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/headless/png_file.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/mouse.h"
#include "platform/input/mouse_device.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/bios.h"
#include "platform/machine/current.h"
#include "platform/machine/pit.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"

namespace vpc {
namespace {
namespace fs = std::filesystem;

// Shared by all runs and emptied when a HeadlessRun is constructed, so only one run at a time can
// be judged by it.
std::vector<QuitRequest> g_quits;
void RecordQuit(QuitRequest r) { g_quits.push_back(r); }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A machine with the devices a script drives, run by a headless host.
class HeadlessRun {
 public:
  HeadlessRun(const std::string& script, const fs::path& shots, const std::string& wav = "") {
    const ScriptParseResult parsed = ParseScript(script);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    HeadlessOptions options;
    options.script = parsed.commands;
    options.shots_dir = shots.string();
    options.audio_out = wav;
    host = std::make_unique<HeadlessHost>(std::move(options));
    machine = std::make_unique<Machine>(host.get());
    Machine& m = *machine;
    // Devices are added in dependency order: the timer takes the mixer's address, the keyboard
    // needs the BIOS and the graphics driver needs the VGA.
    AudioMix& mix = m.Add(std::make_unique<AudioMix>());
    Bios& bios = m.Add(std::make_unique<Bios>(m, DateTime{}));
    m.Add(std::make_unique<Pit>(m, &mix));
    Vga& vga = m.Add(std::make_unique<Vga>(m));
    m.Add(std::make_unique<Bgi>(m, vga));
    m.Add(std::make_unique<Keyboard>(m, bios));
    m.Add(std::make_unique<MouseDriver>(m));
    std::string error;
    // Attaching comes after the devices are in place. Requests left by an earlier run are then
    // dropped, as they would end IdleUntilQuit before its first pass.
    EXPECT_TRUE(host->Attach(m, &error)) << error;
    g_quits.clear();
    m.SetQuitRequestHandler(&RecordQuit);
  }

  // The program's waiting loop, until a quit request arrives (bounded, in case none does).
  void IdleUntilQuit(const std::function<void()>& each_pass = {}) {
    // When the bound is hit the loop just returns, and the caller's own expectations have to
    // notice the missing request.
    for (int pass = 0; pass < 1000000 && g_quits.empty(); ++pass) {
      // The callback sees what the previous idle point delivered. It does not run again after the
      // pass that brings the quit request.
      if (each_pass) each_pass();
      CpuRelax();
    }
  }

  // Declared before the machine, which holds a plain pointer to it, so that the machine is
  // destroyed first.
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<Machine> machine;
};

class HeadlessHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/wt_headless_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(HeadlessHostTest, WaitLetsVirtualTimePassWithEveryTimerTick) {
  HeadlessRun run("wait 30000 ms\n", dir_);
  const uint32_t ticks_before = run.machine->Get<Bios>().tick_count();
  run.IdleUntilQuit();
  EXPECT_EQ(g_quits, std::vector<QuitRequest>{QuitRequest::kTerminate});
  // A script that runs out ends in kTerminate, and that may come at most one idle step after the
  // 30 seconds are over.
  EXPECT_GE(run.machine->now_us(), 30000000u);
  EXPECT_LT(run.machine->now_us(), 30000000u + Machine::kMaxIdleStepUs);
  // 30 s of 18.2 Hz ticks.
  EXPECT_EQ(run.machine->Get<Bios>().tick_count() - ticks_before, 546u);
}

TEST_F(HeadlessHostTest, QuitAsksAsTheWindowCloseDoes) {
  HeadlessRun run("quit\n", dir_);
  run.IdleUntilQuit();
  EXPECT_EQ(g_quits, std::vector<QuitRequest>{QuitRequest::kClose});
}

TEST_F(HeadlessHostTest, EachCommandReachesTheProgramAtAnIdlePointOfItsOwn) {
  HeadlessRun run(
      "key a\n"
      "key Enter\n"
      "type ł\n"
      "move 100 200\n"
      "click 10 20 right\n"
      "drag 1 2 300 400\n",
      dir_);
  // One observed change: the virtual time at which the loop saw it, and a text for the key or
  // pointer state.
  struct Seen {
    uint64_t at_us;
    std::string what;
  };
  std::vector<Seen> seen;
  // No real position is -1, so the first pass always records the pointer, giving the "320,240 b0"
  // entry.
  int16_t last_x = -1, last_y = -1;
  uint16_t last_buttons = 0;
  int driver = kDetect, mode = 0;
  InitGraph(driver, mode, "");  // the mouse driver's ranges follow the video mode
  MouseReset();
  run.IdleUntilQuit([&] {
    Machine& m = *run.machine;
    while (KeyPressed()) {
      const uint16_t key = BiosReadKey();
      // The high byte is the scan code and the low byte the character: 'a' arrives as 0x1E61,
      // shown as "30/97".
      seen.push_back({m.now_us(), "key " + std::to_string(key >> 8) + "/" + std::to_string(key & 0xFF)});
    }
    int16_t x = 0, y = 0;
    uint16_t buttons = 0;
    MouseGetState(&x, &y, &buttons);
    // Only changes are recorded, so a press and release falling between two passes would go
    // unseen. Finding both proves that each had an idle point of its own.
    if (x != last_x || y != last_y || buttons != last_buttons) {
      seen.push_back({m.now_us(), std::to_string(x) + "," + std::to_string(y) + " b" + std::to_string(buttons)});
      last_x = x;
      last_y = y;
      last_buttons = buttons;
    }
  });
  std::vector<std::string> what;
  for (const Seen& s : seen) what.push_back(s.what);
  EXPECT_EQ(what, (std::vector<std::string>{
                      "320,240 b0",  // where a reset puts the pointer
                      "key 30/97",   // a
                      "key 28/13",   // Enter
                      "key 0/136",   // ł in code page 852
                      "100,200 b0",
                      "10,20 b2",
                      "10,20 b0",
                      "1,2 b1",
                      "300,400 b1",
                      "300,400 b0",
                  }));
  // Fatal, because the timing checks below index up to seen[9].
  ASSERT_EQ(seen.size(), 10u);
  // The button of a click is held for one timer tick; a drag moves after one and releases after two.
  EXPECT_GE(seen[6].at_us - seen[5].at_us, TicksToUs(1));
  EXPECT_LT(seen[6].at_us - seen[5].at_us, TicksToUs(1) + 1000);
  // Entry 7 is the drag's press at 1,2 and entry 9 its release at 300,400.
  EXPECT_GE(seen[9].at_us - seen[7].at_us, 2 * TicksToUs(1));
}

TEST_F(HeadlessHostTest, ShotsAreIndexedAndTheSameOnEveryRun) {
  const std::string script =
      "wait 100 ms\n"
      "move 100 100\n"
      "shot plain\n"
      "shot with pointer\n";
  // Each pass builds a fresh host and machine with its own output folder, so equal files mean that
  // the whole run repeats exactly.
  for (const fs::path& out : {dir_ / "a", dir_ / "b"}) {
    HeadlessRun run(script, out);
    int driver = kDetect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), kGrOk);
    SetFillStyle(kSolidFill, 4);
    // The bar covers 50 to 149 both ways, so a 16 by 16 pointer at (100, 100) lies wholly on one
    // colour.
    Bar(50, 50, 149, 149);
    MouseReset();
    MouseShow();
    run.IdleUntilQuit();
    EXPECT_EQ(run.host->shots_written(), 2);
  }
  EXPECT_EQ(ReadAll(dir_ / "a" / "plain.png"), ReadAll(dir_ / "b" / "plain.png"));
  EXPECT_EQ(ReadAll(dir_ / "a" / "with.png"), ReadAll(dir_ / "b" / "with.png"));

  IndexedImage plain, with;
  ASSERT_TRUE(ReadIndexedPng((dir_ / "a" / "plain.png").string(), plain));
  ASSERT_TRUE(ReadIndexedPng((dir_ / "a" / "with.png").string(), with));
  ASSERT_EQ(plain.palette.size(), 16u);
  // Pixels are stored row by row, one palette index each: row 100, column 100 is element 64100.
  EXPECT_EQ(plain.pixels[100 * 640 + 100], 4);   // the bar, no pointer
  EXPECT_EQ(plain.pixels[10 * 640 + 10], 0);
  EXPECT_EQ(plain.palette[4], 0xAA0000u);       // red in the standard palette
  EXPECT_NE(plain.pixels, with.pixels);         // the arrow's tip is at (100, 100)
  size_t differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (plain.pixels[y * 640 + x] != with.pixels[y * 640 + x]) {
        ++differing;
        // Whatever differs must lie in the pointer's 16 by 16 cell, columns and rows 100 to 115.
        EXPECT_TRUE(x >= 100 && x < 116 && y >= 100 && y < 116) << x << "," << y;
      }
    }
  }
  EXPECT_GT(differing, 20u);
}

TEST_F(HeadlessHostTest, AudioCaptureCoversTheRunAndHoldsTheSpeakerTone) {
  const fs::path wav = dir_ / "out.wav";
  {
    HeadlessRun run("wait 500 ms\n", dir_, wav.string());
    // 1 kHz on the speaker for the whole run.
    Out8(Pit::kControl, 0xB6);
    // The divisor goes in low byte first: 1193 is 0x4A9, so 0xA9 and then 0x04. The timer's
    // 1193182 Hz divided by 1193 gives about 1000 Hz.
    Out8(Pit::kChannel2, static_cast<uint8_t>(1193));
    Out8(Pit::kChannel2, static_cast<uint8_t>(1193 >> 8));
    // Port B is read first so that its other bits keep their values.
    Out8(Pit::kPortB, In8(Pit::kPortB) | Pit::kPortBGate2 | Pit::kPortBSpeakerData);
    run.IdleUntilQuit();
    // Finish needs the living machine, and the file is read only after this scope has destroyed
    // both.
    run.host->Finish(*run.machine, 0);
  }
  const std::string b = ReadAll(wav);
  ASSERT_GT(b.size(), 44u);
  // A 44-byte header is followed by frames of two 16-bit samples, 4 bytes each.
  const size_t frames = (b.size() - 44) / 4;
  // Half a second of frames, give or take the last idle step.
  EXPECT_GE(frames, 22050u);
  EXPECT_LT(frames, 22050u + AudioMix::FrameAt(Machine::kMaxIdleStepUs) + 1);
  int nonzero = 0;
  // Counts samples, two per frame, so a count above `frames` means that more than half of them are
  // not silent.
  for (size_t i = 44; i + 1 < b.size(); i += 2) nonzero += (b[i] != 0 || b[i + 1] != 0);
  EXPECT_GT(nonzero, static_cast<int>(frames));
}

}  // namespace
}  // namespace vpc
