#include "frontend/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "frontend/headless/png_file.h"
#include "frontend/headless/screenshot.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/machine.h"

namespace vpc {

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)),
      runner_(std::move(options_.script), [this](Machine& m, const std::string& name, bool pointer, int line) {
        WriteShot(m, name, pointer, line);
      }) {}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::Attach(Machine& machine, std::string* error) {
  std::error_code ec;
  if (!options_.shots_dir.empty()) {
    std::filesystem::create_directories(options_.shots_dir, ec);
    if (!std::filesystem::is_directory(options_.shots_dir, ec)) {
      if (error) *error = "cannot create the shots folder " + options_.shots_dir;
      return false;
    }
  }
  if (!options_.audio_out.empty()) {
    if (!wav_.Open(options_.audio_out)) {
      if (error) *error = "cannot write " + options_.audio_out;
      return false;
    }
    if (AudioMix* mix = machine.Find<AudioMix>()) mix->SetSink(&wav_);
  }
  return true;
}

void HeadlessHost::FeedAudio(Machine& machine) {
  // The mix is kept up to the present whether or not it is captured: its sources render only
  // when asked, and a device that changes its sound after a long wait would otherwise have the
  // whole wait rendered at once. A capture is therefore continuous, silence included, and its
  // length is the run's virtual time.
  if (AudioMix* mix = machine.Find<AudioMix>()) mix->AdvanceTo(machine.now_us());
}

void HeadlessHost::Service(Machine& machine) { FeedAudio(machine); }

void HeadlessHost::Idle(Machine& machine, uint64_t deadline_us) {
  // A step that ran gets this idle point to itself: the program sees it before time moves on.
  if (runner_.OnIdle(machine)) return;
  const uint64_t now = machine.now_us();
  if (runner_.finished() && now - runner_.finished_at_us() > options_.shutdown_grace_us) {
    std::fprintf(stderr, "wertolan2: the program did not end after the script; stopping it\n");
    machine.Exit(kHungExitCode);
  }
  const uint64_t target = std::min(deadline_us, runner_.next_moment_us());
  if (target > now) machine.AdvanceTo(target);
  FeedAudio(machine);
}

bool HeadlessHost::OpenDisplay(Machine&) { return true; }

void HeadlessHost::CloseDisplay(Machine&) {}

void HeadlessHost::WriteShot(Machine& machine, const std::string& name, bool pointer, int line) {
  IndexedImage image;
  if (!CaptureScreen(machine, pointer, image)) {
    std::fprintf(stderr, "wertolan2: script line %d: shot %s: the machine has no VGA\n", line, name.c_str());
    ++shot_failures_;
    return;
  }
  const std::string path = (std::filesystem::path(options_.shots_dir) / (name + ".png")).string();
  std::string error;
  if (!WriteIndexedPng(path, image, &error)) {
    std::fprintf(stderr, "wertolan2: script line %d: %s\n", line, error.c_str());
    ++shot_failures_;
    return;
  }
  ++shots_written_;
}

void HeadlessHost::Finish(Machine& machine, int /*exit_code*/) {
  if (finished_) return;
  finished_ = true;
  FeedAudio(machine);
  if (!runner_.finished() && runner_.pending_line() > 0) {
    std::fprintf(stderr, "wertolan2: the program ended before script line %d\n", runner_.pending_line());
  }
  if (wav_.is_open()) {
    if (AudioMix* mix = machine.Find<AudioMix>()) mix->SetSink(nullptr);
    if (!wav_.Finish()) std::fprintf(stderr, "wertolan2: cannot write %s\n", options_.audio_out.c_str());
  }
}

}  // namespace vpc
