#pragma once
// The audio mix on an SDL audio device: 44.1 kHz stereo 16-bit with a 1024-frame device buffer.
// The main thread renders the mix as machine time passes and appends it to a ring; the device's
// callback only reads the ring.

#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "frontend/sdl/audio_ring.h"
#include "platform/machine/audio_mix.h"

namespace vpc {

class SdlAudioOutput final : public AudioSink {
 public:
  static constexpr int kDeviceBufferFrames = 1024;
  // Started once a device buffer and a little more are queued: the main thread's pauses
  // between renders (a few milliseconds while sound plays) never empty the ring. About 29 ms
  // of queue, plus the device's own 23 ms buffer, keeps latency near 50 ms.
  static constexpr size_t kPrefillFrames = kDeviceBufferFrames + 256;
  // A device whose clock runs slower than the host's lets the queue grow; beyond this it is
  // trimmed, which keeps the latency bound (about 70 ms at worst with the device buffer).
  static constexpr size_t kMaxQueuedFrames = 2048;
  static constexpr size_t kRingFrames = 8192;

  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens and starts the default device; false when the host has none (the mix is then dropped).
  bool Open();
  void Close();
  bool is_open() const { return device_ != 0; }

  void Write(const int16_t* stereo_frames, size_t frames) override;

  const AudioRing& ring() const { return ring_; }
  int device_buffer_frames() const { return device_frames_; }

  // Onset latency: from the moment the first frame of a sound after silence is rendered to
  // the moment the device takes it, plus the device's own buffer (what it still has to play).
  struct LatencyStats {
    uint64_t onsets = 0;
    double mean_ms = 0;
    double max_ms = 0;
  };
  LatencyStats latency() const;

 private:
  static void Callback(void* userdata, Uint8* stream, int len);
  static uint64_t NowNs();

  AudioRing ring_;
  SDL_AudioDeviceID device_ = 0;
  int device_frames_ = 0;
  // Main thread: whether the last frames written were silent; when a sound began after silence.
  bool writer_silent_ = true;
  std::atomic<uint64_t> onset_written_ns_{0};
  // Audio thread.
  bool reader_silent_ = true;
  std::atomic<uint64_t> onsets_{0};
  std::atomic<uint64_t> latency_sum_ns_{0};
  std::atomic<uint64_t> latency_max_ns_{0};
};

}  // namespace vpc
