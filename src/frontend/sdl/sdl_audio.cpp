/*
 * Plays the mix through an SDL device and measures how late sounds are heard. On the main thread
 * Write appends frames to ring_ and notes onsets; on SDL's audio thread Callback drains the ring
 * and MeasureOnsets matches those notes against the read just done. Write does nothing until Open
 * has succeeded, and no latency is recorded until NoteMachineTime has related machine time to the
 * host clock.
 */
#include "frontend/sdl/sdl_audio.h"

#include <algorithm>
#include <chrono>

#include "platform/machine/audio_mix.h"

namespace vpc {

uint64_t SdlAudioOutput::NowNs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void SdlAudioOutput::Accumulator::Add(uint64_t us) {
  count.fetch_add(1, std::memory_order_relaxed);
  sum_us.fetch_add(us, std::memory_order_relaxed);
  // A separate load and store is enough for the maximum, because only the device callback calls
  // Add.
  if (us > max_us.load(std::memory_order_relaxed)) max_us.store(us, std::memory_order_relaxed);
}

SdlAudioOutput::LatencyStats SdlAudioOutput::Accumulator::Stats() const {
  LatencyStats stats;
  stats.count = count.load(std::memory_order_relaxed);
  if (stats.count > 0) {
    stats.mean_ms = static_cast<double>(sum_us.load(std::memory_order_relaxed)) / static_cast<double>(stats.count) / 1e3;
  }
  stats.max_ms = static_cast<double>(max_us.load(std::memory_order_relaxed)) / 1e3;
  return stats;
}

SdlAudioOutput::SdlAudioOutput() : ring_(kRingFrames, kTargetQueuedFrames, kMaxQueuedFrames) {}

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
  // Set before the device is unpaused, because the callback uses it in MeasureOnsets.
  device_frames_ = have.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (!device_) return;
  // Once this returns SDL no longer runs Callback, so the destructor can let ring_ go.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::NoteMachineTime(uint64_t machine_us) {
  const uint64_t origin = NowNs() - machine_us * 1000;
  // At host time 5 s and machine time 2 s the origin is 3 s; a reading taken while the machine
  // lags by 1 ms gives 3.001 s and is ignored.
  if (origin < origin_ns_.load(std::memory_order_relaxed)) origin_ns_.store(origin, std::memory_order_relaxed);
}

void SdlAudioOutput::Write(const int16_t* stereo_frames, size_t frames, uint64_t first_frame) {
  if (!device_) return;
  const uint64_t position = ring_.write_position();
  ring_.Write(stereo_frames, frames);
  // Less than frames when the ring is full. A dropped frame must not become an onset, since its
  // position will go to a later frame.
  const size_t written = static_cast<size_t>(ring_.write_position() - position);
  for (size_t i = 0; i < frames; ++i) {
    const int16_t* frame = stereo_frames + i * AudioRing::kChannels;
    if (frame[0] == 0 && frame[1] == 0) {
      writer_silent_ = std::min(writer_silent_ + 1, AudioRing::kSilentStretchFrames);
      continue;
    }
    const uint64_t written_onsets = onsets_written_.load(std::memory_order_relaxed);
    if (writer_silent_ >= AudioRing::kSilentStretchFrames && i < written &&
        written_onsets - onsets_read_.load(std::memory_order_acquire) < kOnsetSlots) {
      Onset& onset = onsets_[written_onsets & (kOnsetSlots - 1)];
      onset.ring_position = position + i;
      onset.due_us = AudioMix::TimeOfFrameUs(first_frame + i);
      onset.start_us = kNoMark;
      // A mark later than this frame belongs to a sound still to come, so it stays pending for a
      // later onset.
      if (start_mark_us_ != kNoMark && onset.due_us >= start_mark_us_) {
        onset.start_us = start_mark_us_;
        start_mark_us_ = kNoMark;
      }
      onsets_written_.store(written_onsets + 1, std::memory_order_release);
    }
    writer_silent_ = 0;
  }
}

void SdlAudioOutput::Callback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudioOutput*>(userdata);
  // Taken first, so the time spent filling the buffer does not count as latency.
  const uint64_t now_ns = NowNs();
  const size_t frames = static_cast<size_t>(len) / (AudioRing::kChannels * sizeof(int16_t));
  self->ring_.Read(reinterpret_cast<int16_t*>(stream), frames);
  self->MeasureOnsets(now_ns);
}

void SdlAudioOutput::MeasureOnsets(uint64_t callback_ns) {
  const uint64_t origin_ns = origin_ns_.load(std::memory_order_relaxed);
  // What the device holds already plays before this buffer: one device buffer.
  const uint64_t device_ns = static_cast<uint64_t>(device_frames_) * 1'000'000'000ull / AudioMix::kRateHz;
  uint64_t read = onsets_read_.load(std::memory_order_relaxed);
  const uint64_t written = onsets_written_.load(std::memory_order_acquire);
  for (; read < written; ++read) {
    const Onset& onset = onsets_[read & (kOnsetSlots - 1)];
    size_t index = 0;
    if (!ring_.OutputIndexOf(onset.ring_position, &index)) {
      // Ring positions rise from one onset to the next, so those after this one are still queued
      // too.
      if (onset.ring_position >= ring_.read_position()) break;  // still queued
      continue;                                                 // trimmed away, never heard
    }
    if (origin_ns == UINT64_MAX) continue;
    // At 44.1 kHz a 1024-frame device buffer adds about 23.2 ms, and an index of 441 another 10
    // ms.
    const uint64_t heard_ns = callback_ns + device_ns + index * 1'000'000'000ull / AudioMix::kRateHz;
    if (heard_ns < origin_ns) continue;
    const uint64_t heard_us = (heard_ns - origin_ns) / 1000;
    // The times are unsigned, so without the check an onset heard before its due time would wrap
    // to a huge latency.
    if (heard_us >= onset.due_us) mix_latency_.Add(heard_us - onset.due_us);
    if (onset.start_us != kNoMark && heard_us >= onset.start_us) start_latency_.Add(heard_us - onset.start_us);
  }
  onsets_read_.store(read, std::memory_order_release);
}

}  // namespace vpc
