#pragma once
// The DMA double-buffer playback engine: plays one block of samples from conventional memory
// or XMS in the background. The DMA controller runs a two-half buffer in auto-initialise mode;
// the card interrupts at the end of each half and the handler refills the half that finished,
// converting on the fly what the card cannot play natively.

#include <cstdint>

#include "sound/far_pointer.h"
#include "sound/sample_converters.h"
#include "sound/sb_hardware.h"

inline constexpr uint32_t kHalfSize = 2048;

enum class SourceKind : uint8_t { kConventional = 0, kXms = 1 };

inline constexpr uint8_t kEngineIdle = 0;
inline constexpr uint8_t kEnginePlaying = 1;
inline constexpr uint8_t kEnginePaused = 0xFF;

// Called at interrupt time after each refill with 1 (data follows) or 0 (the end was reached).
using BlockCallback = void (*)(int more);
using EngineRoutine = void (*)();

struct PlaybackEngineRecord {
  uint32_t half_size = kHalfSize;
  FarPtr dma_buffer;      // aligned, two halves
  FarPtr source_buffer;   // the halves FillHalf writes: the DMA buffer, or a block of its own
  int format = 0;
  bool sixteen_bit = false;
  bool stereo = false;
  FarPtr source;
  uint16_t xms_handle = 0;
  bool xms = false;
  uint32_t total = 0;
  uint32_t filled = 0;
  uint32_t played = 0;
  int next_half = 0;
  volatile bool end_flag = false;
  bool loop_flag = false;
  volatile uint8_t state = kEngineIdle;
  IrqRoutine saved_vector = nullptr;
  bool irq_was_enabled = false;
  bool saved_filter = false;
  bool high_speed = false;
  bool speaker = false;
  bool conversion_active = false;
  SampleConverter converter = nullptr;
  int target_format = 0;
  bool target_sixteen_bit = false;
  bool target_stereo = false;
  uint32_t rate_divisor = 1;
  uint32_t converted_half_size = kHalfSize;
  EngineRoutine restart = nullptr;
  EngineRoutine stop = nullptr;
  BlockCallback callback = nullptr;
  // Not part of the original record: whether the engine holds the vector and buffer
  // (so a second ClosePlayback does nothing), and a count of half-buffer interrupts that lets
  // the waits notice a card that has stopped interrupting.
  bool open = false;
  volatile uint32_t interrupts = 0;
};

extern PlaybackEngineRecord PlaybackEngine;

void PauseSound();
void ResumeSound();
// 0 idle, 1 playing, -1 paused.
int SoundState();
// Waits while a sound plays; returns at once when idle or paused. When no half-buffer
// interrupt arrives for kEngineWatchdogTicks, the sound is ended and the engine closed.
void WaitSoundEnd();
// 0 or -2 (no memory for the DMA buffer).
int OpenPlayback();
// 0 or -2.
int StartPlayback(int format, uint16_t rate_hz, SourceKind source_kind, FarPtr source, uint16_t xms_handle,
                  uint32_t frames);
void ClosePlayback();
void ForceEnd();

// About three seconds of timer ticks: far longer than any half plays (a half at the slowest
// rate the DSP knows, 2 KiB at 3.9 kHz, lasts about half a second).
inline constexpr uint32_t kEngineWatchdogTicks = 55;

// Tables (indexed by format 0..3 and card kind 0..4).
int BytesPerFrame(int format);
uint32_t HighestNativeRate(int card_kind, int format);
int TargetFormat(int card_kind, int format);
SampleConverter ConverterFor(bool rate_fits, int card_kind, int format);
