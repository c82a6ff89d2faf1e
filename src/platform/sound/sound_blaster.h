#pragma once
// A Sound Blaster card at its configured base port, interrupt line and DMA channels: the DSP
// (reset, version, the 8-bit single-cycle, auto-initialise and high-speed transfers, ADPCM,
// silence, halt and continue, speaker, the SB16's rate and transfer commands with their mode
// bytes), the mixer of the Pro and the 16, and the interrupt acknowledge ports. Transfers move
// samples through the DMA controllers at the rate the commands set and raise the interrupt at
// the end of each block; what is played goes into the machine's audio mix.
//
// The card answers only on its own resources, as jumpers fix them on real hardware: a program
// that waits on another interrupt line or programs another DMA channel sees no interrupt and no
// transfer, which is how a wrong configuration shows up.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/machine/audio_mix.h"
#include "platform/machine/machine.h"
#include "platform/sound/dac_resampler.h"
#include "platform/sound/dma_controllers.h"
#include "platform/sound/sb_adpcm.h"
#include "platform/sound/sb_mixer_chip.h"

namespace vpc {

enum class SoundBlasterKind {
  kNone,   // no card
  kSb1,    // Sound Blaster 1.x, DSP 1.05
  kSb2,    // Sound Blaster 2.0, DSP 2.01
  kSbPro,  // Sound Blaster Pro, DSP 3.02, Pro mixer
  kSb16,   // Sound Blaster 16, DSP 4.05, SB16 mixer
};

struct SoundBlasterConfig {
  SoundBlasterKind kind = SoundBlasterKind::kSb16;
  uint16_t base = 0x220;
  int irq = 5;    // 2 is the bus line IRQ 2, which an AT routes to IRQ 9
  int dma8 = 1;   // 0..3
  int dma16 = 5;  // 5..7; any other value carries 16-bit data on the 8-bit channel
};

class SoundBlaster final : public Device, public PortDevice, public AudioSource, public DmaClient {
 public:
  // Ports relative to the base.
  static constexpr uint16_t kMixerIndex = 0x04;
  static constexpr uint16_t kMixerData = 0x05;
  static constexpr uint16_t kReset = 0x06;
  static constexpr uint16_t kReadData = 0x0A;
  static constexpr uint16_t kWrite = 0x0C;        // write: command/data; read: write status
  static constexpr uint16_t kReadStatus = 0x0E;   // read: data available; acknowledges 8-bit IRQ
  static constexpr uint16_t kAck16 = 0x0F;        // SB16: acknowledges the 16-bit IRQ
  static constexpr uint8_t kStatusBit = 0x80;
  static constexpr uint8_t kResetAnswer = 0xAA;
  // The reset line must stay high this long, and the answer comes this long after it falls.
  static constexpr uint64_t kResetHoldUs = 3;
  static constexpr uint64_t kResetReadyUs = 8;

  SoundBlaster(Machine& machine, const SoundBlasterConfig& config, DmaControllers& dma, AudioMix& mix);
  ~SoundBlaster() override;

  uint8_t PortRead(uint16_t port) override;
  void PortWrite(uint16_t port, uint8_t value) override;
  void Render(int32_t* mix, size_t frames, uint64_t first_frame) override;
  void DmaCatchUp() override;
  void DmaChanged() override;

  const SoundBlasterConfig& config() const { return config_; }
  uint16_t dsp_version() const { return dsp_version_; }
  // The interrupt line the card drives (IRQ 2 jumpered appears as IRQ 9).
  int irq_line() const;

  // State for tests and the host side.
  struct Status {
    bool transfer_active = false;
    bool paused = false;
    bool stalled = false;     // waiting for its DMA channel
    bool high_speed = false;
    bool auto_init = false;
    bool stereo = false;
    bool sixteen_bit = false;
    bool speaker_on = false;
    double samples_per_second = 0;  // channel samples (a stereo frame is two)
    uint32_t block_samples = 0;
  };
  Status status() const;
  uint8_t mixer_register(uint8_t reg) const { return mixer_ ? mixer_->Register(reg) : 0; }
  // Every unit taken from DMA for output is appended here as the bytes DMA delivered.
  void SetOutputTap(std::vector<uint8_t>* tap) { tap_ = tap; }

