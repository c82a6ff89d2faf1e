#include "sound/playback_engine.h"

#include <array>
#include <cstring>

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"
#include "sound/xms_client.h"

PlaybackEngineRecord PlaybackEngine;

namespace {

PlaybackEngineRecord& E = PlaybackEngine;

constexpr std::array<int, 4> kBytesPerFrame = {1, 2, 2, 4};
constexpr std::array<bool, 4> kUse16BitDma = {false, false, true, true};
constexpr std::array<int, 4> kSb16CommandIndex = {4, 5, 6, 7};
constexpr std::array<uint32_t, 4> kSb16CountDivisor = {1, 1, 2, 2};
// By card kind 0..4, then format.
constexpr std::array<std::array<uint32_t, 4>, 5> kHighestRate = {{
    {0, 0, 0, 0},
    {23000, 0, 0, 0},
    {44100, 0, 0, 0},
    {44100, 22050, 0, 0},
    {44100, 44100, 44100, 44100},
}};
constexpr std::array<std::array<int, 4>, 5> kTargetFormat = {{
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 1, 0, 1},
    {0, 1, 2, 3},
}};

constexpr uint16_t kPrimeRateHz = 10000;
constexpr uint8_t kSilence8 = 0x80;
constexpr uint8_t kSilence16 = 0x00;
constexpr uint8_t kDmaOnce = kDmaModeMemoryToCard;
constexpr uint8_t kDmaAuto = kDmaModeMemoryToCard | kDmaModeAutoInit;
constexpr uint16_t kHighSpeedFrom = 23000;  // above this rate a mono stream needs high speed
constexpr uint16_t kAck8Port = 0x0E;
// The stereo start's single byte plays in well under a millisecond; a few ticks is generous.
constexpr uint32_t kPrimeWaitTicks = 3;

bool ValidKind(int kind) { return kind >= 0 && kind <= 4; }
int Kind() { return ValidKind(SbConfig.card_kind) ? SbConfig.card_kind : 0; }

uint32_t BlockBytes() { return E.conversion_active ? E.converted_half_size : E.half_size; }
bool CardStereo() { return E.conversion_active ? E.target_stereo : E.stereo; }
bool CardSixteenBit() { return E.conversion_active ? E.target_sixteen_bit : E.sixteen_bit; }

FarPtr SourceHalf(int i) { return E.source_buffer.Plus(static_cast<uint32_t>(i) * E.half_size); }
FarPtr DmaHalf(int i) { return E.dma_buffer.Plus(static_cast<uint32_t>(i) * BlockBytes()); }

uint8_t SilenceByte() { return E.sixteen_bit ? kSilence16 : kSilence8; }

void ConvertHalf(int i) {
  if (!E.conversion_active || E.dma_buffer.null() || E.source_buffer.null()) return;
  E.converter(DmaHalf(i).data(), SourceHalf(i).data(),
              E.half_size / static_cast<uint32_t>(kBytesPerFrame[static_cast<size_t>(E.format)]));
}

void CallBack(int more) {
  if (!E.callback) return;
  vpc::EnableInterrupts();
  E.callback(more);
}

// Copies `n` bytes of the sound from position `from` into the source half at `at`.
void CopySource(uint8_t* half, uint32_t at, uint32_t from, uint32_t n) {
  if (n == 0) return;
  if (E.xms) {
    XmsMove(E.xms_handle, from, 0, XmsConventional(SourceHalf(E.next_half).Plus(at)), n);
  } else {
    std::memcpy(half + at, E.source.Plus(from).data(), n);
  }
}

