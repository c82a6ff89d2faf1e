/*
 * Plays a block of samples by refilling a two-half DMA buffer from the card's interrupt.
 * OpenPlayback takes the buffer and the interrupt line, StartPlayback fills both halves and starts
 * the card, and from then on HalfBufferHandler calls FillHalf until the data has run out. Samples
 * go from the source into a source half, and from there through a converter into a DMA half when
 * the card cannot take them as they are; otherwise the two halves are the same memory. The handler
 * and the foreground calls share one record, and the waits poll its state. ClosePlayback gives
 * everything back.
 */
#include "sound/playback_engine.h"

#include <array>
#include <cstring>

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"
#include "sound/xms_client.h"

PlaybackEngineRecord PlaybackEngine;

namespace {

// The engine's state, by a short name for this file.
PlaybackEngineRecord& engine = PlaybackEngine;

// The tables here are indexed by format, where bit 0 means stereo and values from 2 on mean
// 16-bit. StartPlayback and SetupConversion take the flags straight from these bits, so the
// numbering must not change.
constexpr std::array<int, 4> kBytesPerFrame = {1, 2, 2, 4};
constexpr std::array<bool, 4> kUse16BitDma = {false, false, true, true};
constexpr std::array<int, 4> kSb16CommandIndex = {4, 5, 6, 7};
// The SB16 start gets its block length in samples, not bytes: a 16-bit half of 2048 bytes counts
// as 1024.
constexpr std::array<uint32_t, 4> kSb16CountDivisor = {1, 1, 2, 2};
// By card kind 0..4, then format.
constexpr std::array<std::array<uint32_t, 4>, 5> kHighestRate = {{
    {0, 0, 0, 0},
    {23000, 0, 0, 0},
    {44100, 0, 0, 0},
    {44100, 22050, 0, 0},
    {44100, 44100, 44100, 44100},
}};
// The format the card is given for each source format. A Sound Blaster Pro, for example, gets
// 16-bit stereo (3) as 8-bit stereo (1), and the earlier cards get everything as 8-bit mono.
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

// This and the next two describe what the card receives, which differs from the source format
// while a conversion is active. Code that programs the card below SB16 must use these, not
// half_size or stereo.
uint32_t BlockBytes() { return engine.conversion_active ? engine.converted_half_size : engine.half_size; }
bool CardStereo() { return engine.conversion_active ? engine.target_stereo : engine.stereo; }
bool CardSixteenBit() { return engine.conversion_active ? engine.target_sixteen_bit : engine.sixteen_bit; }

FarPtr SourceHalf(int i) { return engine.source_buffer.Plus(static_cast<uint32_t>(i) * engine.half_size); }
FarPtr DmaHalf(int i) { return engine.dma_buffer.Plus(static_cast<uint32_t>(i) * BlockBytes()); }

// Unsigned 8-bit samples rest at 80h and signed 16-bit ones at 0. The source format decides,
// because silence is written to the source half and converted afterwards like any other data.
uint8_t SilenceByte() { return engine.sixteen_bit ? kSilence16 : kSilence8; }

void ConvertHalf(int i) {
  if (!engine.conversion_active || engine.dma_buffer.null() || engine.source_buffer.null()) return;
  engine.converter(
      DmaHalf(i).data(), SourceHalf(i).data(),
      engine.half_size / static_cast<uint32_t>(kBytesPerFrame[static_cast<size_t>(engine.format)]));
}

void CallBack(int more) {
  // FillHalf calls this last, when filled and next_half have already moved on, so the callback
  // sees a finished refill. It runs with interrupts enabled.
  if (!engine.callback) return;
  vpc::EnableInterrupts();
  engine.callback(more);
}

// Copies `n` bytes of the sound from position `from` into the source half at `at`.
void CopySource(uint8_t* half, uint32_t at, uint32_t from, uint32_t n) {
  if (n == 0) return;
  if (engine.xms) {
    XmsMove(engine.xms_handle, from, 0, XmsConventional(SourceHalf(engine.next_half).Plus(at)), n);
  } else {
    std::memcpy(half + at, engine.source.Plus(from).data(), n);
  }
}

// Refills half next_half and flips it. With 3000 bytes and halves of 2048, the first call copies
// 2048 bytes, the second copies 952 and pads 1096 with silence, and the third writes pure silence
// and sets end_flag. The third runs when half 0 has finished, so the interrupt after it marks the
// end of half 1, the last with data, and the handler can stop there without cutting anything.
void FillHalf() {
  const uint32_t h = engine.half_size;
  uint8_t* p = SourceHalf(engine.next_half).data();
  if (engine.loop_flag && engine.total > 0) {
    // A loop goes on from the start within the same half, so the repeat has no gap of silence.
    uint32_t done = 0;
    while (done < h) {
      if (engine.filled >= engine.total) {
        engine.filled = 0;
        engine.played = 0;
      }
      // The smaller of the room left in the half and the data left in the sound. A sound of 1500
      // bytes fills a 2048-byte half with 1500 bytes and then 548 from its start; one shorter than
      // half a buffer half goes round several times.
      const uint32_t n = h - done < engine.total - engine.filled ? h - done : engine.total - engine.filled;
      CopySource(p, done, engine.filled, n);
      engine.filled += n;
      done += n;
    }
    engine.end_flag = false;
    ConvertHalf(engine.next_half);
    engine.next_half ^= 1;
    CallBack(1);
    return;
  }
  if (engine.filled >= engine.total) {
    std::memset(p, SilenceByte(), h);
    ConvertHalf(engine.next_half);
    engine.next_half ^= 1;
    engine.end_flag = true;
    CallBack(0);
    return;
  }
  engine.end_flag = false;
  uint32_t n = h;
  if (engine.filled + h > engine.total) {
    n = engine.total - engine.filled;
    std::memset(p + n, SilenceByte(), h - n);
  }
  CopySource(p, 0, engine.filled, n);
  ConvertHalf(engine.next_half);
  engine.filled += n;
  engine.next_half ^= 1;
  CallBack(1);
}

// Runs once for each finished half. Restart, set only for cards without auto-initialise, comes
// before the refill, so the other half already plays while this one is being written. With
// end_flag set there is nothing left to play, so the card is stopped and the state goes idle,
// which releases WaitSoundEnd.
void HalfBufferHandler() {
  AckSbInterrupt(SbConfig.irq);
  engine.interrupts = engine.interrupts + 1;
  if (!engine.end_flag) {
    if (engine.restart) engine.restart();
    engine.played += engine.half_size;
    FillHalf();
  } else {
    if (engine.stop) engine.stop();
    engine.state = kEngineIdle;
  }
}

// Replaces HalfBufferHandler while the single stereo start byte plays. It touches no buffer:
// reading the port acknowledges the card's 8-bit interrupt, and the idle state is the signal
// WaitForPrime looks for.
void StereoPrimeHandler() {
  vpc::In8(static_cast<uint16_t>(SbConfig.base_port + kAck8Port));
  engine.state = kEngineIdle;
  SendEoi(SbConfig.irq);
}

void RestartSingleCycle() { StartSingleCycle(kDspOutput, BlockBytes()); }

void EndPlayback() {
  DspReset();  // also stops the transfer and silences the speaker
  engine.high_speed = false;
  // The flag is cleared so that ClosePlayback sends no second speaker command and the next
  // StartPlayback turns the speaker on again.
  engine.speaker = false;
  MaskDma(CurrentDmaChannel);
  if (SbConfig.card_kind == kCardSbPro && CardStereo()) {
    SetStereoOutput(false);
    SetOutputFilter(engine.saved_filter);
  }
}

// Picks the converter and gives both buffers the sizes it needs; returns 0, or -2 when memory runs
// out. The rate is checked against the target format, not the source one, since the target is what
// the card plays. Buffers carry over between starts, so each branch first undoes what the previous
// start left.
int SetupConversion(int format, uint16_t rate_hz) {
  const int kind = Kind();
  engine.rate_divisor = 1;
  const int target = TargetFormat(kind, format);
  const bool fits = HighestNativeRate(kind, target) >= rate_hz;
  engine.converter = ConverterFor(fits, kind, format);
  if (!engine.converter) {
    if (engine.conversion_active) {
      // The previous sound was converted and this one is not: the separate source block goes, and
      // the small DMA buffer is replaced by one of full size that serves as both.
      DosFree(engine.source_buffer);
      FreeDmaBuffer();
      engine.conversion_active = false;
      engine.source_buffer = FarPtr{};
      engine.dma_buffer = AllocDmaBuffer(2 * engine.half_size);
      if (engine.dma_buffer.null()) return -2;
    }
    engine.source_buffer = engine.dma_buffer;
    return 0;
  }
  engine.target_format = target;
  engine.target_sixteen_bit = target >= 2;
  engine.target_stereo = target & 1;
  if (!fits) engine.rate_divisor = 2;
  const uint32_t ratio = static_cast<uint32_t>(BytesPerFrame(format) / BytesPerFrame(target));
  // For 16-bit stereo at 44100 Hz on a Sound Blaster Pro, the target is 8-bit stereo (ratio 2) and
  // the rate is above 22050 (divisor 2), so a source half of 2048 bytes becomes a DMA half of 512.
  engine.converted_half_size = engine.half_size / ratio / engine.rate_divisor;
  FreeDmaBuffer();
  if (!engine.conversion_active) engine.source_buffer = FarPtr{};  // it was the DMA buffer
  engine.dma_buffer = AllocDmaBuffer(2 * engine.converted_half_size);
  if (engine.dma_buffer.null()) return -2;
  if (!engine.conversion_active) {
    engine.source_buffer = DosAlloc(2 * engine.half_size);
    if (engine.source_buffer.null()) return -2;
  }
  engine.conversion_active = true;
  return 0;
}

// Waits for the stereo start's interrupt; false when it never came.
bool WaitForPrime() {
  // Counts changes of the tick counter, not elapsed time, so the limit is reached after somewhat
  // less than three full ticks if the first one was already under way.
  uint32_t last = ReadTicks();
  uint32_t ticks = 0;
  while (engine.state != kEngineIdle) {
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

// Null means the card can play the data as it is, and SetupConversion then lets FillHalf write
// directly into the DMA buffer. The converters ending in Half drop every second frame and go
// together with rate_divisor 2.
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
  if (engine.state != kEnginePlaying) return;
  // In high-speed mode the DSP accepts no commands, so the sound is held by masking its DMA
  // channel. ResumeSound must make the same choice to undo it.
  if (engine.high_speed) {
    MaskDma(CurrentDmaChannel);
  } else if (CardSixteenBit()) {
    HaltDma16();
  } else {
    HaltDma8();
  }
  engine.state = kEnginePaused;
}

void ResumeSound() {
  if (engine.state != kEnginePaused) return;
  if (engine.high_speed) {
    UnmaskDma(CurrentDmaChannel);
  } else if (CardSixteenBit()) {
    ContinueDma16();
  } else {
    ContinueDma8();
  }
  engine.state = kEnginePlaying;
}

int SoundState() {
  if (engine.state == kEnginePaused) return -1;
  return engine.state;
}

void WaitSoundEnd() {
  // The interrupt count shows that the card is alive: each change restarts the tick count, so the
  // watchdog measures silence from the card and not the length of the sound. A sound that ends
  // normally leaves the engine open, and only the watchdog closes it here.
  uint32_t seen = engine.interrupts;
  uint32_t last_tick = ReadTicks();
  uint32_t quiet_ticks = 0;
  while (engine.state == kEnginePlaying) {
    vpc::CpuRelax();
    if (engine.interrupts != seen) {
      seen = engine.interrupts;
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

// Callers set the callback after this call, since it is cleared here. The handler is installed
// before the vector and the vector before the line is enabled, so the first interrupt finds both
// in place.
int OpenPlayback() {
  engine.dma_buffer = AllocDmaBuffer(2 * engine.half_size);
  if (engine.dma_buffer.null()) return -2;
  engine.source_buffer = engine.dma_buffer;
  engine.conversion_active = false;
  engine.rate_divisor = 1;
  engine.callback = nullptr;
  const int irq = SbConfig.irq;
  engine.saved_vector = GetIrqVector(irq);
  SetIrqHandler(&HalfBufferHandler);
  SetIrqVector(irq, &IrqEntry);
  engine.irq_was_enabled = IrqEnabled(irq);
  SetIrqEnabled(irq, true);
  engine.stop = &EndPlayback;
  engine.speaker = false;
  engine.open = true;
  return 0;
}

// Needs an open engine. On -2 the state stays at playing with no transfer running, until
// ClosePlayback puts it back to idle.
int StartPlayback(int format, uint16_t rate_hz, SourceKind source_kind, FarPtr source, uint16_t xms_handle,
                  uint32_t frames) {
  engine.format = format & 3;
  engine.sixteen_bit = engine.format >= kFormat16Mono;
  engine.stereo = engine.format & 1;
  engine.xms = source_kind == SourceKind::kXms;
  engine.source = source.Normalised();
  engine.xms_handle = xms_handle;
  engine.total = frames * static_cast<uint32_t>(BytesPerFrame(engine.format));
  engine.filled = engine.played = 0;
  engine.next_half = 0;
  engine.state = kEnginePlaying;
  engine.end_flag = false;
  engine.restart = nullptr;
  engine.high_speed = false;
  const int setup = SetupConversion(engine.format, rate_hz);
  if (setup != 0) return setup;
  const uint16_t rate = static_cast<uint16_t>(rate_hz / engine.rate_divisor);
  // Both halves are filled before the card starts, which brings next_half back to 0, the half that
  // finishes first.
  FillHalf();
  FillHalf();
  if (!engine.speaker) {
    engine.speaker = true;
    DspSpeaker(true);
  }
  const uint32_t block = BlockBytes();
  const uint32_t address = engine.dma_buffer.linear();
  const int kind = Kind();
  if (kind < kCardSb16 && CardStereo()) {
    // The Sound Blaster Pro's stereo start: one byte of silence by single-cycle DMA first, so
    // the stream begins on the left channel.
    SetIrqHandler(&StereoPrimeHandler);
    uint8_t* first = engine.dma_buffer.data();
    // The start byte borrows the first byte of the buffer, which already holds sound, so that byte
    // is kept and put back before the real stream begins.
    const uint8_t saved_first = *first;
    SetStereoOutput(true);
    engine.saved_filter = OutputFilterOn();
    SetOutputFilter(false);
    SetRate(kPrimeRateHz, true);
    *first = kSilence8;
    StartDma(false, address, 1, kDmaOnce);
    StartSingleCycle(kDspOutput, 1);
    const bool primed = WaitForPrime();
    *first = saved_first;
    SetIrqHandler(&HalfBufferHandler);
    // The state is set again because a late interrupt may just have made it idle, and then both
    // ForceEnd and ClosePlayback would skip their work. The caller gets 0, as for a sound that has
    // ended.
    if (!primed) {
      // The card never interrupted: the sound ends before it began.
      engine.state = kEnginePlaying;
      ForceEnd();
      ClosePlayback();
      return 0;
    }
    engine.state = kEnginePlaying;
    SetBlockSize(block);
    SetRate(rate, true);
    StartDma(false, address, 2 * block, kDmaAuto);
    StartHighSpeedAutoInit(kDspOutput);
    engine.high_speed = true;
  } else if (kind < kCardSb16) {
    SetBlockSize(block);
    SetRate(rate, false);
    StartDma(false, address, 2 * block, kDmaAuto);
    // These DSPs know only single-cycle output, so the handler must start each half anew; the DMA
    // controller still wraps round the whole buffer.
    if (SbConfig.dsp_version < 0x0200) {
      engine.restart = &RestartSingleCycle;
      RestartSingleCycle();
    } else if (rate <= kHighSpeedFrom) {
      StartAutoInit(kDspOutput);
    } else {
      StartHighSpeedAutoInit(kDspOutput);
      engine.high_speed = true;
    }
  } else {
    const auto f = static_cast<size_t>(engine.format);
    Sb16SetOutputRate(rate);
    StartDma(kUse16BitDma[f], address, 2 * engine.half_size, kDmaAuto);
    Sb16StartAutoInit(kSb16CommandIndex[f], engine.half_size / kSb16CountDivisor[f]);
  }
  return 0;
}

void ClosePlayback() {
  if (!engine.open) return;
  const bool enabled = vpc::InterruptsEnabled();
  // With interrupts off, the handler cannot end the sound between the state check and the stop.
  // The card is stopped before the vector is restored and the buffers are freed, so no interrupt
  // or transfer reaches them afterwards.
  vpc::DisableInterrupts();
  if (engine.state != kEngineIdle) {
    if (engine.stop) engine.stop();
    engine.state = kEngineIdle;
  }
  if (enabled) vpc::EnableInterrupts();
  const int irq = SbConfig.irq;
  SetIrqEnabled(irq, engine.irq_was_enabled);
  SetIrqVector(irq, engine.saved_vector);
  // Only a conversion gives the source halves a block of their own; otherwise they are the DMA
  // buffer, which FreeDmaBuffer releases once.
  if (engine.conversion_active) {
    DosFree(engine.source_buffer);
    engine.conversion_active = false;
    engine.rate_divisor = 1;
  }
  FreeDmaBuffer();
  engine.dma_buffer = engine.source_buffer = FarPtr{};
  if (engine.speaker) {
    engine.speaker = false;
    DspSpeaker(false);
  }
  engine.open = false;
}

// Does not stop the card itself: it silences both halves and sets end_flag, so the next half
// interrupt stops the sound.
void ForceEnd() {
  if (engine.state == kEngineIdle) return;
  engine.end_flag = true;
  if (engine.source_buffer.null()) return;  // a start that failed for memory
  for (int i = 0; i < 2; ++i) {
    std::memset(SourceHalf(i).data(), SilenceByte(), engine.half_size);
    ConvertHalf(i);
  }
}
