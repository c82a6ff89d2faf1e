#pragma once
// Runs the wertolan2 executable headless, as a user or a script would, in a folder of its own:
// drive C: and the data home live there, the script and the shots too. The results are the
// exit code, standard output and error, the shots (colour numbers and palette) and the audio
// capture.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/headless/png_file.h"
#include "scenario/spawn_program.h"

namespace scenario {

namespace fs = std::filesystem;

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/wt_program_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(drive_c());
    WriteSoundProfile();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path drive_c() const { return dir_ / "c"; }
  fs::path shots() const { return dir_ / "shots"; }
  fs::path wav() const { return dir_ / "out.wav"; }

  // A working "sound.prf" for the default card (Sound Blaster 16 at 220h, IRQ 5, DMA 1 and 5,
  // sound on), so a run starts straight at the desktop; a test of the first start removes it.
  // The empty program directory beside it lets the host lay drive C: out as on a first run.
  void WriteSoundProfile(const std::vector<uint8_t>& bytes = {4, 0, 0x20, 2, 5, 0, 1, 0, 5, 0, 1}) {
    fs::create_directories(drive_c() / "TEMP");
    fs::create_directories(drive_c() / "WERTOLAN");
    RemoveSoundProfile();
    std::ofstream(drive_c() / "TEMP" / "sound.prf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The same card with the sound switch off, as a user who switched the effects off has it:
  // tests of what a tool shows then run at the speed of their keys, without waiting for the
  // spoken key sounds and commentary to end.
  void WriteSilentSoundProfile() { WriteSoundProfile({4, 0, 0x20, 2, 5, 0, 1, 0, 5, 0, 0}); }
  void RemoveSoundProfile() {
    fs::remove(drive_c() / "TEMP" / "sound.prf");
    fs::remove(drive_c() / "TEMP" / "SOUND.PRF");
  }

  // Drive C: as a first run lays it out, so a test can put files in it before the run.
  void LayOutDriveC() {
    ASSERT_EQ(Run({"--no-vga"}, ""), 1) << Stderr();
  }

  // Starts the program headless with `script` and extra options; returns the process id.
  pid_t Start(const std::vector<std::string>& options, const std::string& script) {
    const fs::path script_path = dir_ / "script.txt";
    std::ofstream(script_path) << script;
    std::vector<std::string> args = {"--headless", "--script", script_path.string(), "--shots", shots().string()};
    args.insert(args.end(), options.begin(), options.end());
    return Spawn(args, {});
  }

  // Starts the program in a window, with `env` replacing variables of the test's environment
  // (an entry "NAME" without "=" removes NAME).
  pid_t StartWindowed(const std::vector<std::string>& env) { return Spawn({}, env); }

  pid_t Spawn(std::vector<std::string> options, const std::vector<std::string>& env_changes) {
    std::vector<std::string> args = {"--drive", "C=" + drive_c().string()};
    args.insert(args.end(), options.begin(), options.end());
    return SpawnWertolan2(dir_, args, env_changes);
  }

  static int Wait(pid_t pid) { return WaitForExit(pid); }

  int Run(const std::vector<std::string>& options, const std::string& script) {
    return Wait(Start(options, script));
  }

  std::string Stdout() const { return ReadAll(dir_ / "stdout.txt"); }
  std::string Stderr() const { return ReadAll(dir_ / "stderr.txt"); }

  vpc::IndexedImage Shot(const std::string& name) const {
    vpc::IndexedImage image;
    std::string error;
    EXPECT_TRUE(vpc::ReadIndexedPng((shots() / (name + ".png")).string(), image, &error)) << error;
    return image;
  }

  // Names in drive C:'s temporary directory, but for the saved sound settings.
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(drive_c() / "TEMP")) {
      std::string name = entry.path().filename();
      std::string lower = name;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (lower != "sound.prf") names.push_back(name);
    }
    return names;
  }

  // The left channel of the audio capture (a 44-byte header, then 16-bit stereo frames).
  std::vector<int16_t> Audio() const {
    const std::string bytes = ReadAll(wav());
    std::vector<int16_t> left;
    for (size_t i = 44; i + 4 <= bytes.size(); i += 4) {
      left.push_back(static_cast<int16_t>(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    }
    return left;
  }

  fs::path dir_;
};

// Where two screens of colour numbers differ, as text for a failure message (at most a few).
inline std::string Differences(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected,
                               int* count = nullptr) {
  std::string text;
  int n = 0;
  for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    if (actual[i] == expected[i]) continue;
    if (++n <= 10) {
      text += "(" + std::to_string(i % 640) + "," + std::to_string(i / 640) + "): " + std::to_string(actual[i]) +
              " instead of " + std::to_string(expected[i]) + "\n";
    }
  }
  if (count) *count = n;
  if (n > 10) text += "... " + std::to_string(n) + " pixels in all\n";
  return text;
}

}  // namespace scenario