 private:
  enum class StreamKind { kNone, kSilence, kOutput, kInput, kAdpcm };
  struct Stream {
    StreamKind kind = StreamKind::kNone;
    bool auto_init = false;
    bool high_speed = false;
    bool sixteen_bit = false;
    bool stereo = false;
    bool is_signed = false;
    bool sb16_command = false;
    bool exit_after_block = false;
    bool paused = false;
    bool stalled = false;
    int channel = -1;
    int bytes_per_sample = 1;
    uint32_t block_samples = 0;
    uint32_t done_in_block = 0;
    // Time base: sample number `since_base` was due at base_us + since_base periods.
    uint64_t base_us = 0;
    uint64_t since_base = 0;
    uint64_t rate_num = 0;  // samples per second = rate_num / rate_den
    uint64_t rate_den = 1;
  };

  bool has_mixer() const { return mixer_ != nullptr; }
  void MapPorts(bool map);
  void WriteReset(uint8_t value);
  void ResetDsp();
  void WriteDsp(uint8_t value);
  void Execute();
  int ArgumentCount(uint8_t command) const;
  void Answer(uint8_t value) { answers_.push_back(value); }

  void StartLegacy(StreamKind kind, uint32_t length, bool auto_init, bool high_speed);
  void StartAdpcm(int bits, bool reference, uint32_t length, bool auto_init);
  void StartSb16(uint8_t command, uint8_t mode, uint32_t count);
  void ApplyStreamRate();
  void BeginStream();
  void StopStream();
  void Rebase(uint64_t at_us);
  uint64_t DueTimeUs(uint64_t since_base) const;
  uint64_t DueTimeNs(uint64_t since_base) const;
  // Moves the card forward to machine time `t_us`: samples taken, blocks ended.
  void Advance(uint64_t t_us);
  bool ProcessSample();
  bool PullOutputSample();
  bool PullAdpcmSample();
  bool PushInputSample();
  void EndBlock();
  void Reschedule();
  void RaiseIrq(uint8_t status_bit);
  void UpdateIrqLine();
  void Emit(uint64_t t_ns);

  Machine& machine_;
  SoundBlasterConfig config_;
  DmaControllers& dma_;
  AudioMix& mix_;
  uint16_t dsp_version_;
  std::unique_ptr<SbMixer> mixer_;

  // DSP command interface.
  bool reset_high_ = false;
  uint64_t reset_raised_us_ = 0;
  bool resetting_ = false;  // between the reset and its answer
  Scheduler::EventId reset_event_ = 0;
  std::deque<uint8_t> answers_;
  uint8_t last_answer_ = 0xFF;
  uint8_t command_ = 0;
  std::vector<uint8_t> arguments_;
  int arguments_needed_ = -1;  // -1: waiting for a command byte
  uint8_t test_register_ = 0;

  // Playback state.
  bool speaker_on_ = false;
  bool high_speed_mode_ = false;  // DSP below 4.00: deaf to commands until reset
  uint8_t time_constant_ = 0;
  uint64_t rate_num_ = 1'000'000;  // the rate register, samples per second = num / den
  uint64_t rate_den_ = 256;
  bool rate_from_sb16_ = false;    // set by 41h/42h (frames per second) instead of 40h
  uint32_t block_size_ = 0x800;    // 48h, in bytes
  Stream stream_;
  uint8_t irq_status_ = 0;
  bool irq_line_high_ = false;
  Scheduler::EventId wake_event_ = 0;
  uint64_t wake_at_us_ = 0;
  bool advancing_ = false;

  // Sample assembly and the DAC.
  uint8_t partial_[2] = {0, 0};
  int partial_bytes_ = 0;
  bool pro_right_next_ = true;  // the Pro's stereo channel toggle
  int sb16_channel_ = 0;
  int16_t dac_left_ = 0;
  int16_t dac_right_ = 0;
  SbAdpcm adpcm_;
  bool adpcm_reference_pending_ = false;
  uint8_t adpcm_samples_[4] = {0, 0, 0, 0};
  int adpcm_have_ = 0;
  int adpcm_next_ = 0;
  DacResampler dac_;
  std::vector<uint8_t>* tap_ = nullptr;
};

}  // namespace vpc
