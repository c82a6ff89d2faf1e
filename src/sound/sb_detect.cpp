/*
 * Finds or checks the Sound Blaster settings held in SbConfig, either by parsing the BLASTER
 * variable or by making the card act and watching for its interrupt. The hardware probes share one
 * signal: g_pending is set before a command goes out, and a temporary handler clears it when the
 * interrupt arrives. The searches build on one another, since the interrupt search needs a base
 * port that answers and the DMA searches need a working interrupt line, so AutoDetect runs them in
 * that order. TestCard applies the same signal to settings already chosen.
 */
#include "sound/sb_detect.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/dos/dos_environment.h"
#include "platform/dos/dos_memory.h"
#include "platform/machine/current.h"
#include "sound/sb_hardware.h"
#include "sound/sound_data_area.h"

namespace {

constexpr std::array<int16_t, 7> kBasePorts = {0x210, 0x220, 0x230, 0x240, 0x250, 0x260, 0x280};
// Lines left enabled (and given a counting handler) while the interrupt is searched for.
constexpr std::array<int, 9> kProbeIrqs = {2, 3, 4, 5, 6, 7, 9, 10, 11};
constexpr std::array<int, 3> kDma8Channels = {0, 1, 3};
constexpr std::array<int, 3> kDma16Channels = {5, 6, 7};

constexpr uint16_t kProbeRateHz = 10000;
constexpr uint32_t kProbeSilence = 10;  // one millisecond at 10 kHz
// Ten rounds of one millisecond fit well inside one timer tick of about 55 ms, which is the limit
// FindIrq sets itself.
constexpr int kProbeRounds = 10;
constexpr int kSb16Output16Mono = 6;
constexpr uint8_t kDmaSingleToCard = kDmaModeMemoryToCard;

constexpr uint32_t kPspEnvironmentWord = 0x2C;
// Stops the scan of an environment block that has no terminating empty entry.
constexpr size_t kMaxEnvironmentBytes = 32768;

// The first six fields of SbConfig as the program starts.
struct InitialFields {
  int16_t base_port = 0x220;
  int16_t irq = 7;
  int16_t dma8 = 1;
  int16_t dma16 = -1;
  int16_t mixer_port = -1;
  int16_t type = kBlasterTypeMissing;
};
constexpr InitialFields kInitial;

// Leaves out SbConfig.type, so a restore keeps whatever marker is there.
struct Snapshot {
  CardKind card_kind = 0;
  uint16_t dsp_version = 0;
  int16_t base_port = 0, irq = 0, dma8 = 0, dma16 = 0, mixer_port = 0;
};
Snapshot g_snapshot;

// Shared with the temporary handlers.
std::array<uint8_t, 16> g_irq_counts{};
// Volatile because the waiting code polls it while an interrupt handler changes it.
volatile uint8_t g_pending = 0;

void CopyInitial() {
  SbConfig.base_port = kInitial.base_port;
  SbConfig.irq = kInitial.irq;
  SbConfig.dma8 = kInitial.dma8;
  SbConfig.dma16 = kInitial.dma16;
  SbConfig.mixer_port = kInitial.mixer_port;
  SbConfig.type = kInitial.type;
}

// An interrupt routine takes no arguments, so the line number is built into each instance.
template <int kIrq>
void CountingHandler() {
  ++g_irq_counts[kIrq];
  g_pending = 0;
  // Without the acknowledgement the line would stay in service and the next round's interrupt
  // could not arrive.
  AckSbInterrupt(kIrq);
}

// Must cover each entry of kProbeIrqs; a line missing here would get a null vector while it is
// enabled.
IrqRoutine CountingHandlerFor(int irq) {
  switch (irq) {
    case 2: return &CountingHandler<2>;
    case 3: return &CountingHandler<3>;
    case 4: return &CountingHandler<4>;
    case 5: return &CountingHandler<5>;
    case 6: return &CountingHandler<6>;
    case 7: return &CountingHandler<7>;
    case 9: return &CountingHandler<9>;
    case 10: return &CountingHandler<10>;
    case 11: return &CountingHandler<11>;
    default: return nullptr;
  }
}

void TestHandler() {
  g_pending = 0;
  AckSbInterrupt(SbConfig.irq);
}

bool IsProbeIrq(int irq) {
  for (const int p : kProbeIrqs) {
    if (p == irq) return true;
  }
  return false;
}

// The BLASTER value from the program's environment block (PSP:2Ch), as the program finds it.
bool FindBlaster(std::string& value) {
  const uint16_t psp = vpc::DosGetPsp();
  const uint8_t* psp_bytes = vpc::DosSegmentPointer(psp, 0);
  const uint16_t environment =
      static_cast<uint16_t>(psp_bytes[kPspEnvironmentWord] | (psp_bytes[kPspEnvironmentWord + 1] << 8));
  const char* block = reinterpret_cast<const char*>(vpc::DosSegmentPointer(environment, 0));
  size_t at = 0;
  while (at < kMaxEnvironmentBytes && block[at] != '\0') {
    const size_t length = strnlen(block + at, kMaxEnvironmentBytes - at);
    // An entry matches on its first seven characters; the value starts after one more.
    if (length >= 7 && std::memcmp(block + at, "BLASTER", 7) == 0) {
      // For "BLASTER=A220" the length is 12 and the value is the last four characters. A bare
      // "BLASTER" has no character to skip, and starting at 8 would put the start beyond the end.
      value.assign(block + at + (length > 7 ? 8 : 7), block + at + length);
      return true;
    }
    at += length + 1;
  }
  return false;
}

bool IsBlank(char c) { return c == ' '; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int DecimalDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// Reads a number at `i`; stores it only when there was a digit and it ended on a blank or the
// end of the text. Returns the position after the stopping character.
size_t ReadNumber(const std::string& text, size_t i, bool hex, int16_t& field) {
  uint16_t value = 0;
  int digits = 0;
  while (i < text.size()) {
    const int d = hex ? HexDigit(text[i]) : DecimalDigit(text[i]);
    if (d < 0) break;
    // Arithmetic is modulo 65536, so hexadecimal FFFF is stored as -1 and reads as not given.
    value = static_cast<uint16_t>(value * (hex ? 16 : 10) + d);
    ++digits;
    ++i;
  }
  const bool ended_well = i >= text.size() || IsBlank(text[i]);
  if (digits > 0 && ended_well) field = static_cast<int16_t>(value);
  // In "A220 I7" the digits start at 1 and the blank is at 4, so scanning resumes at 5, on the
  // "I". At the end of the text the result is one past the size, which the callers' comparison
  // accepts.
  return i + 1;
}

void SetKindAndVersion(CardKind kind, uint16_t version) {
  SbConfig.card_kind = kind;
  SbConfig.dsp_version = version;
}

}  // namespace

// The mask keeps the index inside the 16 counters, so 18 reads counter 2.
uint8_t IrqDetectionCount(int irq) { return g_irq_counts[static_cast<size_t>(irq & 15)]; }

int ParseBlasterVariable() {
  std::string value;
  const bool found = FindBlaster(value);
  // -1 marks a field as not given, which the checks after parsing rely on.
  SbConfig.base_port = SbConfig.irq = SbConfig.dma8 = SbConfig.dma16 = SbConfig.mixer_port = -1;
  SbConfig.type = -1;
  int result = 0;
  if (!found) {
    CopyInitial();
    result = -6;
  } else {
    size_t i = 0;
    while (i < value.size()) {
      switch (value[i]) {
        case 'A':
          i = ReadNumber(value, i + 1, true, SbConfig.base_port);
          break;
        case 'D':
          i = ReadNumber(value, i + 1, true, SbConfig.dma8);
          break;
        case 'H':
          i = ReadNumber(value, i + 1, true, SbConfig.dma16);
          break;
        case 'M':
          i = ReadNumber(value, i + 1, true, SbConfig.mixer_port);
          break;
        case 'I':
          i = ReadNumber(value, i + 1, false, SbConfig.irq);
          break;
        case 'T':
          i = ReadNumber(value, i + 1, false, SbConfig.type);
          break;
        default:
          while (i < value.size() && !IsBlank(value[i])) ++i;
          while (i < value.size() && IsBlank(value[i])) ++i;
          break;
      }
    }
    // Channels the card cannot use count as not given: 2 is the diskette's, 4 the cascade.
    if (SbConfig.dma8 != 0 && SbConfig.dma8 != 1 && SbConfig.dma8 != 3) SbConfig.dma8 = -1;
    if (SbConfig.dma16 < 5 || SbConfig.dma16 > 7) SbConfig.dma16 = -1;
    // One missing essential discards the whole variable, including a valid "T": the type becomes
    // kBlasterTypeMissing and the switch below picks the matching kind.
    if (SbConfig.base_port < 0 || SbConfig.irq < 0 || SbConfig.dma8 < 0) {
      CopyInitial();
      result = -7;
    }
  }
  switch (SbConfig.type) {
    case 1:
      SetKindAndVersion(kCardSb1, 0x0101);
      break;
    case 2:
    case 4:
    case 5:
      SetKindAndVersion(kCardSbPro, 0x0301);
      break;
    case 3:
      SetKindAndVersion(kCardSb2, 0x0201);
      break;
    case 6:
      SetKindAndVersion(kCardSb16, 0x0401);
      // Equal channels make StartDma send 16-bit data over the 8-bit channel.
      if (SbConfig.dma16 < 0) SbConfig.dma16 = SbConfig.dma8;
      break;
    case kBlasterTypeMissing:
      SetKindAndVersion(kCardSb2, 0x0201);
      break;
    case -1:
      SbConfig.type = kBlasterTypeNoT;
      SetKindAndVersion(kCardSb2, 0x0201);
      break;
    default:
      SbConfig.type = kBlasterTypeInvalid;
      SetKindAndVersion(kCardSb2, 0x0201);
      break;
  }
  // Relies on the kinds that have a mixer being numbered above kCardSb2.
  if (SbConfig.card_kind > kCardSb2 && SbConfig.mixer_port < 0) SbConfig.mixer_port = SbConfig.base_port;
  return result;
}

// The first port that answers wins and stays in SbConfig; after a failure the last port tried,
// 0x280, is left there. The kind is read at once because AckSbInterrupt depends on it.
bool FindBasePort() {
  for (const int16_t port : kBasePorts) {
    SbConfig.base_port = port;
    if (DspReset() == 0) {
      DetectCardKind();
      return true;
    }
  }
  return false;
}

bool FindIrq() {
  std::array<IrqRoutine, 16> vectors{};
  std::array<bool, 16> enabled{};
  for (int irq = 1; irq <= 15; ++irq) {
    vectors[static_cast<size_t>(irq)] = GetIrqVector(irq);
    enabled[static_cast<size_t>(irq)] = IrqEnabled(irq);
    SetIrqEnabled(irq, IsProbeIrq(irq));
  }
  for (const int irq : kProbeIrqs) SetIrqVector(irq, CountingHandlerFor(irq));
  g_irq_counts.fill(0);
  SetRate(kProbeRateHz, false);
  // Starting on a fresh tick gives the rounds a full tick of time.
  WaitNextTick();
  const uint32_t ticks = ReadTicks();
  g_pending = 0;
  int count = 0;
  // Each round is one millisecond of silence that ends with the card's interrupt.
  while (ReadTicks() == ticks && count < kProbeRounds) {
    if (!g_pending) {
      // Set before the command, so that an interrupt that comes quickly is not overwritten.
      g_pending = 1;
      PlaySilence(kProbeSilence);
      // The loop ends once round ten has started, without waiting for it, so the right line may
      // show only nine counts.
      ++count;
    }
  }
  // Keeps interrupts away from half-restored masks and vectors. DspReset still ends, because its
  // loop count bounds it when the tick stands still.
  vpc::DisableInterrupts();
  DspReset();
  for (int irq = 1; irq <= 15; ++irq) {
    SetIrqEnabled(irq, enabled[static_cast<size_t>(irq)]);
    SetIrqVector(irq, vectors[static_cast<size_t>(irq)]);
  }
  vpc::EnableInterrupts();
  int best = -1;
  for (int irq = 0; irq < 16; ++irq) {
    const uint8_t n = g_irq_counts[static_cast<size_t>(irq)];
    // The highest count wins, so a stray interrupt on another line does not decide; on a tie the
    // lower line is kept.
    if (n > 0 && (best < 0 || n > g_irq_counts[static_cast<size_t>(best)])) best = irq;
  }
  if (best < 0) return false;
  SbConfig.irq = static_cast<int16_t>(best);
  // Release an interrupt the reset may have left in service.
  if (g_irq_counts[static_cast<size_t>(best)] < kProbeRounds) SendEoi(best);
  return true;
}

namespace {

// The common part of FindDma8 and FindDma16: the handler on the configured line, a transfer of
// one sample waiting in the DSP, and each channel of `channels` given a tick to deliver it.
template <size_t N>
bool FindDma(const std::array<int, N>& channels, bool sixteen, int16_t& field) {
  const FarPtr area = SoundDataArea();
  // Leaves before any vector, mask or DSP state has been changed.
  if (area.null()) return false;
  const int irq = SbConfig.irq;
  const IrqRoutine vector = GetIrqVector(irq);
  const bool was_enabled = IrqEnabled(irq);
  g_pending = 1;
  SetIrqVector(irq, &TestHandler);
  SetIrqEnabled(irq, true);
  if (sixteen) {
    Sb16SetOutputRate(kProbeRateHz);
    Sb16StartSingleCycle(kSb16Output16Mono, 1);
  } else {
    SetRate(kProbeRateHz, false);
    StartSingleCycle(kDspOutput, 1);
  }
  WaitNextTick();
  bool found = false;
  for (const int channel : channels) {
    if (sixteen) {
      // Two bytes are one 16-bit sample, matching the count of 1 given to the DSP.
      ProgramDma16(channel, area.linear() + kDataAreaTestWord, 2, kDmaSingleToCard);
    } else {
      ProgramDma8(channel, area.linear() + kDataAreaTestByte, 1, kDmaSingleToCard);
    }
    WaitNextTick();
    if (!g_pending) {
      found = true;
      field = static_cast<int16_t>(channel);
      break;
    }
    // The DSP is still waiting for its sample, so the next channel can be tried without a new
    // command, but this one must no longer take part.
    MaskDma(channel);
  }
  SetIrqEnabled(irq, was_enabled);
  SetIrqVector(irq, vector);
  // Drops the transfer that is still waiting when no channel delivered it.
  DspReset();
  return found;
}

}  // namespace

bool FindDma8() { return FindDma(kDma8Channels, false, SbConfig.dma8); }

bool FindDma16() { return FindDma(kDma16Channels, true, SbConfig.dma16); }

void SaveSbConfig() {
  g_snapshot = Snapshot{SbConfig.card_kind, SbConfig.dsp_version, SbConfig.base_port, SbConfig.irq,
                        SbConfig.dma8,      SbConfig.dma16,       SbConfig.mixer_port};
}

void RestoreSbConfig() {
  SetCardKind(g_snapshot.card_kind);
  // Must follow SetCardKind, which overwrites the version with the kind's nominal one; the mixer
  // port is written later for the same reason.
  SetDspVersion(g_snapshot.dsp_version);
  SbConfig.base_port = g_snapshot.base_port;
  SbConfig.irq = g_snapshot.irq;
  SbConfig.dma8 = g_snapshot.dma8;
  SbConfig.dma16 = g_snapshot.dma16;
  SbConfig.mixer_port = g_snapshot.mixer_port;
}

int AutoDetect(bool keep_on_failure) {
  // Replaces any snapshot the caller saved earlier, as there is only one.
  if (keep_on_failure) SaveSbConfig();
  int result = 0;
  if (!FindBasePort()) {
    result = -1;
  } else if (!FindIrq()) {
    result = -2;
  } else if (!FindDma8()) {
    result = -3;
  }
  if (result != 0) {
    if (keep_on_failure) RestoreSbConfig();
    return result;
  }
  // A missing 16-bit channel is not a failure: the 8-bit channel takes over.
  if (SbConfig.card_kind == kCardSb16 && !FindDma16()) SbConfig.dma16 = SbConfig.dma8;
  return 0;
}

// Tests run in a fixed order and the first failure skips the rest. Settings are used as they
// stand, never searched for.
int TestCard(bool reset, bool irq_test, bool dma8_test, bool dma16_test) {
  const int irq = SbConfig.irq;
  const IrqRoutine vector = GetIrqVector(irq);
  const bool was_enabled = IrqEnabled(irq);
  if (reset && DspReset() != 0) return -1;
  if (!irq_test && !dma8_test && !dma16_test) return 0;
  const FarPtr area = SoundDataArea();
  SetIrqVector(irq, &TestHandler);
  SetIrqEnabled(irq, true);
  SetRate(kProbeRateHz, false);
  WaitNextTick();
  int result = 0;
  if (irq_test) {
    g_pending = 1;
    PlaySilence(kProbeSilence);
    WaitNextTick();
    if (g_pending) result = -2;
  }
  if (result == 0 && dma8_test) {
    g_pending = 1;
    StartSingleCycle(kDspOutput, 1);
    // With no data area the channel is not programmed, so the wait runs out and the result is -3.
    if (!area.null()) ProgramDma8(SbConfig.dma8, area.linear() + kDataAreaTestByte, 1, kDmaSingleToCard);
    WaitNextTick();
    if (g_pending) {
      DspReset();
      MaskDma(SbConfig.dma8);
      result = -3;
    }
  }
  // On any other kind the 16-bit test is skipped and does not affect the result.
  if (result == 0 && dma16_test && SbConfig.card_kind == kCardSb16) {
    g_pending = 1;
    Sb16StartSingleCycle(kSb16Output16Mono, 1);
    if (!area.null()) StartDma(true, area.linear() + kDataAreaTestWord, 2, kDmaSingleToCard);
    WaitNextTick();
    if (g_pending) {
      DspReset();
      // StartDma may have fallen back to the 8-bit channel, so the one it recorded is masked, not
      // SbConfig.dma16.
      MaskDma(CurrentDmaChannel);
      result = -4;
    }
  }
  if (result != 0) TestHandler();  // acknowledges an interrupt that came late
  SetIrqEnabled(irq, was_enabled);
  SetIrqVector(irq, vector);
  return result;
}
