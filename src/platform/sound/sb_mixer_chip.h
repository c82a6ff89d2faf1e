#pragma once
// The mixer chip of a Sound Blaster Pro (CT1345) or Sound Blaster 16 (CT1745), reached through
// an index port (base+04h) and a data port (base+05h). The SB16 mixer also answers the Pro's
// volume registers, mapped onto its own 5-bit ones, and reports the card's interrupt and DMA
// settings and its interrupt status.

#include <array>
#include <cstdint>

namespace vpc {

class SbMixer {
 public:
  enum class Chip { kPro, kSb16 };

  // Pro registers.
  static constexpr uint8_t kReset = 0x00;
  static constexpr uint8_t kVoicePro = 0x04;
  static constexpr uint8_t kMicPro = 0x0A;
  static constexpr uint8_t kInputPro = 0x0C;
  static constexpr uint8_t kOutputPro = 0x0E;
  static constexpr uint8_t kMasterPro = 0x22;
  static constexpr uint8_t kFmPro = 0x26;
  static constexpr uint8_t kCdPro = 0x28;
  static constexpr uint8_t kLinePro = 0x2E;
  static constexpr uint8_t kOutputStereo = 0x02;     // register 0Eh
  static constexpr uint8_t kOutputFilterOff = 0x20;  // register 0Eh
  // SB16 registers.
  static constexpr uint8_t kMasterLeft = 0x30;
  static constexpr uint8_t kMasterRight = 0x31;
  static constexpr uint8_t kVoiceLeft = 0x32;
  static constexpr uint8_t kVoiceRight = 0x33;
  static constexpr uint8_t kFmLeft = 0x34;
  static constexpr uint8_t kCdLeft = 0x36;
  static constexpr uint8_t kLineLeft = 0x38;
  static constexpr uint8_t kMic = 0x3A;
  static constexpr uint8_t kTrebleLeft = 0x44;
  static constexpr uint8_t kTrebleRight = 0x45;
  static constexpr uint8_t kBassLeft = 0x46;
  static constexpr uint8_t kBassRight = 0x47;
  static constexpr uint8_t kIrqSelect = 0x80;
  static constexpr uint8_t kDmaSelect = 0x81;
  static constexpr uint8_t kIrqStatus = 0x82;
  static constexpr uint8_t kIrqStatus8 = 0x01;
  static constexpr uint8_t kIrqStatus16 = 0x02;

  // `irq`, `dma8` and `dma16` fill the SB16's read-only configuration registers 80h and 81h.
  SbMixer(Chip chip, int irq, int dma8, int dma16);

  void Reset();
  uint8_t index() const { return index_; }
  void SetIndex(uint8_t index) { index_ = index; }
  uint8_t Read(uint8_t irq_status) const;
  void Write(uint8_t value);
  uint8_t Register(uint8_t reg) const { return regs_[reg]; }

  bool stereo() const;           // Pro: register 0Eh bit 1
  double LeftGain() const;       // master times voice, 0..1
  double RightGain() const;

 private:
  Chip chip_;
  uint8_t irq_select_;
  uint8_t dma_select_;
  uint8_t index_ = 0;
  std::array<uint8_t, 256> regs_{};
};

}  // namespace vpc