void FillHalf() {
  const uint32_t h = E.half_size;
  uint8_t* p = SourceHalf(E.next_half).data();
  if (E.loop_flag && E.total > 0) {
    // A loop goes on from the start within the same half, so the repeat has no gap of silence.
    uint32_t done = 0;
    while (done < h) {
      if (E.filled >= E.total) {
        E.filled = 0;
        E.played = 0;
      }
      const uint32_t n = h - done < E.total - E.filled ? h - done : E.total - E.filled;
      CopySource(p, done, E.filled, n);
      E.filled += n;
      done += n;
    }
    E.end_flag = false;
    ConvertHalf(E.next_half);
    E.next_half ^= 1;
    CallBack(1);
    return;
  }
  if (E.filled >= E.total) {
    std::memset(p, SilenceByte(), h);
    ConvertHalf(E.next_half);
    E.next_half ^= 1;
    E.end_flag = true;
    CallBack(0);
    return;
  }
  E.end_flag = false;
  uint32_t n = h;
  if (E.filled + h > E.total) {
    n = E.total - E.filled;
    std::memset(p + n, SilenceByte(), h - n);
  }
  CopySource(p, 0, E.filled, n);
  ConvertHalf(E.next_half);
  E.filled += n;
  E.next_half ^= 1;
  CallBack(1);
}

void HalfBufferHandler() {
  AckSbInterrupt(SbConfig.irq);
  E.interrupts = E.interrupts + 1;
  if (!E.end_flag) {
    if (E.restart) E.restart();
    E.played += E.half_size;
    FillHalf();
  } else {
    if (E.stop) E.stop();
    E.state = kEngineIdle;
  }
}

void StereoPrimeHandler() {
  vpc::In8(static_cast<uint16_t>(SbConfig.base_port + kAck8Port));
  E.state = kEngineIdle;
  SendEoi(SbConfig.irq);
}

void RestartSingleCycle() { StartSingleCycle(kDspOutput, BlockBytes()); }

void EndPlayback() {
  DspReset();  // also stops the transfer and silences the speaker
  E.high_speed = false;
  E.speaker = false;
  MaskDma(CurrentDmaChannel);
  if (SbConfig.card_kind == kCardSbPro && CardStereo()) {
    SetStereoOutput(false);
    SetOutputFilter(E.saved_filter);
  }
}

int SetupConversion(int format, uint16_t rate_hz) {
  const int kind = Kind();
  E.rate_divisor = 1;
  const int target = TargetFormat(kind, format);
  const bool fits = HighestNativeRate(kind, target) >= rate_hz;
  E.converter = ConverterFor(fits, kind, format);
  if (!E.converter) {
    if (E.conversion_active) {
      DosFree(E.source_buffer);
      FreeDmaBuffer();
      E.conversion_active = false;
      E.source_buffer = FarPtr{};
      E.dma_buffer = AllocDmaBuffer(2 * E.half_size);
      if (E.dma_buffer.null()) return -2;
    }
    E.source_buffer = E.dma_buffer;
    return 0;
  }
  E.target_format = target;
  E.target_sixteen_bit = target >= 2;
  E.target_stereo = target & 1;
  if (!fits) E.rate_divisor = 2;
  const uint32_t ratio = static_cast<uint32_t>(BytesPerFrame(format) / BytesPerFrame(target));
  E.converted_half_size = E.half_size / ratio / E.rate_divisor;
  FreeDmaBuffer();
  if (!E.conversion_active) E.source_buffer = FarPtr{};  // it was the DMA buffer
  E.dma_buffer = AllocDmaBuffer(2 * E.converted_half_size);
  if (E.dma_buffer.null()) return -2;
  if (!E.conversion_active) {
    E.source_buffer = DosAlloc(2 * E.half_size);
    if (E.source_buffer.null()) return -2;
  }
  E.conversion_active = true;
  return 0;
}

// Waits for the stereo start's interrupt; false when it never came.
bool WaitForPrime() {
  uint32_t last = ReadTicks();
  uint32_t ticks = 0;
  while (E.state != kEngineIdle) {
    vpc::CpuRelax();
    const uint32_t now = ReadTicks();
    if (now != last) {
      last = now;
      if (++ticks >= kPrimeWaitTicks) return false;
    }
  }
  return true;
}

}  // namespace

int BytesPerFrame(int format) { return kBytesPerFrame[static_cast<size_t>(format & 3)]; }

uint32_t HighestNativeRate(int card_kind, int format) {
  if (!ValidKind(card_kind)) return 0;
  return kHighestRate[static_cast<size_t>(card_kind)][static_cast<size_t>(format & 3)];
}

