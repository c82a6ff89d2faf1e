#pragma once
// A single-producer, single-consumer ring of stereo 16-bit frames between the machine's audio
// mix (main thread, producer) and the audio device's callback (audio thread, consumer). The
// callback only reads; neither side ever blocks or allocates.
//
// The consumer keeps the queue near a target level at each read: enough for one device buffer
// and the main thread's render cadence, no more, so latency stays low and constant.
//  - In a stretch of silence (before a sound starts, between sounds) it drops surplus silent
//    frames or inserts silent ones, which nobody hears; a sound therefore always starts at the
//    target level, however the silence before it was rendered.
//  - Inside a sound it never cuts: the difference between the host's clock (which paces the
//    producer) and the device's clock is taken up by reading a little faster or slower (at most
//    0.5 %, linear interpolation), steered by how far the level is from the target.
//  - When the producer falls behind inside a sound the read is an underrun: the gap is made
//    once, at its start, and long enough to bring the level back to the target.
// A queue beyond `max_queued` frames in a sound (a consumer that was stalled) is trimmed back to
// the target.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vpc {

class AudioRing {
 public:
  static constexpr int kChannels = 2;
  // Silence this long (about 5.8 ms) is a pause between sounds, where frames may be dropped or
  // inserted; a shorter run of zero frames may be a quiet moment inside a sound.
  static constexpr size_t kSilentStretchFrames = 256;
  // The largest change of the reading rate (0.5 %, under a tenth of a semitone).
  static constexpr double kMaxRateDeviation = 0.005;

  // `capacity_frames` is rounded up to a power of two. `max_rate_deviation` 0 reads at exactly
  // the producer's rate.
  AudioRing(size_t capacity_frames, size_t target_frames, size_t max_queued_frames,
            double max_rate_deviation = kMaxRateDeviation);

  // Producer: appends frames; what does not fit is dropped (and counted).
  void Write(const int16_t* stereo_frames, size_t frames);
  // Producer: the position the next frame written will have.
  uint64_t write_position() const { return write_pos_.load(std::memory_order_relaxed); }
  // Consumer: the position of the next frame to be read.
  uint64_t read_position() const { return read_pos_.load(std::memory_order_relaxed); }

  // Consumer: fills `frames` frames of `out`.
  void Read(int16_t* out, size_t frames);
  // Consumer: the output index at which the frame at ring position `position` sounded in the
  // last Read; false when that frame was not part of it.
  bool OutputIndexOf(uint64_t position, size_t* index) const;

  size_t queued_frames() const;
  size_t target_frames() const { return target_; }
  // Statistics, readable from either side.
  // Reads that could not be filled from the queue inside a sound: the gaps a listener hears.
  uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
  uint64_t dropped_frames() const { return dropped_.load(std::memory_order_relaxed); }
  uint64_t trimmed_frames() const { return trimmed_.load(std::memory_order_relaxed); }
  // Silent frames dropped and inserted to hold the target level.
  uint64_t skipped_silence_frames() const { return skipped_silence_.load(std::memory_order_relaxed); }
  uint64_t inserted_silence_frames() const { return inserted_silence_.load(std::memory_order_relaxed); }
  // The current and the largest reading-rate deviation so far (0.001 = 0.1 % faster).
  double rate_deviation() const { return rate_deviation_.load(std::memory_order_relaxed); }
  double max_rate_deviation_used() const { return max_deviation_used_.load(std::memory_order_relaxed); }
  // The lowest level a read inside a sound found (how close the producer came to a gap).
  size_t lowest_sound_level() const { return lowest_sound_level_.load(std::memory_order_relaxed); }

 private:
  const int16_t* FrameAt(uint64_t position) const { return &samples_[(position & mask_) * kChannels]; }
  size_t LeadingSilentFrames(uint64_t read, size_t queued) const;
  void SteerRate(double level_error, size_t frames);

  size_t capacity_;  // a power of two
  size_t mask_;
  size_t target_;
  size_t max_queued_;
  double max_deviation_;
  std::unique_ptr<int16_t[]> samples_;
  // Frame counters; their difference is what is queued. Written by one side each.
  std::atomic<uint64_t> write_pos_{0};
  std::atomic<uint64_t> read_pos_{0};
  std::atomic<uint64_t> underruns_{0};
  std::atomic<uint64_t> dropped_{0};
  std::atomic<uint64_t> trimmed_{0};
  std::atomic<uint64_t> skipped_silence_{0};
  std::atomic<uint64_t> inserted_silence_{0};
  std::atomic<double> rate_deviation_{0};
  std::atomic<double> max_deviation_used_{0};
  std::atomic<size_t> lowest_sound_level_{SIZE_MAX};

  // Consumer only.
  size_t silent_tail_ = kSilentStretchFrames;  // zero frames at the end of what was played
  double fraction_ = 0;                        // position between the frame at read_pos_ and the next
  double step_ = 1;                            // source frames per output frame
  double error_average_ = 0;                   // smoothed level error, frames
  double error_integral_ = 0;
  // Where the last Read took its frames: output [0, lead) was inserted silence; output
  // lead + k played source position first + first_fraction + k * step, up to `end`.
  uint64_t last_first_ = 0;
  uint64_t last_end_ = 0;
  size_t last_lead_ = 0;
  double last_first_fraction_ = 0;
  double last_step_ = 1;
};

}  // namespace vpc
