// The card configuration and the card kind.

#include "sound/sb_hardware.h"

void ForgetDmaBuffer();
void ForgetIrqEntry();

SbConfiguration SbConfig;

// An unknown index reads as 0, not as the -1 that stands for no 16-bit channel or no mixer;
// SetSbParam ignores such an index.
int16_t GetSbParam(int index) {
  switch (index) {
    case kSbParamBase:
      return SbConfig.base_port;
    case kSbParamIrq:
      return SbConfig.irq;
    case kSbParamDma8:
      return SbConfig.dma8;
    case kSbParamDma16:
      return SbConfig.dma16;
    case kSbParamMixer:
      return SbConfig.mixer_port;
    default:
      return 0;
  }
}

void SetSbParam(int index, int16_t value) {
  switch (index) {
    case kSbParamBase:
      SbConfig.base_port = value;
      break;
    case kSbParamIrq:
      SbConfig.irq = value;
      break;
    case kSbParamDma8:
      SbConfig.dma8 = value;
      break;
    case kSbParamDma16:
      SbConfig.dma16 = value;
      break;
    case kSbParamMixer:
      SbConfig.mixer_port = value;
      break;
    default:
      break;
  }
}

CardKind GetCardKind() { return SbConfig.card_kind; }

uint16_t NominalDspVersion(CardKind kind) {
  switch (kind) {
    case kCardSb1:
      return 0x0101;
    case kCardSb2:
      return 0x0201;
    case kCardSbPro:
      return 0x0301;
    case kCardSb16:
      return 0x0401;
    default:
      // Other kinds get the version already configured, so SetCardKind leaves it unchanged for
      // them.
      return SbConfig.dsp_version;
  }
}

void SetCardKind(CardKind kind) {
  SbConfig.card_kind = kind;
  SbConfig.dsp_version = NominalDspVersion(kind);
  // Copies the base port as it is now. A caller that changes both must set the port first, since a
  // later SetSbParam on the base does not move the mixer port.
  SbConfig.mixer_port = kind == kCardSbPro || kind == kCardSb16 ? SbConfig.base_port : int16_t{-1};
}

void SetDspVersion(uint16_t version) { SbConfig.dsp_version = version; }

CardKind KindFromVersion(uint16_t version) {
  // Version 2.00 still belongs to the first kind: 0x0200 gives kCardSb1, 0x0201 gives kCardSb2,
  // and 0x0400 upward gives kCardSb16.
  if (version <= 0x0200) return kCardSb1;
  if (version <= 0x02FF) return kCardSb2;
  if (version <= 0x03FF) return kCardSbPro;
  return kCardSb16;
}

CardKind DetectCardKind() {
  SbConfig.dsp_version = GetDspVersion();
  const CardKind kind = KindFromVersion(SbConfig.dsp_version);
  SbConfig.card_kind = kind;
  // These comparisons rely on the kinds rising in value. An SB16 keeps the dma16 it had, because
  // the version tells nothing about channels.
  if (kind < kCardSb16) SbConfig.dma16 = -1;
  if (kind > kCardSb2) SbConfig.mixer_port = SbConfig.base_port;
  return kind;
}

void ForgetSbHardwareState() {
  ForgetDmaBuffer();
  ForgetIrqEntry();
}
