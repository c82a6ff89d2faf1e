#pragma once
// The SDL2 front end: machine time follows the host clock; a resizable window with integer
// scaling shows the VGA screen with the mouse driver's pointer drawn over it; the host keyboard,
// text input and mouse feed the keyboard and mouse models; the audio mix plays through an SDL
// audio device. While the program waits the host sleeps until the next device deadline or
// host event, so an idle program costs almost nothing.
//
// SDL's types stay inside this folder: the class keeps them behind a private implementation.

#include <cstdint>
#include <memory>

#include "platform/machine/host.h"

namespace vpc {

struct SdlHostOptions {
  int scale = 0;  // 0: the largest integer scale that fits the screen
  bool fullscreen = false;
};

class SdlHost final : public Host {
 public:
  explicit SdlHost(const SdlHostOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Connects the host to a built machine: the audio mix's output goes to the audio device
  // (when the host has one; without, the program runs silently).
  void Attach(Machine& machine);

  bool RealTime() const override { return true; }
  uint64_t HostNowUs() override;
  void Service(Machine& machine) override;
  void Idle(Machine& machine, uint64_t deadline_us) override;
  bool OpenDisplay(Machine& machine) override;
  void CloseDisplay(Machine& machine) override;
  void Finish(Machine& machine, int exit_code) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vpc
