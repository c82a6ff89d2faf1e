#pragma once
// The machine for the system-tools tests: the screen, keyboard, mouse driver, DOS and program
// heap of the user-interface tests, plus the CMOS and a second drive setup of the test's own
// (C: writable with fixed figures, E: write-protected, D: absent), and helpers that script the
// mouse and keyboard at later machine times while a window runs its loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/cmos.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_fixture.h"
#include "platform/dos/program_heap.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/mouse.h"
#include "platform/input/mouse_device.h"
#include "platform/input/scan_codes.h"
#include "platform/video/video_fixture.h"
#include "ui/events.h"
#include "ui/input_preferences.h"
#include "ui/mouse.h"
#include "ui/controls.h"
#include "ui/options_slots.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_fixture.h"
#include "ui/windows.h"

namespace systools_testing {

inline constexpr uint64_t kMiB = 1024 * 1024;
inline constexpr uint64_t kDriveCTotal = 100 * kMiB;
inline constexpr uint64_t kDriveCFree = 30 * kMiB;
inline constexpr uint64_t kDriveETotal = 650 * kMiB;
inline constexpr uint64_t kDriveEFree = 0;

class SystoolsTest : public ui_testing::UiTest {
 protected:
  static constexpr uint64_t kStepUs = 30000;  // between scripted input steps

  void SetUp() override {
    UiTest::SetUp();
    ui_testing::ResetProgramState();
    ResetWindowStack();
    QuitHandler = nullptr;
    LastHoveredControl = 0;
    ClearOptionsSlots();
    ASSERT_TRUE(MouseReset());
    MouseShow();
  }
  void TearDown() override { CloseAllWindows(); }

  std::filesystem::path HostPath(const std::string& relative) const { return drive_c.path() / relative; }

  // Runs `action` `delay_us` after the previous scripted step (the first: after now).
  void Then(uint64_t delay_us, std::function<void()> action) {
    script_at_us_ = std::max(script_at_us_, machine.now_us()) + delay_us;
    machine.scheduler().Schedule(script_at_us_, std::move(action));
  }
  // A left (or right) click at screen (x, y), as three scripted steps.
  void Click(int x, int y, uint8_t button = vpc::MouseDriver::kLeftButton) {
    Then(kStepUs, [=, this] { mouse.HostMoveTo(x, y); });
    Then(kStepUs, [=, this] { mouse.HostButtons(button); });
    Then(kStepUs, [this] { mouse.HostButtons(0); });
  }
  void Key(uint8_t scan, uint8_t character) {
    Then(kStepUs, [=, this] { keyboard.HostKeyPress(scan, character); });
  }
  void Esc() { Key(vpc::scan::kEsc, 27); }

  // The screen position of the top window's client point (x, y), at the moment of the call.
  static ScreenPoint ClientToScreen(int x, int y) {
    vpc::ViewPortType view;
    vpc::GetViewSettings(view);
    return {static_cast<int16_t>(view.x1 + x), static_cast<int16_t>(view.y1 + y)};
  }

  // Rows y..y+13, x 0..200 of the client area whose corner was at `client`.
  std::vector<std::string> Region(int y, ScreenPoint client) const {
    return vpc::testing::Region(vga, client.x, client.y + y, 201, 14);
  }
  // The DAC values that colour number `colour` shows now.
  SchemeColour DacOf(int colour) const {
    vpc::PaletteType palette;
    vpc::GetPalette(palette);
    uint8_t r = 0, g = 0, b = 0;
    vga.GetDac(palette.colors[colour], r, g, b);
    return {r, g, b};
  }
  std::vector<SchemeColour> Dac() const {
    std::vector<SchemeColour> out;
    for (int i = 0; i < 16; ++i) out.push_back(DacOf(i));
    return out;
  }

  static vpc::DosConfig Config(const vpc::testing::TempFolder& c, const vpc::testing::TempFolder& e) {
    std::filesystem::create_directories(c.path() / "TEMP");
    std::filesystem::create_directories(c.path() / "WERTOLAN" / "SYSDIR");
    vpc::DosConfig config;
    vpc::DriveMapping drive_c{'C', c.path().string()};
    drive_c.total_bytes = kDriveCTotal;
    drive_c.free_bytes = kDriveCFree;
    vpc::DriveMapping drive_e{'E', e.path().string()};
    drive_e.read_only = true;
    drive_e.total_bytes = kDriveETotal;
    drive_e.free_bytes = kDriveEFree;
    config.drives = {drive_c, drive_e};
    config.environment = {"TEMP=C:\\TEMP"};
    return config;
  }

  vpc::testing::TempFolder drive_c;
  vpc::testing::TempFolder drive_e;
  vpc::Keyboard& keyboard = machine.Add(std::make_unique<vpc::Keyboard>(machine, bios));
  vpc::MouseDriver& mouse = machine.Add(std::make_unique<vpc::MouseDriver>(machine));
  vpc::Dos& dos = machine.Add(std::make_unique<vpc::Dos>(machine, Config(drive_c, drive_e)));
  vpc::ProgramHeap& heap = machine.Add(std::make_unique<vpc::ProgramHeap>(machine, dos));
  vpc::Cmos& cmos = machine.Add(std::make_unique<vpc::Cmos>(machine, bios, vpc::CmosConfig{4, 5, 640, 15360}));

 private:
  uint64_t script_at_us_ = 0;
};

}  // namespace systools_testing