int TargetFormat(int card_kind, int format) {
  if (!ValidKind(card_kind)) return 0;
  return kTargetFormat[static_cast<size_t>(card_kind)][static_cast<size_t>(format & 3)];
}

SampleConverter ConverterFor(bool rate_fits, int card_kind, int format) {
  switch (card_kind) {
    case kCardSb1:
      switch (format) {
        case kFormat8Mono:
          return rate_fits ? nullptr : &Mono8Half;
        case kFormat8Stereo:
          return rate_fits ? &Stereo8ToMono8 : &Stereo8ToMono8Half;
        case kFormat16Mono:
          return rate_fits ? &Mono16ToMono8 : &Mono16ToMono8Half;
        default:
          return rate_fits ? &Stereo16ToMono8 : &Stereo16ToMono8Half;
      }
    case kCardSb2:
      switch (format) {
        case kFormat8Mono:
          return nullptr;
        case kFormat8Stereo:
          return &Stereo8ToMono8;
        case kFormat16Mono:
          return &Mono16ToMono8;
        default:
          return &Stereo16ToMono8;
      }
    case kCardSbPro:
      switch (format) {
        case kFormat8Mono:
          return nullptr;
        case kFormat8Stereo:
          return rate_fits ? nullptr : &Stereo8Half;
        case kFormat16Mono:
          return &Mono16ToMono8;
        default:
          return rate_fits ? &Stereo16ToStereo8 : &Stereo16ToStereo8Half;
      }
    default:
      return nullptr;
  }
}

void PauseSound() {
  if (E.state != kEnginePlaying) return;
  if (E.high_speed) {
    MaskDma(CurrentDmaChannel);
  } else if (CardSixteenBit()) {
    HaltDma16();
  } else {
    HaltDma8();
  }
  E.state = kEnginePaused;
}

void ResumeSound() {
  if (E.state != kEnginePaused) return;
  if (E.high_speed) {
    UnmaskDma(CurrentDmaChannel);
  } else if (CardSixteenBit()) {
    ContinueDma16();
  } else {
    ContinueDma8();
  }
  E.state = kEnginePlaying;
}

int SoundState() {
  if (E.state == kEnginePaused) return -1;
  return E.state;
}

void WaitSoundEnd() {
  uint32_t seen = E.interrupts;
  uint32_t last_tick = ReadTicks();
  uint32_t quiet_ticks = 0;
  while (E.state == kEnginePlaying) {
    vpc::CpuRelax();
    if (E.interrupts != seen) {
      seen = E.interrupts;
      quiet_ticks = 0;
      continue;
    }
    const uint32_t tick = ReadTicks();
    if (tick == last_tick) continue;
    last_tick = tick;
    if (++quiet_ticks >= kEngineWatchdogTicks) {
      // The card has stopped interrupting (a wrong line or channel): end the sound here.
      ForceEnd();
      ClosePlayback();
      return;
    }
  }
}

int OpenPlayback() {
  E.dma_buffer = AllocDmaBuffer(2 * E.half_size);
  if (E.dma_buffer.null()) return -2;
  E.source_buffer = E.dma_buffer;
  E.conversion_active = false;
  E.rate_divisor = 1;
  E.callback = nullptr;
  const int irq = SbConfig.irq;
  E.saved_vector = GetIrqVector(irq);
  SetIrqHandler(&HalfBufferHandler);
  SetIrqVector(irq, &IrqEntry);
  E.irq_was_enabled = IrqEnabled(irq);
  SetIrqEnabled(irq, true);
  E.stop = &EndPlayback;
  E.speaker = false;
  E.open = true;
  return 0;
}

