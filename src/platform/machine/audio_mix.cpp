/*
 * Brings the output up to machine time in chunks: the sources add into a 32-bit buffer, which is
 * clipped to 16 bits and written to the sink.
 */
#include "platform/machine/audio_mix.h"

#include <algorithm>

namespace vpc {
namespace {
constexpr size_t kChunkFrames = 1024;
}

void AudioMix::AddSource(AudioSource* source) { sources_.push_back(source); }

void AudioMix::RemoveSource(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioMix::AdvanceTo(uint64_t now_us) {
  const uint64_t target = FrameAt(now_us);
  if (!sink_) {
    // Nobody listens (no audio device, no capture): the frames pass unrendered.
    rendered_frames_ = std::max(rendered_frames_, target);
    return;
  }
  while (rendered_frames_ < target) {
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(kChunkFrames, target - rendered_frames_));
    // Sources add to what is there, so each chunk must start from silence.
    accumulator_.assign(frames * kChannels, 0);
    for (AudioSource* source : sources_) source->Render(accumulator_.data(), frames, rendered_frames_);
    output_.resize(frames * kChannels);
    for (size_t i = 0; i < accumulator_.size(); ++i) {
      output_[i] = static_cast<int16_t>(std::clamp<int32_t>(accumulator_[i], INT16_MIN, INT16_MAX));
    }
    if (sink_) sink_->Write(output_.data(), frames);
    // Counted only after the chunk is written, because the sources take the old value as the
    // chunk's first frame number.
    rendered_frames_ += frames;
  }
}

}  // namespace vpc
