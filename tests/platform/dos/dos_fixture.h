#pragma once
// A machine with a BIOS and DOS whose drive C: is a fresh temporary host folder (removed after
// the test), and small helpers to look at the host side of the drive.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/bios.h"
#include "platform/machine/machine.h"

namespace vpc::testing {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "wt_dos_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline void WriteHostFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class DosFixture : public ::testing::Test {
 protected:
  // A machine with C: on `c` (and whatever `adjust` changes in the configuration).
  template <class Adjust>
  void Boot(Adjust adjust) {
    dos = nullptr;
    machine.reset();
    machine = std::make_unique<Machine>();
    bios = &machine->Add(std::make_unique<Bios>(*machine, DateTime{2000, 9, 7, 12, 0, 0, 0}));
    DosConfig config;
    config.drives.push_back({'C', c.path().string()});
    config.environment = {"TEMP=C:\\TEMP"};
    adjust(config);
    dos = &machine->Add(std::make_unique<Dos>(*machine, config));
  }
  void Boot() {
    Boot([](DosConfig&) {});
  }
  void SetUp() override { Boot(); }

  TempFolder c;
  std::unique_ptr<Machine> machine;
  Bios* bios = nullptr;
  Dos* dos = nullptr;
};

}  // namespace vpc::testing
