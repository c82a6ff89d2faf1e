#pragma once
// The user-interface machine with what windows and picture files need besides the screen: the
// keyboard, the mouse driver (reset, pointer shown), DOS with a fresh temporary host folder as
// C: (TEMP=C:\TEMP) and the program heap inside the program's block. The toolkit's process-wide
// state (window stack, metrics, text defaults) starts fresh for every test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_fixture.h"
#include "platform/dos/program_heap.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/mouse.h"
#include "platform/input/mouse_device.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_fixture.h"
#include "ui/windows.h"

namespace ui_testing {

class UiDosTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The directories the start-up derives from the program path and TEMP.
    SetProgramPath("C:\\WERTOLAN\\WERTOLAN.EXE");
    SetTempDir("C:\\TEMP");
    ResetWindowStack();
    CurrentMetrics = DefaultMetrics;
    ResetTextDefaults();
    QuitHandler = nullptr;
    ASSERT_TRUE(MouseReset());
    MouseShow();
  }

  // A file on C: as the host sees it ("TEMP/$D1.TMP" ...); DOS stores names in upper case.
  std::filesystem::path HostPath(const std::string& relative) const {
    return drive_c.path() / relative;
  }
  bool TempFileExists(const std::string& name) const {
    return std::filesystem::exists(HostPath("TEMP/" + name));
  }

  // Runs `action` at `delay_us` from now (machine time), while the program waits.
  template <class Action>
  void Later(uint64_t delay_us, Action action) {
    machine.scheduler().Schedule(machine.now_us() + delay_us, action);
  }

  static vpc::DosConfig Config(const vpc::testing::TempFolder& c) {
    std::filesystem::create_directories(c.path() / "TEMP");
    vpc::DosConfig config;
    config.drives.push_back({'C', c.path().string()});
    config.environment = {"TEMP=C:\\TEMP"};
    return config;
  }

  vpc::testing::TempFolder drive_c;
  vpc::Keyboard& keyboard = machine.Add(std::make_unique<vpc::Keyboard>(machine, bios));
  vpc::MouseDriver& mouse = machine.Add(std::make_unique<vpc::MouseDriver>(machine));
  vpc::Dos& dos = machine.Add(std::make_unique<vpc::Dos>(machine, Config(drive_c)));
  vpc::ProgramHeap& heap = machine.Add(std::make_unique<vpc::ProgramHeap>(machine, dos));
};

}  // namespace ui_testing
