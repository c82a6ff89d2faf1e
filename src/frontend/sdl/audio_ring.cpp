/*
 * Carries stereo frames from one writing thread to one reading thread and absorbs the drift
 * between their clocks. Write copies what fits and publishes it by advancing write_pos_. Read
 * decides whether it stands in a pause or in a sound, corrects the level accordingly, has
 * SteerRate set the step, then fills the whole output. It also records where its frames came from,
 * so OutputIndexOf answers for the latest Read only.
 */
#include "frontend/sdl/audio_ring.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vpc {
namespace {

// Rate steering: the level error is smoothed over about this many reads, a steady error is
// worked off over about kCorrectionReads reads, and what remains (a constant clock difference)
// is learnt by the integral over about kIntegralReads.
constexpr double kErrorSmoothingReads = 2;
constexpr double kCorrectionReads = 8;
constexpr double kIntegralReads = 64;
constexpr size_t kSilentTailCap = size_t{1} << 30;

bool SilentFrame(const int16_t* frame) { return frame[0] == 0 && frame[1] == 0; }

}  // namespace

AudioRing::AudioRing(size_t capacity_frames, size_t target_frames, size_t max_queued_frames,
                     double max_rate_deviation) {
  capacity_ = 1;
  while (capacity_ < capacity_frames) capacity_ <<= 1;
  mask_ = capacity_ - 1;
  target_ = std::min(target_frames, capacity_);
  // Keeps target_ <= max_queued_ <= capacity_, which the trim in Read relies on when it subtracts
  // target_ from the level.
  max_queued_ = std::clamp(max_queued_frames, target_, capacity_);
  max_deviation_ = std::max(0.0, max_rate_deviation);
  samples_ = std::make_unique<int16_t[]>(capacity_ * kChannels);
}

size_t AudioRing::queued_frames() const {
  return static_cast<size_t>(write_pos_.load(std::memory_order_acquire) - read_pos_.load(std::memory_order_acquire));
}

void AudioRing::Write(const int16_t* stereo_frames, size_t frames) {
  const uint64_t write = write_pos_.load(std::memory_order_relaxed);
  // Acquire pairs with the release store in Read, so slots counted as free are ones the reader has
  // finished with.
  const uint64_t read = read_pos_.load(std::memory_order_acquire);
  const size_t free_frames = capacity_ - static_cast<size_t>(write - read);
  const size_t n = std::min(frames, free_frames);
  if (n < frames) dropped_.fetch_add(frames - n, std::memory_order_relaxed);
  // Takes at most two copies: with 8192 slots, 500 frames starting at slot 8000 go as 192 up to
  // the end and 308 from slot 0.
  for (size_t done = 0; done < n;) {
    const size_t at = static_cast<size_t>((write + done) & mask_);
    const size_t chunk = std::min(n - done, capacity_ - at);
    std::memcpy(&samples_[at * kChannels], stereo_frames + done * kChannels, chunk * kChannels * sizeof(int16_t));
    done += chunk;
  }
  write_pos_.store(write + n, std::memory_order_release);
}

size_t AudioRing::LeadingSilentFrames(uint64_t read, size_t queued) const {
  size_t n = 0;
  while (n < queued && SilentFrame(FrameAt(read + n))) ++n;
  return n;
}

void AudioRing::SteerRate(double level_error, size_t frames) {
  if (max_deviation_ == 0 || frames == 0) return;
  // A positive error means too much is queued, so the step rises above 1 and drains it. With 1024
  // frames a read, a first error of 32 gives an average of 16 and a deviation of 16 / 8192, about
  // 0.002.
  error_average_ += (level_error - error_average_) / kErrorSmoothingReads;
  const double per_frame = 1.0 / (static_cast<double>(frames) * kCorrectionReads);
  double deviation = (error_average_ + error_integral_ / kIntegralReads) * per_frame;
  if (std::abs(deviation) < max_deviation_) {
    error_integral_ += error_average_;  // not while saturated, so it cannot wind up
  }
  deviation = std::clamp(deviation, -max_deviation_, max_deviation_);
  step_ = 1.0 + deviation;
  rate_deviation_.store(deviation, std::memory_order_relaxed);
  if (std::abs(deviation) > max_deviation_used_.load(std::memory_order_relaxed)) {
    max_deviation_used_.store(std::abs(deviation), std::memory_order_relaxed);
  }
}

