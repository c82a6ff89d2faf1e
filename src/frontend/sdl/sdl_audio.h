#pragma once
// The audio mix on an SDL audio device: 44.1 kHz stereo 16-bit with a 1024-frame device buffer.
// The main thread renders the mix as machine time passes and appends it to a ring; the device's
// callback only reads the ring.
//
// Latency is measured, not assumed: the first audible frame after a pause is noted with its
// machine time when it is rendered, and again when the device takes it. It sounds when the
// device has played what it already holds (one device buffer, as a double-buffered device
// does) and the frames before it in the buffer taken.

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "frontend/sdl/audio_ring.h"
#include "platform/machine/machine.h"

namespace vpc {

// Moments a sound was started, in machine time. Whoever starts sounds and wants to know how
// long each takes to be heard (a test harness) adds this to the machine and marks each start;
// the audio output then also measures from those moments.
class AudioStartMarks final : public Device {
 public:
  void Mark(uint64_t machine_us) {
    mark_us_ = machine_us;
    pending_ = true;
  }
  bool Take(uint64_t* machine_us) {
    if (!pending_) return false;
    pending_ = false;
    *machine_us = mark_us_;
    return true;
  }

 private:
  uint64_t mark_us_ = 0;
  bool pending_ = false;
};

class SdlAudioOutput final {
 public:
  static constexpr int kDeviceBufferFrames = 1024;
  // The level the ring holds when the device takes a buffer: that buffer and 4.4 ms more, which
  // covers the main thread's 1 ms render cadence, the callback's jitter (SDL's timer-paced
  // drivers wander by a fraction of a millisecond a buffer) and what the rate steering takes
  // to follow it.
  static constexpr size_t kTargetQueuedFrames = kDeviceBufferFrames + 192;
  // Beyond this (a stalled device) a sound is trimmed back to the target.
  static constexpr size_t kMaxQueuedFrames = 4096;
  static constexpr size_t kRingFrames = 8192;

  SdlAudioOutput();
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens and starts the default device; false when the host has none (the mix is then dropped).
  bool Open();
  void Close();
  bool is_open() const { return device_ != 0; }

  // Main thread. Frames of the mix, the first of them mix frame `first_frame`.
  void Write(const int16_t* stereo_frames, size_t frames, uint64_t first_frame);
  // Main thread, now and then: the machine's time now, which ties machine time to the host's
  // clock for the measurements.
  void NoteMachineTime(uint64_t machine_us);
  // Main thread: a sound was started at `machine_us`; its first audible frame is measured from
  // this moment too.
  void MarkStart(uint64_t machine_us) { start_mark_us_ = machine_us; }

  const AudioRing& ring() const { return ring_; }
  int device_buffer_frames() const { return device_frames_; }

  struct LatencyStats {
    uint64_t count = 0;
    double mean_ms = 0;
    double max_ms = 0;
  };
  // From the machine time of a sound's first audible frame to the moment it is heard.
  LatencyStats mix_latency() const { return mix_latency_.Stats(); }
  // From a marked start to the moment its first audible frame is heard.
  LatencyStats start_latency() const { return start_latency_.Stats(); }

 private:
  static constexpr uint64_t kNoMark = UINT64_MAX;
  struct Onset {
    uint64_t ring_position = 0;
    uint64_t due_us = 0;
    uint64_t start_us = kNoMark;
  };
  static constexpr size_t kOnsetSlots = 16;  // a power of two

  struct Accumulator {
    std::atomic<uint64_t> count{0};
    std::atomic<uint64_t> sum_us{0};
    std::atomic<uint64_t> max_us{0};
    void Add(uint64_t us);
    LatencyStats Stats() const;
  };

  static void Callback(void* userdata, Uint8* stream, int len);
  static uint64_t NowNs();
  void MeasureOnsets(uint64_t callback_ns);

  AudioRing ring_;
  SDL_AudioDeviceID device_ = 0;
  int device_frames_ = 0;
  // Host clock (ns) at machine time 0: the smallest difference seen, since the machine's clock
  // follows the host's and is at most a little behind when it is read.
  std::atomic<uint64_t> origin_ns_{UINT64_MAX};

  // Main thread: zero frames written since the last audible one; the pending start mark.
  size_t writer_silent_ = AudioRing::kSilentStretchFrames;
  uint64_t start_mark_us_ = kNoMark;
  // Onsets from the main thread to the callback (single producer, single consumer).
  std::array<Onset, kOnsetSlots> onsets_{};
  std::atomic<uint64_t> onsets_written_{0};
  std::atomic<uint64_t> onsets_read_{0};

  Accumulator mix_latency_;
  Accumulator start_latency_;
};

}  // namespace vpc
