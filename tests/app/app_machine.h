#pragma once
// A whole machine for the start-up tests, built the way the host builds it for a run: BIOS, PIT,
// audio mix, keyboard, console, DOS with a fresh C: (C:\WERTOLAN, C:\TEMP) and the program heap,
// and, unless a case leaves them out, the VGA with the graphics library and the mouse driver.
// The console's text goes to standard error, where death tests can match it.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_fixture.h"
#include "platform/dos/program_heap.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/mouse_device.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/bios.h"
#include "platform/machine/pit.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"

namespace app_testing {

struct MachineSpec {
  bool vga = true;
  bool mouse = true;
  std::vector<std::string> environment = {"TEMP=C:\\TEMP"};
  bool read_only_c = false;
  std::optional<uint64_t> free_bytes_c;
  vpc::Host* host = nullptr;
  std::vector<std::string> host_dirs;  // made on C: (host names, "/" between them) beforehand
};

class AppMachine {
 public:
  explicit AppMachine(const MachineSpec& spec = {}) : machine(spec.host) {
    std::filesystem::create_directories(drive_c.path() / "TEMP");
    std::filesystem::create_directories(drive_c.path() / "WERTOLAN");
    for (const std::string& dir : spec.host_dirs) std::filesystem::create_directories(drive_c.path() / dir);
    auto& mix = machine.Add(std::make_unique<vpc::AudioMix>());
    bios = &machine.Add(std::make_unique<vpc::Bios>(machine, vpc::DateTime{2000, 9, 7, 12, 0, 0, 0}));
    machine.Add(std::make_unique<vpc::Pit>(machine, &mix));
    if (spec.vga) {
      vga = &machine.Add(std::make_unique<vpc::Vga>(machine));
      machine.Add(std::make_unique<vpc::Bgi>(machine, *vga));
    } else {
      machine.Add(std::make_unique<vpc::Bgi>(machine));
    }
    keyboard = &machine.Add(std::make_unique<vpc::Keyboard>(machine, *bios));
    if (spec.mouse) mouse = &machine.Add(std::make_unique<vpc::MouseDriver>(machine));
    console = &machine.Add(std::make_unique<vpc::Console>(machine));
    console->SetSink([](std::string_view utf8) {
      std::fwrite(utf8.data(), 1, utf8.size(), stderr);
      std::fflush(stderr);
    });
    vpc::DosConfig config;
    vpc::DriveMapping c{'C', drive_c.path().string()};
    c.read_only = spec.read_only_c;
    c.free_bytes = spec.free_bytes_c;
    config.drives.push_back(c);
    config.environment = spec.environment;
    config.has_vga = spec.vga;
    dos = &machine.Add(std::make_unique<vpc::Dos>(machine, config));
    machine.Add(std::make_unique<vpc::ProgramHeap>(machine, *dos));
  }

  std::filesystem::path HostPath(const std::string& relative) const { return drive_c.path() / relative; }

  vpc::testing::TempFolder drive_c;
  vpc::Machine machine;
  vpc::Bios* bios = nullptr;
  vpc::Vga* vga = nullptr;
  vpc::Keyboard* keyboard = nullptr;
  vpc::MouseDriver* mouse = nullptr;
  vpc::Console* console = nullptr;
  vpc::Dos* dos = nullptr;
};

}  // namespace app_testing
