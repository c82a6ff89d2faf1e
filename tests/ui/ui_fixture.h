#pragma once
// A small machine for the user-interface tests: BIOS, PIT with the audio mix, VGA and the
// graphics library in graphics mode, made current. Helpers read the screen straight from the
// planes (see platform/video/video_fixture.h), independently of the library's GetPixel.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_fixture.h"
#include "platform/dos/program_heap.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/mouse.h"
#include "platform/input/mouse_device.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/bios.h"
#include "platform/machine/current.h"
#include "platform/machine/machine.h"
#include "platform/machine/pit.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"
#include "platform/video/video_fixture.h"
#include "ui/events.h"
#include "ui/input_preferences.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace ui_testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vpc::SetCurrent(&machine);
    int driver = vpc::kDetect;
    int mode = 0;
    vpc::InitGraph(driver, mode, "");
    ASSERT_EQ(vpc::GraphResult(), vpc::kGrOk);
  }

  int Px(int x, int y) const { return vpc::testing::PlanePixel(vga, x, y); }
  std::vector<std::string> At(int x, int y, int w, int h) const {
    return vpc::testing::Region(vga, x, y, w, h);
  }

  // Samples the speaker every millisecond while `action` runs; the distinct tones heard.
  std::vector<int> TonesDuring(const std::function<void()>& action) {
    std::vector<int> tones;
    vpc::Scheduler::EventId pending = 0;
    std::function<void()> sample = [&] {
      const int hz = static_cast<int>(pit.SpeakerFrequencyHz() + 0.5);
      if (hz != 0 && (tones.empty() || tones.back() != hz)) tones.push_back(hz);
      pending = machine.scheduler().Schedule(machine.now_us() + 1000, sample);
    };
    pending = machine.scheduler().Schedule(machine.now_us(), sample);
    action();
    machine.scheduler().Cancel(pending);
    return tones;
  }

  vpc::Machine machine;
  vpc::Bios& bios = machine.Add(std::make_unique<vpc::Bios>(machine, vpc::DateTime{2000, 9, 7, 12, 0, 0, 0}));
  vpc::AudioMix& mix = machine.Add(std::make_unique<vpc::AudioMix>());
  vpc::Pit& pit = machine.Add(std::make_unique<vpc::Pit>(machine, &mix));
  vpc::Vga& vga = machine.Add(std::make_unique<vpc::Vga>(machine));
  vpc::Bgi& bgi = machine.Add(std::make_unique<vpc::Bgi>(machine, vga));
};

// The screen machine with the input devices, DOS and the program heap: the keyboard, the mouse
// driver (reset, pointer shown), DOS with a fresh host folder as C: (TEMP=C:\TEMP, the program in
// C:\WERTOLAN), the program heap inside the program's block, and a console whose text the test
// reads. The screen and input modules' process-wide state starts fresh for every test.
// The screen and input modules' process-wide state as the start-up leaves it: the directories
// it derives from the program path and TEMP, the screen's extents, metrics, colours and
// pattern, the text defaults, no hooks, the left button primary, fresh mouse and input records.
inline void ResetProgramState() {
  SetProgramPath("C:\\WERTOLAN\\WERTOLAN.EXE");
  SetTempDir("C:\\TEMP");
  MaxX = vpc::Bgi::kMaxX;
  MaxY = vpc::Bgi::kMaxY;
  WorkMaxY = static_cast<int16_t>(MaxY - 26);
  CurrentMetrics = DefaultMetrics;
  CurrentScheme = DefaultScheme;
  DesktopPattern = DesktopPatternChoice{};
  ResetScreenState();
  ResetTextDefaults();
  TickHook = nullptr;
  IdleHook = nullptr;
  PrimaryButton = 0;
  Mouse = MouseState{};
  InputPrefs = InputPreferences{};
}

class UiMachineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetProgramState();
    console.SetSink([this](std::string_view utf8) { console_text += utf8; });
    ASSERT_TRUE(vpc::MouseReset());
    vpc::MouseShow();
  }

  // A file on C: as the host sees it ("TEMP/$D1.TMP" ...); DOS stores new names in upper case.
  std::filesystem::path HostPath(const std::string& relative) const { return drive_c.path() / relative; }

  // Runs `action` at `delay_us` from now (machine time), while the program waits.
  template <class Action>
  void Later(uint64_t delay_us, Action action) {
    machine.scheduler().Schedule(machine.now_us() + delay_us, action);
  }

  static vpc::DosConfig Config(const vpc::testing::TempFolder& c) {
    std::filesystem::create_directories(c.path() / "TEMP");
    std::filesystem::create_directories(c.path() / "WERTOLAN");
    vpc::DosConfig config;
    config.drives.push_back({'C', c.path().string()});
    config.environment = {"TEMP=C:\\TEMP"};
    return config;
  }

  vpc::testing::TempFolder drive_c;
  vpc::Keyboard& keyboard = machine.Add(std::make_unique<vpc::Keyboard>(machine, bios));
  vpc::MouseDriver& mouse = machine.Add(std::make_unique<vpc::MouseDriver>(machine));
  vpc::Console& console = machine.Add(std::make_unique<vpc::Console>(machine));
  vpc::Dos& dos = machine.Add(std::make_unique<vpc::Dos>(machine, Config(drive_c)));
  vpc::ProgramHeap& heap = machine.Add(std::make_unique<vpc::ProgramHeap>(machine, dos));
  std::string console_text;  // UTF-8, as the host's standard output would show it
};

}  // namespace ui_testing
