#pragma once
// The machine's audio output: every sound device (the PC speaker, the sound card) renders into
// one 44.1 kHz stereo mix in step with machine time, which the front end plays or captures.

#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"

namespace vpc {

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Adds this source's signal for output frames [first_frame, first_frame + frames) into
  // `mix` (interleaved left/right, 32-bit so sources can be summed before clipping).
  virtual void Render(int32_t* mix, size_t frames, uint64_t first_frame) = 0;
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void Write(const int16_t* stereo_frames, size_t frames) = 0;
};

class AudioMix final : public Device {
 public:
  static constexpr uint32_t kRateHz = 44100;
  static constexpr int kChannels = 2;

  static uint64_t FrameAt(uint64_t time_us) { return time_us * kRateHz / 1000000; }
  static uint64_t TimeOfFrameUs(uint64_t frame) { return frame * 1000000 / kRateHz; }

  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);
  void SetSink(AudioSink* sink) { sink_ = sink; }

  // Renders every frame up to machine time `now_us` into the sink (without one, the frames
  // pass unrendered). Devices call this before they change what they sound, so each change
  // lands on the right frame.
  void AdvanceTo(uint64_t now_us);
  uint64_t rendered_frames() const { return rendered_frames_; }

 private:
  std::vector<AudioSource*> sources_;
  AudioSink* sink_ = nullptr;
  uint64_t rendered_frames_ = 0;
  std::vector<int32_t> accumulator_;
  std::vector<int16_t> output_;
};

}  // namespace vpc
