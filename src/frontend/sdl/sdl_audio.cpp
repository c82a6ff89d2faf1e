#include "frontend/sdl/sdl_audio.h"

#include <algorithm>
#include <chrono>

namespace vpc {
namespace {

bool Audible(const int16_t* samples, size_t count) {
  return std::any_of(samples, samples + count, [](int16_t v) { return v != 0; });
}

}  // namespace

uint64_t SdlAudioOutput::NowNs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

SdlAudioOutput::SdlAudioOutput() : ring_(kRingFrames, kPrefillFrames, kMaxQueuedFrames) {}

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open() {
  if (device_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(AudioMix::kRateHz);
  want.format = AUDIO_S16SYS;
  want.channels = AudioMix::kChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_frames_ = have.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Write(const int16_t* stereo_frames, size_t frames) {
  if (!device_) return;
  const bool audible = Audible(stereo_frames, frames * AudioRing::kChannels);
  if (audible && writer_silent_) onset_written_ns_.store(NowNs(), std::memory_order_release);
  writer_silent_ = !audible;
  ring_.Write(stereo_frames, frames);
}

void SdlAudioOutput::Callback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudioOutput*>(userdata);
  const size_t frames = static_cast<size_t>(len) / (AudioRing::kChannels * sizeof(int16_t));
  auto* out = reinterpret_cast<int16_t*>(stream);
  self->ring_.Read(out, frames);
  const bool audible = Audible(out, frames * AudioRing::kChannels);
  if (audible && self->reader_silent_) {
    const uint64_t written = self->onset_written_ns_.exchange(0, std::memory_order_acq_rel);
    if (written != 0) {
      // What the device holds already plays before this buffer: one device buffer.
      const uint64_t device_ns = static_cast<uint64_t>(self->device_frames_) * 1000000000ull / AudioMix::kRateHz;
      const uint64_t latency = NowNs() - written + device_ns;
      self->onsets_.fetch_add(1, std::memory_order_relaxed);
      self->latency_sum_ns_.fetch_add(latency, std::memory_order_relaxed);
      if (latency > self->latency_max_ns_.load(std::memory_order_relaxed)) {
        self->latency_max_ns_.store(latency, std::memory_order_relaxed);
      }
    }
  }
  self->reader_silent_ = !audible;
}

SdlAudioOutput::LatencyStats SdlAudioOutput::latency() const {
  LatencyStats stats;
  stats.onsets = onsets_.load(std::memory_order_relaxed);
  if (stats.onsets > 0) {
    stats.mean_ms = static_cast<double>(latency_sum_ns_.load(std::memory_order_relaxed)) / stats.onsets / 1e6;
  }
  stats.max_ms = static_cast<double>(latency_max_ns_.load(std::memory_order_relaxed)) / 1e6;
  return stats;
}

}  // namespace vpc
