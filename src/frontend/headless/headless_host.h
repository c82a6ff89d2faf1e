#pragma once
// The headless front end: a deterministic virtual clock, input from a script applied at the
// program's idle points, PNG screenshots and a WAV capture of the audio mix. Nothing depends on
// the host's clock, so the same script gives the same files on every run, and waiting costs only
// the work of the timer ticks on the way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/headless/script.h"
#include "frontend/headless/script_runner.h"
#include "frontend/headless/wav_writer.h"
#include "platform/machine/host.h"

namespace vpc {

struct HeadlessOptions {
  std::vector<ScriptCommand> script;
  std::string shots_dir = ".";
  std::string audio_out;  // empty: no capture
  // How long the program may go on after the script has ended and asked it to terminate.
  uint64_t shutdown_grace_us = 60ull * 1000000;
};

class HeadlessHost final : public Host {
 public:
  // The exit code when the program does not end after the script.
  static constexpr int kHungExitCode = 124;

  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost() override;

  // Connects to a built machine and opens the captures; false (with `error`) when the shots
  // folder or the WAV file cannot be made.
  bool Attach(Machine& machine, std::string* error);

  bool RealTime() const override { return false; }
  uint64_t HostNowUs() override { return 0; }
  void Service(Machine& machine) override;
  void Idle(Machine& machine, uint64_t deadline_us) override;
  bool OpenDisplay(Machine& machine) override;
  void CloseDisplay(Machine& machine) override;
  void Finish(Machine& machine, int exit_code) override;

  int shots_written() const { return shots_written_; }
  int shot_failures() const { return shot_failures_; }

 private:
  void WriteShot(Machine& machine, const std::string& name, bool pointer, int line);
  void FeedAudio(Machine& machine);

  HeadlessOptions options_;
  ScriptRunner runner_;
  WavWriter wav_;
  bool finished_ = false;
  int shots_written_ = 0;
  int shot_failures_ = 0;
};

}  // namespace vpc
