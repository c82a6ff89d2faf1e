#include "platform/sound/sb_mixer_chip.h"

#include <cmath>

namespace vpc {
namespace {

// The Pro's volume registers keep the level in bits 7-5 (left) and 3-1 (right); the unused
// bits 4 and 0 read as ones.
constexpr uint8_t kProUnusedBits = 0x11;
// Reset levels: the Pro's master at 4 of 7, the SB16's at 24 of 31, voice fully open (the
// state the card's set-up utility leaves at boot).
constexpr uint8_t kProMasterDefault = 0x99;
constexpr uint8_t kProVoiceDefault = 0xFF;
constexpr uint8_t kSb16MasterDefault = 0xC0;
constexpr uint8_t kSb16VoiceDefault = 0xF8;
constexpr uint8_t kSb16ToneDefault = 0x80;
// Attenuation per step: about 4 dB for the Pro's 3-bit levels, 2 dB for the SB16's 5-bit ones.
constexpr double kProStepDb = 4.0;
constexpr double kSb16StepDb = 2.0;

double Gain(int level, int max_level, double step_db) {
  if (level <= 0) return 0.0;
  return std::pow(10.0, -(max_level - level) * step_db / 20.0);
}

// The SB16 answers the Pro's stereo registers: 4 bits per side onto its 5-bit registers.
struct Sb16Alias {
  uint8_t pro;
  uint8_t left;
};
constexpr Sb16Alias kSb16Aliases[] = {
    {SbMixer::kVoicePro, SbMixer::kVoiceLeft}, {SbMixer::kMasterPro, SbMixer::kMasterLeft},
    {SbMixer::kFmPro, SbMixer::kFmLeft},       {SbMixer::kCdPro, SbMixer::kCdLeft},
    {SbMixer::kLinePro, SbMixer::kLineLeft},
};

uint8_t IrqSelectBits(int irq) {
  switch (irq) {
    case 2:
    case 9:
      return 0x01;
    case 5:
      return 0x02;
    case 7:
      return 0x04;
    case 10:
      return 0x08;
    default:
      return 0x00;
  }
}

uint8_t DmaSelectBits(int dma8, int dma16) {
  uint8_t bits = 0;
  if (dma8 >= 0 && dma8 <= 3 && dma8 != 2) bits |= static_cast<uint8_t>(1u << dma8);
  if (dma16 >= 5 && dma16 <= 7) bits |= static_cast<uint8_t>(1u << dma16);
  return bits;
}

}  // namespace

SbMixer::SbMixer(Chip chip, int irq, int dma8, int dma16)
    : chip_(chip), irq_select_(IrqSelectBits(irq)), dma_select_(DmaSelectBits(dma8, dma16)) {
  Reset();
}

void SbMixer::Reset() {
  regs_.fill(0);
  if (chip_ == Chip::kPro) {
    for (uint8_t reg : {kVoicePro, kMasterPro, kFmPro, kCdPro, kLinePro}) regs_[reg] = kProUnusedBits;
    regs_[kMasterPro] = kProMasterDefault;
    regs_[kVoicePro] = kProVoiceDefault;
    regs_[kFmPro] = kProMasterDefault;
    return;
  }
  regs_[kMasterLeft] = regs_[kMasterRight] = kSb16MasterDefault;
  regs_[kVoiceLeft] = regs_[kVoiceRight] = kSb16VoiceDefault;
  regs_[kFmLeft] = regs_[kFmLeft + 1] = kSb16MasterDefault;
  regs_[kTrebleLeft] = regs_[kTrebleRight] = kSb16ToneDefault;
  regs_[kBassLeft] = regs_[kBassRight] = kSb16ToneDefault;
}

uint8_t SbMixer::Read(uint8_t irq_status) const {
  if (chip_ == Chip::kSb16) {
    switch (index_) {
      case kIrqSelect:
        return irq_select_;
      case kDmaSelect:
        return dma_select_;
      case kIrqStatus:
        return irq_status;
      default:
        break;
    }
    for (const Sb16Alias& alias : kSb16Aliases) {
      if (alias.pro == index_) {
        return static_cast<uint8_t>((regs_[alias.left] & 0xF0) | (regs_[alias.left + 1] >> 4));
      }
    }
  }
  return regs_[index_];
}

void SbMixer::Write(uint8_t value) {
  if (index_ == kReset) {
    Reset();
    return;
  }
  if (chip_ == Chip::kPro) {
    bool volume = false;
    for (uint8_t reg : {kVoicePro, kMasterPro, kFmPro, kCdPro, kLinePro}) volume |= reg == index_;
    regs_[index_] = volume ? static_cast<uint8_t>(value | kProUnusedBits) : value;
    return;
  }
  switch (index_) {
    case kIrqSelect:
    case kDmaSelect:
    case kIrqStatus:
      return;  // the resources are the card's settings; the status is the card's
    default:
      break;
  }
  for (const Sb16Alias& alias : kSb16Aliases) {
    if (alias.pro == index_) {
      regs_[alias.left] = static_cast<uint8_t>((value & 0xF0) | 0x08);
      regs_[alias.left + 1] = static_cast<uint8_t>(((value & 0x0F) << 4) | 0x08);
      return;
    }
  }
  regs_[index_] = value;
}

bool SbMixer::stereo() const { return chip_ == Chip::kPro && (regs_[kOutputPro] & kOutputStereo); }

double SbMixer::LeftGain() const {
  if (chip_ == Chip::kPro) {
    return Gain(regs_[kMasterPro] >> 5, 7, kProStepDb) * Gain(regs_[kVoicePro] >> 5, 7, kProStepDb);
  }
  return Gain(regs_[kMasterLeft] >> 3, 31, kSb16StepDb) * Gain(regs_[kVoiceLeft] >> 3, 31, kSb16StepDb);
}

double SbMixer::RightGain() const {
  if (chip_ == Chip::kPro) {
    return Gain((regs_[kMasterPro] >> 1) & 7, 7, kProStepDb) *
           Gain((regs_[kVoicePro] >> 1) & 7, 7, kProStepDb);
  }
  return Gain(regs_[kMasterRight] >> 3, 31, kSb16StepDb) *
         Gain(regs_[kVoiceRight] >> 3, 31, kSb16StepDb);
}

}  // namespace vpc
