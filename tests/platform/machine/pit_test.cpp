/*
 * Programs the timer through its I/O ports and checks it by its effects: the output bit and counts
 * read back, the IRQ 0 handler's calls, and the speaker samples that reach the mix. Time passes
 * only in the simulated machine, through AdvanceTo or port accesses, so the results do not depend
 * on the host's speed. The speaker tests attach a sink, program channel 2, open gate and data
 * bits, advance the machine, and finally bring the mix up to date before they inspect samples.
 */
#include "platform/machine/pit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/machine/audio_mix.h"
#include "platform/machine/current.h"
#include "platform/machine/machine.h"

namespace vpc {
namespace {

class PitTest : public ::testing::Test {
 protected:
  Machine machine;
  AudioMix& mix = machine.Add(std::make_unique<AudioMix>());
  // The timer is given the mix's address, so the mix has to be declared above it.
  Pit& pit = machine.Add(std::make_unique<Pit>(machine, &mix));

  // Control byte B0h selects channel 2 with the low byte first, then the high; the mode sits in
  // bits 1 to 3. Mode 3 gives B6h, and a reload of 1000 (3E8h) goes out as E8h, 03h.
  void ProgramChannel2(uint8_t mode, uint16_t reload) {
    machine.Out8(Pit::kControl, static_cast<uint8_t>(0xB0 | (mode << 1)));
    machine.Out8(Pit::kChannel2, static_cast<uint8_t>(reload));
    machine.Out8(Pit::kChannel2, static_cast<uint8_t>(reload >> 8));
  }
};

TEST_F(PitTest, Out2TogglesAboutEvery9_6MicrosecondsWithReload17h) {
  machine.Out8(Pit::kPortB, Pit::kPortBGate2);
  // In mode 3 the output flips every half reload: 23 / 2 = 11.5 clocks at 1.193182 MHz, or 9.64
  // us.
  ProgramChannel2(3, 0x17);
  // Count the changes of port 61h bit 5 over 1000 us of machine time.
  int toggles = 0;
  bool last = machine.In8(Pit::kPortB) & Pit::kPortBOut2;
  const uint64_t start = machine.now_us();
  // The loop ends only because each port read takes machine time; that time must stay below a half
  // period, or toggles would be missed.
  while (machine.now_us() - start < 1000) {
    const bool out = machine.In8(Pit::kPortB) & Pit::kPortBOut2;
    if (out != last) ++toggles;
    last = out;
  }
  // 1000 us / 9.64 us per half period.
  EXPECT_NEAR(toggles, 104, 3);
}

TEST_F(PitTest, GateLowHoldsOut2High) {
  machine.Out8(Pit::kPortB, 0);
  ProgramChannel2(3, 0x17);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(machine.In8(Pit::kPortB) & Pit::kPortBOut2);
}

TEST_F(PitTest, LatchedCountReadsLowThenHigh) {
  machine.Out8(Pit::kPortB, Pit::kPortBGate2);
  ProgramChannel2(2, 1000);
  // Latching freezes a copy of the count. Without it the counter would run on between the two
  // reads, and the halves could belong to different values.
  machine.Out8(Pit::kControl, 0x80);  // latch channel 2
  const uint8_t low = machine.In8(Pit::kChannel2);
  const uint8_t high = machine.In8(Pit::kChannel2);
  const int count = low | (high << 8);
  // Leaves room for fewer than 10 clocks, about 8 us, between loading and latching.
  EXPECT_GT(count, 990);
  EXPECT_LE(count, 1000);
}

// Channel 0 is never programmed here, so this also checks that it runs from the start with the
// full 65536 divisor.
TEST_F(PitTest, Channel0RaisesIrq0AtEighteenPointTwoHertz) {
  machine.Out8(0x21, 0xFE);  // only the timer unmasked
  // The handler captures nothing, so its counter has to be static; it is cleared separately
  // because a repeated run in the same process would keep the old value.
  static int ticks = 0;
  ticks = 0;
  machine.vectors().Set(0x08, [] {
    ++ticks;
    // Acknowledges the interrupt. Without this the controller would hold back further timer
    // interrupts and the count would stop at 1.
    Current().Out8(0x20, 0x20);
  });
  machine.AdvanceTo(machine.now_us() + 10'000'000);
  EXPECT_EQ(ticks, 182);  // 10 s * 1193182 / 65536 = 182.07
}

struct ToneCase {
  uint16_t reload;
  double expected_hz;
};

class SpeakerToneTest : public PitTest, public ::testing::WithParamInterface<ToneCase> {};

class CaptureSink : public AudioSink {
 public:
  void Write(const int16_t* frames, size_t count) override {
    // A frame is a left and a right sample, so count frames are twice as many values.
    samples.insert(samples.end(), frames, frames + 2 * count);
  }
  std::vector<int16_t> samples;
};

TEST_P(SpeakerToneTest, ToneReachesTheMixAtItsFrequency) {
  CaptureSink sink;
  mix.SetSink(&sink);
  ProgramChannel2(3, GetParam().reload);
  // The gate bit lets the counter run and the data bit passes its output to the speaker; the tone
  // needs both.
  machine.Out8(Pit::kPortB, Pit::kPortBGate2 | Pit::kPortBSpeakerData);
  EXPECT_NEAR(pit.SpeakerFrequencyHz(), GetParam().expected_hz, 0.5);
  machine.AdvanceTo(machine.now_us() + 500'000);
  machine.Out8(Pit::kPortB, 0);
  machine.AdvanceTo(machine.now_us() + 100'000);
  mix.AdvanceTo(machine.now_us());
  // Rising edges of the left channel over the tone's half second give its frequency.
  int rising = 0;
  size_t sounding_frames = 0;
  // Starts at the second frame to have a predecessor, and steps by 2 to stay on the left channel.
  for (size_t i = 2; i < sink.samples.size(); i += 2) {
    if (sink.samples[i] != 0) ++sounding_frames;
    if (sink.samples[i - 2] < 0 && sink.samples[i] > 0) ++rising;
  }
  EXPECT_NEAR(rising / 0.5, GetParam().expected_hz, GetParam().expected_hz * 0.02);
  EXPECT_NEAR(static_cast<double>(sounding_frames), 0.5 * AudioMix::kRateHz, 50);
}

INSTANTIATE_TEST_SUITE_P(Tones, SpeakerToneTest,
                         ::testing::Values(ToneCase{1193, 1000.2}, ToneCase{1704, 700.2},
                                           ToneCase{341, 3499.1}));

// A speaker switched on and straight off again (a beep too short for one timer tick) still
// clicks: one pulse as long as the tone's first half-wave, and never less than one frame.
struct ClickCase {
  uint16_t reload;
  uint64_t on_us;
  // The bounds leave slack because a pulse need not begin or end on a frame boundary: 1704 / 2 =
  // 852 clocks is 714 us.
  size_t min_frames;
  size_t max_frames;
};

class SpeakerClickTest : public PitTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SpeakerClickTest, ShortSwitchingIsRenderedAsOnePulse) {
  CaptureSink sink;
  mix.SetSink(&sink);
  machine.AdvanceTo(machine.now_us() + 10'000);
  ProgramChannel2(3, GetParam().reload);
  machine.Out8(Pit::kPortB, Pit::kPortBGate2 | Pit::kPortBSpeakerData);
  machine.AdvanceTo(machine.now_us() + GetParam().on_us);
  machine.Out8(Pit::kPortB, 0);
  // Far longer than the longest half-wave tested, so a stretched pulse has ended before the
  // samples are counted.
  machine.AdvanceTo(machine.now_us() + 20'000);
  mix.AdvanceTo(machine.now_us());
  size_t pulse_frames = 0;
  for (size_t i = 0; i < sink.samples.size(); i += 2) {
    if (sink.samples[i] == 0) continue;
    EXPECT_EQ(sink.samples[i], Pit::kSpeakerAmplitude) << "frame " << i / 2;
    ++pulse_frames;
  }
  EXPECT_GE(pulse_frames, GetParam().min_frames);
  EXPECT_LE(pulse_frames, GetParam().max_frames);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SpeakerClickTest,
    ::testing::Values(ClickCase{1704, 0, 30, 33},   // 700 Hz: a 714 us half-wave
                      ClickCase{542, 0, 9, 11},     // 2200 Hz: 227 us
                      ClickCase{1704, 300, 30, 33}, // switched off inside the first half-wave
                      ClickCase{18, 0, 1, 2}));     // 66 kHz: shorter than a frame

TEST_F(PitTest, SpeakerLeftOnLongerIsNotStretched) {
  CaptureSink sink;
  mix.SetSink(&sink);
  ProgramChannel2(3, 1193);  // 1000 Hz
  machine.Out8(Pit::kPortB, Pit::kPortBGate2 | Pit::kPortBSpeakerData);
  machine.AdvanceTo(machine.now_us() + 10'000);
  machine.Out8(Pit::kPortB, 0);
  // Everything up to the switch-off must have reached the sink by now; a tone frame delivered
  // later would fail the loop below.
  const size_t frames_when_off = sink.samples.size() / 2;
  machine.AdvanceTo(machine.now_us() + 10'000);
  mix.AdvanceTo(machine.now_us());
  for (size_t i = 2 * frames_when_off; i < sink.samples.size(); ++i) ASSERT_EQ(sink.samples[i], 0);
}

}  // namespace
}  // namespace vpc