void AudioRing::Read(int16_t* out, size_t frames) {
  uint64_t read = read_pos_.load(std::memory_order_relaxed);
  const uint64_t write = write_pos_.load(std::memory_order_acquire);
  size_t queued = static_cast<size_t>(write - read);

  // Source frames that `frames` output frames need from the current position.
  const double last_position = fraction_ + static_cast<double>(frames > 0 ? frames - 1 : 0) * step_;
  // Interpolation also needs the frame after the position. At step 1, 1024 output frames from
  // fraction 0 end exactly on 1023 and need 1024 source frames; from fraction 0.5 they end on
  // 1023.5 and need 1025.
  const size_t needed = static_cast<size_t>(last_position) + (last_position == std::floor(last_position) ? 1 : 2);

  size_t lead = 0;
  bool counted_underrun = false;
  size_t silent_head = LeadingSilentFrames(read, queued);
  // The silence may straddle two reads: 200 zero frames already played plus 56 at the head of the
  // queue make a pause.
  const bool pause = silent_tail_ + silent_head >= kSilentStretchFrames;
  if (pause) {
    // A pause: set the level to the target with silence, unheard.
    if (queued > target_) {
      // Limited to the zero frames at the head, so no audible frame is skipped here.
      const size_t skip = std::min(queued - target_, silent_head);
      read += skip;
      queued -= skip;
      silent_head -= skip;
      skipped_silence_.fetch_add(skip, std::memory_order_relaxed);
    } else if (queued < target_) {
      lead = std::min(target_ - queued, frames);
      inserted_silence_.fetch_add(lead, std::memory_order_relaxed);
    }
    fraction_ = 0;
  } else {
    if (queued < lowest_sound_level_.load(std::memory_order_relaxed)) {
      lowest_sound_level_.store(queued, std::memory_order_relaxed);
    }
    if (queued < needed) {
      // The producer fell behind inside a sound: one gap, now, that brings back the target level.
      lead = std::min(frames, target_ > queued ? target_ - queued : size_t{0});
      underruns_.fetch_add(1, std::memory_order_relaxed);
      counted_underrun = true;
      fraction_ = 0;
    }
  }
  if (queued > max_queued_) {
    // The device stalled for long: keep the newest frames, the oldest are only latency.
    const size_t skip = queued - target_;
    read += skip;
    queued -= skip;
    trimmed_.fetch_add(skip, std::memory_order_relaxed);
    fraction_ = 0;
  }
  // Inserted silence leaves its share of frames in the queue, so it counts towards the level;
  // otherwise a gap just filled would also slow the rate.
  SteerRate(static_cast<double>(queued + lead) - static_cast<double>(target_), frames);

  if (pause && silent_head >= frames - lead) {
    // The pause lasts through this read (the usual case while the program is silent): silence
    // out, the queue's silent frames taken one for one.
    std::memset(out, 0, frames * kChannels * sizeof(int16_t));
    last_first_ = read;
    last_first_fraction_ = 0;
    last_lead_ = lead;
    last_step_ = 1;
    read += frames - lead;
    last_end_ = read;
    silent_tail_ = std::min(silent_tail_ + frames, kSilentTailCap);
    read_pos_.store(read, std::memory_order_release);
    return;
  }

  std::memset(out, 0, lead * kChannels * sizeof(int16_t));
  last_first_ = read;
  last_first_fraction_ = fraction_;
  last_lead_ = lead;
  last_step_ = step_;
  size_t k = lead;
  for (; k < frames; ++k) {
    const uint64_t available = write - read;
    if (available == 0) break;
    const int16_t* a = FrameAt(read);
    int16_t* o = out + k * kChannels;
    // On a whole position one frame suffices, so the last queued frame can still be played;
    // between two frames the next must be queued too.
    if (fraction_ == 0) {
      o[0] = a[0];
      o[1] = a[1];
    } else {
      if (available < 2) break;
      const int16_t* b = FrameAt(read + 1);
      for (int c = 0; c < kChannels; ++c) {
        o[c] = static_cast<int16_t>(std::lround(a[c] + (b[c] - a[c]) * fraction_));
      }
    }
    // The whole part moves into read and fraction_ stays in [0, 1): 0.998 plus a step of 1.004
    // gives 2.002, so two frames are passed and 0.002 remains.
    fraction_ += step_;
    const double whole = std::floor(fraction_);
    read += static_cast<uint64_t>(whole);
    fraction_ -= whole;
  }
  if (k < frames) {
    std::memset(out + k * kChannels, 0, (frames - k) * kChannels * sizeof(int16_t));
    // Running dry counts as a gap only if the last frame played was audible and this read has not
    // been counted already.
    if (!counted_underrun && k > lead && !SilentFrame(out + (k - 1) * kChannels)) {
      underruns_.fetch_add(1, std::memory_order_relaxed);
    }
  }
  last_end_ = read;

  size_t trailing = 0;
  while (trailing < frames && SilentFrame(out + (frames - 1 - trailing) * kChannels)) ++trailing;
  silent_tail_ = trailing == frames ? std::min(silent_tail_ + frames, kSilentTailCap) : trailing;
  read_pos_.store(read, std::memory_order_release);
}

bool AudioRing::OutputIndexOf(uint64_t position, size_t* index) const {
  if (position < last_first_ || position >= last_end_) return false;
  const double offset = static_cast<double>(position - last_first_) - last_first_fraction_;
  // Picks the first output frame at or after the position: with first 1000, fraction 0.5 and step
  // 1, position 1003 gives 2.5, hence 3. The tiny subtraction keeps a rounding error just above a
  // whole number from adding a frame.
  const double k = std::max(0.0, std::ceil(offset / last_step_ - 1e-9));
  *index = last_lead_ + static_cast<size_t>(k);
  return true;
}

}  // namespace vpc
