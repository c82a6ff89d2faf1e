#pragma once
// A single-producer, single-consumer ring of stereo 16-bit frames between the machine's audio
// mix (main thread, producer) and the audio device's callback (audio thread, consumer). The
// callback only reads; neither side ever blocks or allocates.
//
// The consumer waits until `prefill` frames are queued before it starts, and again after it
// ran dry, so that the bursts in which the main thread renders (it renders up to the present
// whenever it runs) never leave the device without samples. A ring that has grown past
// `max_queued` frames (the host clock running ahead of the device's) is trimmed so latency
// stays bounded.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vpc {

class AudioRing {
 public:
  static constexpr int kChannels = 2;

  // `capacity_frames` is rounded up to a power of two.
  AudioRing(size_t capacity_frames, size_t prefill_frames, size_t max_queued_frames);

  // Producer: appends frames; what does not fit is dropped (and counted).
  void Write(const int16_t* stereo_frames, size_t frames);

  // Consumer: fills `frames` frames of `out`, with silence where nothing is queued.
  void Read(int16_t* out, size_t frames);

  size_t queued_frames() const;
  // Statistics, readable from either side.
  uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
  // Underruns that cut into sound (not silence): the gaps a listener hears.
  uint64_t audible_underruns() const { return audible_underruns_.load(std::memory_order_relaxed); }
  uint64_t dropped_frames() const { return dropped_.load(std::memory_order_relaxed); }
  uint64_t trimmed_frames() const { return trimmed_.load(std::memory_order_relaxed); }
  bool playing() const { return playing_.load(std::memory_order_relaxed); }

 private:
  size_t capacity_;  // a power of two
  size_t mask_;
  size_t prefill_;
  size_t max_queued_;
  std::unique_ptr<int16_t[]> samples_;
  // Frame counters; their difference is what is queued. Written by one side each.
  std::atomic<uint64_t> write_pos_{0};
  std::atomic<uint64_t> read_pos_{0};
  std::atomic<bool> playing_{false};  // consumer side: false while it (re)fills
  std::atomic<uint64_t> underruns_{0};
  std::atomic<uint64_t> audible_underruns_{0};
  bool last_audible_ = false;  // consumer only
  std::atomic<uint64_t> dropped_{0};
  std::atomic<uint64_t> trimmed_{0};
};

}  // namespace vpc
