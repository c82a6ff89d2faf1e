#pragma once
// The machine a reader's fuzz target runs on: BIOS, timer, VGA with the graphics library in
// graphics mode, keyboard, mouse driver, DOS with drive C: in a fresh host folder (TEMP=C:\TEMP,
// the program in C:\WERTOLAN) and the program heap, made current. One per process; each input
// is written as a file of C:\WERTOLAN\ and read from there, as the program reads its data.

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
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
#include "ui/paths.h"

namespace fuzzing {

namespace fs = std::filesystem;

class FuzzMachine {
 public:
  static FuzzMachine& Get() {
    static FuzzMachine* instance = new FuzzMachine();  // lives as long as the process
    return *instance;
  }

  // Writes the input as C:\WERTOLAN\<name>; returns its DOS path.
  std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream(folder_ / "WERTOLAN" / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return "C:\\WERTOLAN\\" + name;
  }
  // Writes the input as C:\TEMP\<name>, where the program keeps its settings records (under
  // the upper-case host name DOS gives the files it creates).
  void WriteTempInput(std::string name, const uint8_t* data, size_t size) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::ofstream(folder_ / "TEMP" / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  // What a reader must give back: every byte of the heap and every file handle. Take it before
  // the reader runs and check after: a leak traps, so the fuzzer reports it.
  struct Held {
    size_t heap_free = 0;
    std::optional<uint16_t> next_handle;
  };
  Held Now() const { return {vpc::MemAvail(), vpc::Dos::Active()->files().FreeHandle()}; }
  void CheckGivenBack(const Held& before) const {
    const Held after = Now();
    if (after.heap_free != before.heap_free || after.next_handle != before.next_handle) __builtin_trap();
  }

  vpc::Machine& machine() { return machine_; }
  vpc::Keyboard& keyboard() { return *keyboard_; }
  const fs::path& folder() const { return folder_; }

 private:
  FuzzMachine() {
    std::string pattern = (fs::temp_directory_path() / "wt_fuzz_XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    fs::create_directories(folder_ / "TEMP");
    fs::create_directories(folder_ / "WERTOLAN");
    auto& bios = machine_.Add(std::make_unique<vpc::Bios>(machine_, vpc::DateTime{2000, 9, 7, 12, 0, 0, 0}));
    auto& mix = machine_.Add(std::make_unique<vpc::AudioMix>());
    machine_.Add(std::make_unique<vpc::Pit>(machine_, &mix));
    auto& vga = machine_.Add(std::make_unique<vpc::Vga>(machine_));
    machine_.Add(std::make_unique<vpc::Bgi>(machine_, vga));
    keyboard_ = &machine_.Add(std::make_unique<vpc::Keyboard>(machine_, bios));
    machine_.Add(std::make_unique<vpc::MouseDriver>(machine_));
    auto& console = machine_.Add(std::make_unique<vpc::Console>(machine_));
    console.SetSink([](std::string_view) {});
    vpc::DosConfig config;
    config.drives.push_back({'C', folder_.string()});
    config.environment = {"TEMP=C:\\TEMP"};
    auto& dos = machine_.Add(std::make_unique<vpc::Dos>(machine_, config));
    machine_.Add(std::make_unique<vpc::ProgramHeap>(machine_, dos));
    vpc::SetCurrent(&machine_);
    int driver = vpc::kDetect;
    int mode = 0;
    vpc::InitGraph(driver, mode, "");
    SetProgramPath("C:\\WERTOLAN\\WERTOLAN.EXE");
    SetTempDir("C:\\TEMP");
    vpc::MouseReset();
  }

  fs::path folder_;
  vpc::Machine machine_;
  vpc::Keyboard* keyboard_ = nullptr;
};

}  // namespace fuzzing
