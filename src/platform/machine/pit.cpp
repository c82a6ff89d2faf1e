#include "platform/machine/pit.h"

#include <algorithm>

namespace vpc {
namespace {

constexpr uint8_t kControlChannelShift = 6;
constexpr uint8_t kControlAccessShift = 4;
constexpr uint8_t kReadBack = 3;
constexpr int kTimerIrq = 0;

// Rounds down: a full period of 65536 clocks is 54925 us.
uint64_t ClocksToUs(uint64_t clocks) { return clocks * 1000000 / Pit::kInputHz; }

}  // namespace

Pit::Pit(Machine& machine, AudioMix* mix) : machine_(machine), mix_(mix) {
  machine_.io().Map(kChannel0, kControl, this);
  machine_.io().Map(kPortB, kPortB, this);
  for (Channel& ch : channels_) ch.start_us = machine_.now_us();
  // Matches port_b_ starting at 0, whose gate bit is clear; SetGate2 acts only on a difference
  // between the two.
  channels_[2].gate = false;
  ScheduleTimerTick();
  if (mix_) mix_->AddSource(this);
}

Pit::~Pit() {
  // The pending callback holds `this`, so it must not outlive the timer.
  machine_.scheduler().Cancel(tick_event_);
  if (mix_) mix_->RemoveSource(this);
}

uint64_t Pit::ElapsedClocks(const Channel& ch) const {
  // While the gate is low the count stands still at the value SetGate2 saved. Otherwise the time
  // since start_us is added to it; 1000 us make 1193 clocks.
  if (!ch.gate) return ch.frozen_clocks;
  const uint64_t now = machine_.now_us();
  const uint64_t us = now > ch.start_us ? now - ch.start_us : 0;
  return ch.frozen_clocks + us * kInputHz / 1000000;
}

bool Pit::Out(int channel) const {
  const Channel& ch = channels_[channel];
  // Between a mode write and its count, the output rests low in mode 0 and high in the others.
  if (!ch.loaded) return ch.mode != 0;
  const uint64_t elapsed = ElapsedClocks(ch);
  switch (ch.mode) {
    case 0:
    case 1:
      return elapsed >= ch.reload;
    case 3:
    case 7:
      if (!ch.gate) return true;
      // An odd reload spends the extra clock high: with 5, three clocks are high and two low.
      return (elapsed % ch.reload) < (ch.reload + 1) / 2;
    default:  // modes 2, 4, 5: high but for one clock per period
      return !ch.gate || (elapsed % ch.reload) != ch.reload - 1;
  }
}

uint16_t Pit::CurrentCount(int channel) const {
  const Channel& ch = channels_[channel];
  const uint64_t elapsed = ElapsedClocks(ch);
  uint64_t count;
  if (ch.mode == 0 || ch.mode == 1) {
    // One-shot counts run on past zero and wrap at 16 bits: reload 10 after 12 clocks reads 65534.
    count = (ch.reload - (elapsed % 65536) + 65536) % 65536;
  } else if (ch.mode == 3 || ch.mode == 7) {
    // Mode 3 counts down by two, twice per period.
    const uint64_t half = (ch.reload + 1) / 2;
    // With reload 10 the half period is 5 clocks, so clock 3 reads 4 and clock 7 reads 6.
    count = ch.reload - 2 * (elapsed % half);
  } else {
    count = ch.reload - (elapsed % ch.reload);
  }
  // A full count of 65536 does not fit in 16 bits and reads as 0.
  return static_cast<uint16_t>(count);
}

uint8_t Pit::PortRead(uint16_t port) {
  if (port == kPortB) {
    // Only the two stored control bits read back; bits 4 and 5 are computed at each read.
    uint8_t value = port_b_ & (kPortBGate2 | kPortBSpeakerData);
    // DRAM refresh toggles bit 4 every 15 microseconds.
    if ((machine_.now_us() / 15) & 1) value |= kPortBRefresh;
    if (Out(2)) value |= kPortBOut2;
    return value;
  }
  if (port == kControl) return 0xFF;
  return ReadCount(port - kChannel0);
}

void Pit::PortWrite(uint16_t port, uint8_t value) {
  if (port == kPortB) {
    if (mix_) mix_->AdvanceTo(machine_.now_us());
    const bool was_sounding = SpeakerSounding();
    port_b_ = value;
    SetGate2(value & kPortBGate2);
    NoteSpeakerChange(was_sounding);
    return;
  }
  if (port == kControl) {
    WriteControl(value);
    return;
  }
  WriteCount(port - kChannel0, value);
}

void Pit::WriteControl(uint8_t value) {
  const int channel = value >> kControlChannelShift;
  if (channel == kReadBack) {
    // Read-back: latch the counts of the channels named by bits 1..3 when bit 5 is clear.
    if (!(value & 0x20)) {
      for (int i = 0; i < 3; ++i) {
        // Bit 1 names channel 0, bit 2 channel 1 and bit 3 channel 2.
        if (value & (2 << i)) {
          channels_[i].latched = true;
          channels_[i].latch = CurrentCount(i);
          channels_[i].read_high_next = false;
        }
      }
    }
    return;
  }
  Channel& ch = channels_[channel];
  const auto access = static_cast<Access>((value >> kControlAccessShift) & 3);
  // A latch command only captures the count; the mode, the access and the running count stay as
  // they are.
  if (access == Access::kLatch) {
    ch.latched = true;
    ch.latch = CurrentCount(channel);
    ch.read_high_next = false;
    return;
  }
  if (channel == 2 && mix_) mix_->AdvanceTo(machine_.now_us());
  ch.access = access;
  // For example 0xB6 selects channel 2, low then high byte, mode 3. Clearing both byte flags makes
  // the next access start with the low byte again.
  ch.mode = (value >> 1) & 7;
  ch.write_high_next = false;
  ch.read_high_next = false;
  ch.latched = false;
  ch.loaded = false;
}

void Pit::WriteCount(int channel, uint8_t value) {
  Channel& ch = channels_[channel];
  switch (ch.access) {
    case Access::kLow:
      LoadCount(channel, value);
      break;
    case Access::kHigh:
      LoadCount(channel, static_cast<uint32_t>(value) << 8);
      break;
    default:
      if (!ch.write_high_next) {
        // The first byte is only held, and the old count runs on until the second arrives. Low
        // 0xA9 then high 0x04 load 1193, a tone of about 1000 Hz.
        ch.pending_write = value;
        ch.write_high_next = true;
      } else {
        ch.write_high_next = false;
        LoadCount(channel, ch.pending_write | (static_cast<uint32_t>(value) << 8));
      }
      break;
  }
}

uint8_t Pit::ReadCount(int channel) {
  Channel& ch = channels_[channel];
  // A latched count stays until its last byte is read, so both halves belong to one moment.
  // Without a latch, each byte comes from the count at its own read.
  const uint16_t count = ch.latched ? ch.latch : CurrentCount(channel);
  uint8_t result;
  switch (ch.access) {
    case Access::kLow:
      result = static_cast<uint8_t>(count);
      ch.latched = false;
      break;
    case Access::kHigh:
      result = static_cast<uint8_t>(count >> 8);
      ch.latched = false;
      break;
    default:
      if (!ch.read_high_next) {
        result = static_cast<uint8_t>(count);
        ch.read_high_next = true;
      } else {
        result = static_cast<uint8_t>(count >> 8);
        ch.read_high_next = false;
        ch.latched = false;
      }
      break;
  }
  return result;
}

void Pit::LoadCount(int channel, uint32_t count) {
  if (channel == 2 && mix_) mix_->AdvanceTo(machine_.now_us());
  Channel& ch = channels_[channel];
  // Keeping reload in 1..65536 also means the divisions and remainders by it never meet zero.
  ch.reload = count == 0 ? 65536 : count;  // a count of 0 means 65 536
  ch.loaded = true;
  ch.start_us = machine_.now_us();
  ch.frozen_clocks = 0;
  // Moves the tick to the new start time; the old event would still follow the former count.
  if (channel == 0) ScheduleTimerTick();
}

void Pit::SetGate2(bool gate) {
  Channel& ch = channels_[2];
  // Writes that change only other bits of port B must not restart the count.
  if (gate == ch.gate) return;
  if (!gate) {
    // Must run before ch.gate changes, because ElapsedClocks returns the old frozen value once the
    // gate is low.
    ch.frozen_clocks = ElapsedClocks(ch);
  } else {
    // A rising gate restarts modes 1, 2, 3 and 5; mode 0 resumes where it stopped.
    if (ch.mode != 0 && ch.mode != 4) ch.frozen_clocks = 0;
    ch.start_us = machine_.now_us();
  }
  ch.gate = gate;
}

void Pit::ScheduleTimerTick() {
  // Id 0 stands for no event: the scheduler numbers from 1 and ignores unknown ids.
  machine_.scheduler().Cancel(tick_event_);
  tick_event_ = 0;
  tick_number_ = 0;
  const Channel& ch = channels_[0];
  if (!ch.loaded || ch.mode == 0 || ch.mode == 1) return;  // one-shot modes raise no tick
  ScheduleNextTimerTick();
}

void Pit::ScheduleNextTimerTick() {
  // Tick times are computed from the start of the count, never accumulated, so they do not drift.
  ++tick_number_;
  const Channel& ch = channels_[0];
  // At reload 65536 the third tick falls 164776 us after the start, where adding 54925 three times
  // would give 164775.
  const uint64_t at = ch.start_us + ClocksToUs(tick_number_ * ch.reload);
  tick_event_ = machine_.scheduler().Schedule(at, [this]() {
    machine_.PulseIrq(kTimerIrq);
    ScheduleNextTimerTick();
  });
}

double Pit::SpeakerFrequencyHz() const {
  const Channel& ch = channels_[2];
  // The tone needs both the gate and the data bit; either one clear means silence.
  if ((port_b_ & (kPortBGate2 | kPortBSpeakerData)) != (kPortBGate2 | kPortBSpeakerData)) return 0;
  if (ch.mode != 3 && ch.mode != 7) return 0;
  return static_cast<double>(kInputHz) / ch.reload;
}

bool Pit::SpeakerSounding() const { return SpeakerFrequencyHz() != 0 && channels_[2].loaded; }

void Pit::NoteSpeakerChange(bool was_sounding) {
  const bool sounding = SpeakerSounding();
  const uint64_t now = machine_.now_us();
  if (!was_sounding && sounding) {
    speaker_on_us_ = now;
  } else if (was_sounding && !sounding) {
    // A rising gate starts mode 3 with its output high, so even a pulse of a few microseconds
    // moves the cone: a click. It is rendered as the tone's first half-wave, and never shorter
    // than one output frame, so that it reaches the mix however briefly the bits were set.
    const uint64_t half_wave_us = ClocksToUs((channels_[2].reload + 1) / 2);
    const uint64_t one_frame_us = 1000000 / AudioMix::kRateHz + 1;
    const uint64_t shortest_us = std::max(half_wave_us, one_frame_us);
    if (now - speaker_on_us_ < shortest_us) click_until_us_ = speaker_on_us_ + shortest_us;
  }
}

void Pit::Render(int32_t* mix, size_t frames, uint64_t first_frame) {
  if (!SpeakerSounding()) {
    // The rest of a click whose speaker has already been switched off.
    for (size_t i = 0; i < frames; ++i) {
      if (AudioMix::TimeOfFrameUs(first_frame + i) >= click_until_us_) break;
      mix[2 * i] += kSpeakerAmplitude;
      mix[2 * i + 1] += kSpeakerAmplitude;
    }
    return;
  }
  // The speaker sounds a tone only when its data bit passes channel 2's square wave through.
  const Channel& ch = channels_[2];
  for (size_t i = 0; i < frames; ++i) {
    const uint64_t t_us = AudioMix::TimeOfFrameUs(first_frame + i);
    const uint64_t since = t_us > ch.start_us ? t_us - ch.start_us : 0;
    const uint64_t clocks = since * kInputHz / 1000000;
    const int32_t level =
        (clocks % ch.reload) < (ch.reload + 1) / 2 ? kSpeakerAmplitude : -kSpeakerAmplitude;
    mix[2 * i] += level;
    mix[2 * i + 1] += level;
  }
}
}  // namespace vpc
