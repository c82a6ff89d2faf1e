#pragma once
// The 8254 programmable interval timer (ports 40h..43h) and system control port B (61h).
// Channel 0 drives IRQ 0, the BIOS timer tick; channel 2, gated by port 61h bit 0, drives the
// PC speaker (with bit 1) and is read back through bit 5 for short delays.

#include <array>
#include <cstdint>

#include "platform/machine/audio_mix.h"
#include "platform/machine/machine.h"

namespace vpc {

class Pit final : public Device, public PortDevice, public AudioSource {
 public:
  static constexpr uint32_t kInputHz = 1193182;
  static constexpr uint16_t kChannel0 = 0x40;
  static constexpr uint16_t kChannel2 = 0x42;
  static constexpr uint16_t kControl = 0x43;
  static constexpr uint16_t kPortB = 0x61;
  static constexpr uint8_t kPortBGate2 = 0x01;
  static constexpr uint8_t kPortBSpeakerData = 0x02;
  static constexpr uint8_t kPortBRefresh = 0x10;
  static constexpr uint8_t kPortBOut2 = 0x20;
  static constexpr int16_t kSpeakerAmplitude = 6000;

  // Starts like a PC after the BIOS: channel 0 in mode 3 with reload 65536 (18.2 Hz).
  explicit Pit(Machine& machine, AudioMix* mix = nullptr);
  ~Pit() override;

  uint8_t PortRead(uint16_t port) override;
  void PortWrite(uint16_t port, uint8_t value) override;
  void Render(int32_t* mix, size_t frames, uint64_t first_frame) override;

  bool Out(int channel) const;
  uint16_t CurrentCount(int channel) const;
  // Effective reload (1..65536) and mode of a channel.
  uint32_t Reload(int channel) const { return channels_[channel].reload; }
  int Mode(int channel) const { return channels_[channel].mode; }
  // The tone the speaker sounds now, 0 when silent.
  double SpeakerFrequencyHz() const;

 private:
  enum class Access : uint8_t { kLatch = 0, kLow = 1, kHigh = 2, kLowHigh = 3 };
  struct Channel {
    int mode = 3;
    Access access = Access::kLowHigh;
    uint32_t reload = 65536;
    uint16_t pending_write = 0;
    bool write_high_next = false;
    bool read_high_next = false;
    bool latched = false;
    uint16_t latch = 0;
    bool loaded = true;  // a count has been written since the mode was set
    bool gate = true;
    uint64_t start_us = 0;        // when counting (re)started
    uint64_t frozen_clocks = 0;   // counted before the gate last fell (mode 0)
  };

  uint64_t ElapsedClocks(const Channel& ch) const;
  void WriteControl(uint8_t value);
  void WriteCount(int channel, uint8_t value);
  uint8_t ReadCount(int channel);
  void LoadCount(int channel, uint32_t count);
  void SetGate2(bool gate);
  bool SpeakerSounding() const;
  void NoteSpeakerChange(bool was_sounding);
  void ScheduleTimerTick();
  void ScheduleNextTimerTick();

  Machine& machine_;
  AudioMix* mix_;
  std::array<Channel, 3> channels_;
  uint8_t port_b_ = 0;
  // A speaker switched on and off again before its first half-wave ended still pushed the cone
  // out once: that pulse is rendered up to this time (see NoteSpeakerChange).
  uint64_t speaker_on_us_ = 0;
  uint64_t click_until_us_ = 0;
  uint64_t tick_number_ = 0;  // channel 0 periods since its count was loaded
  Scheduler::EventId tick_event_ = 0;
};

}  // namespace vpc