int StartPlayback(int format, uint16_t rate_hz, SourceKind source_kind, FarPtr source, uint16_t xms_handle,
                  uint32_t frames) {
  E.format = format & 3;
  E.sixteen_bit = E.format >= kFormat16Mono;
  E.stereo = E.format & 1;
  E.xms = source_kind == SourceKind::kXms;
  E.source = source.Normalised();
  E.xms_handle = xms_handle;
  E.total = frames * static_cast<uint32_t>(BytesPerFrame(E.format));
  E.filled = E.played = 0;
  E.next_half = 0;
  E.state = kEnginePlaying;
  E.end_flag = false;
  E.restart = nullptr;
  E.high_speed = false;
  const int setup = SetupConversion(E.format, rate_hz);
  if (setup != 0) return setup;
  const uint16_t rate = static_cast<uint16_t>(rate_hz / E.rate_divisor);
  FillHalf();
  FillHalf();
  if (!E.speaker) {
    E.speaker = true;
    DspSpeaker(true);
  }
  const uint32_t block = BlockBytes();
  const uint32_t address = E.dma_buffer.linear();
  const int kind = Kind();
  if (kind < kCardSb16 && CardStereo()) {
    // The Sound Blaster Pro's stereo start: one byte of silence by single-cycle DMA first, so
    // the stream begins on the left channel.
    SetIrqHandler(&StereoPrimeHandler);
    uint8_t* first = E.dma_buffer.data();
    const uint8_t saved_first = *first;
    SetStereoOutput(true);
    E.saved_filter = OutputFilterOn();
    SetOutputFilter(false);
    SetRate(kPrimeRateHz, true);
    *first = kSilence8;
    StartDma(false, address, 1, kDmaOnce);
    StartSingleCycle(kDspOutput, 1);
    const bool primed = WaitForPrime();
    *first = saved_first;
    SetIrqHandler(&HalfBufferHandler);
    if (!primed) {
      // The card never interrupted: the sound ends before it began.
      E.state = kEnginePlaying;
      ForceEnd();
      ClosePlayback();
      return 0;
    }
    E.state = kEnginePlaying;
    SetBlockSize(block);
    SetRate(rate, true);
    StartDma(false, address, 2 * block, kDmaAuto);
    StartHighSpeedAutoInit(kDspOutput);
    E.high_speed = true;
  } else if (kind < kCardSb16) {
    SetBlockSize(block);
    SetRate(rate, false);
    StartDma(false, address, 2 * block, kDmaAuto);
    if (SbConfig.dsp_version < 0x0200) {
      E.restart = &RestartSingleCycle;
      RestartSingleCycle();
    } else if (rate <= kHighSpeedFrom) {
      StartAutoInit(kDspOutput);
    } else {
      StartHighSpeedAutoInit(kDspOutput);
      E.high_speed = true;
    }
  } else {
    const auto f = static_cast<size_t>(E.format);
    Sb16SetOutputRate(rate);
    StartDma(kUse16BitDma[f], address, 2 * E.half_size, kDmaAuto);
    Sb16StartAutoInit(kSb16CommandIndex[f], E.half_size / kSb16CountDivisor[f]);
  }
  return 0;
}

void ClosePlayback() {
  if (!E.open) return;
  const bool enabled = vpc::InterruptsEnabled();
  vpc::DisableInterrupts();
  if (E.state != kEngineIdle) {
    if (E.stop) E.stop();
    E.state = kEngineIdle;
  }
  if (enabled) vpc::EnableInterrupts();
  const int irq = SbConfig.irq;
  SetIrqEnabled(irq, E.irq_was_enabled);
  SetIrqVector(irq, E.saved_vector);
  if (E.conversion_active) {
    DosFree(E.source_buffer);
    E.conversion_active = false;
    E.rate_divisor = 1;
  }
  FreeDmaBuffer();
  E.dma_buffer = E.source_buffer = FarPtr{};
  if (E.speaker) {
    E.speaker = false;
    DspSpeaker(false);
  }
  E.open = false;
}

void ForceEnd() {
  if (E.state == kEngineIdle) return;
  E.end_flag = true;
  if (E.source_buffer.null()) return;  // a start that failed for memory
  for (int i = 0; i < 2; ++i) {
    std::memset(SourceHalf(i).data(), SilenceByte(), E.half_size);
    ConvertHalf(i);
  }
}
