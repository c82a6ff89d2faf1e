#pragma once
// The Sound Blaster hardware layer: the only code that touches the sound card, the DMA
// controllers and the interrupt controllers. It holds the card configuration and offers the
// small operations the playback engine, the autodetection and the settings are built from.
// Every failure is a result; nothing here draws or shows a message.

#include <cstdint>

#include "platform/machine/interrupt_vectors.h"
#include "sound/card_kind.h"
#include "sound/far_pointer.h"

// --- Configuration ---

struct SbConfiguration {
  int16_t base_port = 0x220;
  int16_t irq = 7;
  int16_t dma8 = 1;
  int16_t dma16 = -1;       // -1: none
  int16_t mixer_port = -1;  // -1: no mixer
  int16_t type = -6;        // the BLASTER "T" number, or a negative marker
  CardKind card_kind = kCardSb2;
  uint16_t dsp_version = 0x0201;  // major number in the high byte
};

extern SbConfiguration SbConfig;

// Indices of GetSbParam / SetSbParam.
inline constexpr int kSbParamBase = 0;
inline constexpr int kSbParamIrq = 1;
inline constexpr int kSbParamDma8 = 2;
inline constexpr int kSbParamDma16 = 3;
inline constexpr int kSbParamMixer = 4;

int16_t GetSbParam(int index);
void SetSbParam(int index, int16_t value);
CardKind GetCardKind();
// Also sets the kind's nominal DSP version (kinds 1-4) and the mixer port (the base port for
// the Pro and the 16, none otherwise).
void SetCardKind(CardKind kind);
void SetDspVersion(uint16_t version);
// Reads the version from the DSP and makes the configured kind follow it.
CardKind DetectCardKind();
CardKind KindFromVersion(uint16_t version);
uint16_t NominalDspVersion(CardKind kind);

// --- DSP ---

// SampleFormat, shared by the loader and the engine: 0 8-bit mono, 1 8-bit stereo, 2 16-bit
// mono, 3 16-bit stereo (bytes per frame 1, 2, 2, 4).
using SampleFormat = int;
inline constexpr int kFormat8Mono = 0;
inline constexpr int kFormat8Stereo = 1;
inline constexpr int kFormat16Mono = 2;
inline constexpr int kFormat16Stereo = 3;

// Indices into the command tables.
inline constexpr int kDspInput = 0;
inline constexpr int kDspOutput = 1;

// 0 when the DSP answered the reset, -1 when no card answers (after one to two timer ticks).
int DspReset();
uint8_t DspRead();
void DspWrite(uint8_t value);
void DspSpeaker(bool on);
void SetTimeConstant(uint8_t time_constant);
uint8_t TimeConstantFor(uint16_t rate_hz, bool stereo);
void SetRate(uint16_t rate_hz, bool stereo);
void SetBlockSize(uint32_t length);
void PlaySilence(uint32_t length);
uint16_t GetDspVersion();
void StartSingleCycle(int index, uint32_t length);
void StartAutoInit(int index);
void StartHighSpeedAutoInit(int index);
void HaltDma8();
void ContinueDma8();
void HaltDma16();
void ContinueDma16();
void Sb16SetOutputRate(uint16_t rate_hz);
// SB16 command index 0..7: 0-3 input, 4-7 output; even mono, odd stereo; 0,1,4,5 8-bit.
void Sb16StartSingleCycle(int index, uint32_t count);
void Sb16StartAutoInit(int index, uint32_t count);

// The polls of the DSP's ready bits give up after this many reads; a read that gives up
// returns kDspReadTimeout, never the reset answer.
inline constexpr int kDspPollLimit = 4096;
inline constexpr uint8_t kDspReadTimeout = 0xFF;

// --- Mixer (levels 0..31, 31 loudest) ---

void MixerWrite(uint8_t reg, uint8_t value);
uint8_t MixerRead(uint8_t reg);
void MixerUpdate(uint8_t reg, uint8_t mask, uint8_t value);
void SetMasterLeft(int level);
void SetMasterRight(int level);
void SetMasterVolume(int level);
int GetMasterLeft();
int GetMasterRight();
void SetTrebleLeft(int level);
void SetTrebleRight(int level);
void SetTreble(int level);
int GetTrebleLeft();
int GetTrebleRight();
void SetBassLeft(int level);
void SetBassRight(int level);
void SetBass(int level);
int GetBassLeft();
int GetBassRight();
void SetStereoOutput(bool on);
void SetOutputFilter(bool on);
bool OutputFilterOn();

// --- DMA ---

inline constexpr uint8_t kDmaModeMemoryToCard = 0x08;
inline constexpr uint8_t kDmaModeAutoInit = 0x10;

void ProgramDma8(int channel, uint32_t address, uint32_t length, uint8_t mode);
void ProgramDma16(int channel, uint32_t address, uint32_t length, uint8_t mode);
void MaskDma(int channel);
void UnmaskDma(int channel);
// Programs the 16-bit channel when asked and it differs from the 8-bit one, else the 8-bit.
void StartDma(bool use_16bit, uint32_t address, uint32_t length, uint8_t mode);
extern int16_t CurrentDmaChannel;

// --- Interrupts ---

using IrqRoutine = vpc::InterruptHandler;

void SetIrqVector(int irq, IrqRoutine routine);
IrqRoutine GetIrqVector(int irq);
void SetIrqEnabled(int irq, bool enabled);
bool IrqEnabled(int irq);
void SendEoi(int irq);
// The routine IrqEntry calls.
void SetIrqHandler(IrqRoutine handler);
// The routine installed in the card's vector while a sound plays: counts the nesting level and
// calls the current handler.
void IrqEntry();
// The nesting level of IrqEntry (0 outside an interrupt).
int IrqNesting();
void AckSbInterrupt(int irq);

// --- Timing ---

void DelayMicroseconds(uint32_t microseconds);
uint32_t ReadTicks();
void WaitNextTick();

// --- Memory ---

FarPtr DosAlloc(uint32_t size);
void DosFree(FarPtr block);
FarPtr DosAllocLow(uint32_t size);
// A block that starts on a 4 KiB boundary and does not cross a 64 KiB boundary; one at a time.
FarPtr AllocDmaBuffer(uint32_t size);
void FreeDmaBuffer();

// --- Start of a run ---

// Forgets the DMA buffer and the interrupt entry's handler and level (fresh memory).
void ForgetSbHardwareState();
