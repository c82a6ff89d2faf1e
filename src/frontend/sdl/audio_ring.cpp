#include "frontend/sdl/audio_ring.h"

#include <algorithm>
#include <cstring>

namespace vpc {

AudioRing::AudioRing(size_t capacity_frames, size_t prefill_frames, size_t max_queued_frames) {
  capacity_ = 1;
  while (capacity_ < capacity_frames) capacity_ <<= 1;
  mask_ = capacity_ - 1;
  prefill_ = std::min(prefill_frames, capacity_);
  max_queued_ = std::clamp(max_queued_frames, prefill_, capacity_);
  samples_ = std::make_unique<int16_t[]>(capacity_ * kChannels);
}

size_t AudioRing::queued_frames() const {
  return static_cast<size_t>(write_pos_.load(std::memory_order_acquire) - read_pos_.load(std::memory_order_acquire));
}

void AudioRing::Write(const int16_t* stereo_frames, size_t frames) {
  const uint64_t write = write_pos_.load(std::memory_order_relaxed);
  const uint64_t read = read_pos_.load(std::memory_order_acquire);
  const size_t free_frames = capacity_ - static_cast<size_t>(write - read);
  const size_t n = std::min(frames, free_frames);
  if (n < frames) dropped_.fetch_add(frames - n, std::memory_order_relaxed);
  for (size_t done = 0; done < n;) {
    const size_t at = static_cast<size_t>((write + done) & mask_);
    const size_t chunk = std::min(n - done, capacity_ - at);
    std::memcpy(&samples_[at * kChannels], stereo_frames + done * kChannels, chunk * kChannels * sizeof(int16_t));
    done += chunk;
  }
  write_pos_.store(write + n, std::memory_order_release);
}

void AudioRing::Read(int16_t* out, size_t frames) {
  uint64_t read = read_pos_.load(std::memory_order_relaxed);
  const uint64_t write = write_pos_.load(std::memory_order_acquire);
  size_t queued = static_cast<size_t>(write - read);

  if (queued > max_queued_) {
    // Keep the newest frames: the oldest are the latency we want rid of.
    const size_t skip = queued - max_queued_;
    read += skip;
    queued -= skip;
    trimmed_.fetch_add(skip, std::memory_order_relaxed);
  }
  bool playing = playing_.load(std::memory_order_relaxed);
  if (!playing && queued >= prefill_) playing = true;

  size_t n = 0;
  if (playing) {
    n = std::min(frames, queued);
    for (size_t done = 0; done < n;) {
      const size_t at = static_cast<size_t>((read + done) & mask_);
      const size_t chunk = std::min(n - done, capacity_ - at);
      std::memcpy(out + done * kChannels, &samples_[at * kChannels], chunk * kChannels * sizeof(int16_t));
      done += chunk;
    }
    read += n;
    const bool audible = std::any_of(out, out + n * kChannels, [](int16_t v) { return v != 0; });
    if (n < frames) {
      underruns_.fetch_add(1, std::memory_order_relaxed);
      if (audible || last_audible_) audible_underruns_.fetch_add(1, std::memory_order_relaxed);
      playing = false;  // refill to the prefill mark before playing on
    }
    last_audible_ = audible;
  } else {
    last_audible_ = false;
  }
  std::memset(out + n * kChannels, 0, (frames - n) * kChannels * sizeof(int16_t));
  read_pos_.store(read, std::memory_order_release);
  playing_.store(playing, std::memory_order_relaxed);
}

}  // namespace vpc
