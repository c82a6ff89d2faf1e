#pragma once
// Capture of the machine's audio mix to a RIFF WAVE file: PCM, 44.1 kHz, stereo, 16-bit. The
// header's sizes are written as zero at the start and filled in by Finish, or after a crash by
// the host's fatal report (so a capture always ends with a valid header).

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/machine/audio_mix.h"

namespace vpc {

class WavWriter final : public AudioSink {
 public:
  static constexpr uint32_t kRateHz = AudioMix::kRateHz;
  static constexpr uint16_t kChannels = AudioMix::kChannels;
  static constexpr uint16_t kBitsPerSample = 16;
  static constexpr uint32_t kHeaderBytes = 44;

  WavWriter() = default;
  ~WavWriter() override;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or truncates) the file and writes the header. False when it cannot be written.
  bool Open(const std::string& path);
  void Write(const int16_t* stereo_frames, size_t frames) override;
  // Fills in the sizes and closes the file; false when any write failed.
  bool Finish();

  bool is_open() const { return file_ != nullptr; }
  uint64_t frames_written() const { return frames_; }

 private:
  bool WriteHeader(uint32_t data_bytes);
  static void FinishAfterCrash(void* context);

  std::FILE* file_ = nullptr;
  uint64_t frames_ = 0;
  bool failed_ = false;
  std::atomic<int> crash_fd_{-1};  // read by the crash path
};

}  // namespace vpc
