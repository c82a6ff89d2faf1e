#include "ui/timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/audio_mix.h"
#include "platform/machine/pit.h"
#include "ui/ui_fixture.h"

namespace {

constexpr double kTickUs = 65536.0 * 1000000.0 / vpc::Pit::kInputHz;  // about 54 925 us

// The audio mix as a headless capture sees it: one channel of every frame.
class Capture final : public vpc::AudioSink {
 public:
  void Write(const int16_t* stereo_frames, size_t frames) override {
    for (size_t i = 0; i < frames; ++i) samples.push_back(stereo_frames[2 * i]);
  }
  std::vector<int16_t> samples;
};

// A stretch of sound in the capture: where it starts and ends, and its frequency.
struct Tone {
  double start_ms = 0;
  double length_ms = 0;
  double frequency_hz = 0;
};

std::vector<Tone> Tones(const std::vector<int16_t>& samples) {
  std::vector<Tone> tones;
  const double ms_per_frame = 1000.0 / vpc::AudioMix::kRateHz;
  size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    const size_t start = i;
    size_t rises = 0;
    size_t first_rise = 0, last_rise = 0;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      if (i > start && samples[i] > 0 && samples[i - 1] < 0) {
        if (rises == 0) first_rise = i;
        last_rise = i;
        ++rises;
      }
    }
    Tone tone;
    tone.start_ms = start * ms_per_frame;
    tone.length_ms = (i - start) * ms_per_frame;
    if (rises > 1) tone.frequency_hz = (rises - 1) * 1000.0 / ((last_rise - first_rise) * ms_per_frame);
    tones.push_back(tone);
  }
  return tones;
}

class TimingTest : public ui_testing::UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    mix.SetSink(&capture);
    mix.AdvanceTo(machine.now_us());
    capture.samples.clear();
  }
  void TearDown() override { mix.SetSink(nullptr); }

  // Waits until just after a tick change, so that a wait of n tick changes lasts n whole ticks.
  void AlignToTick() {
    const uint32_t first = Ticks();
    while (Ticks() == first) vpc::CpuRelax();
  }

  std::vector<Tone> Captured() {
    mix.AdvanceTo(machine.now_us() + 10000);
    return Tones(capture.samples);
  }

  Capture capture;
};

struct DelayCase {
  uint16_t ms;
  uint32_t ticks;
};

class DelayTest : public TimingTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, WaitsRoundedMillisecondsOverTheTickLengthInTickChanges) {
  EXPECT_EQ(DelayTicks(GetParam().ms), GetParam().ticks);
  // Start half-way through a tick, so the wait ends on a tick change whatever the phase.
  AlignToTick();
  machine.AdvanceTo(machine.now_us() + static_cast<uint64_t>(kTickUs / 2));
  const uint32_t before = Ticks();
  const uint64_t start_us = machine.now_us();
  Delay(GetParam().ms);
  EXPECT_EQ(Ticks() - before, GetParam().ticks);
  const double waited_ticks = (machine.now_us() - start_us) / kTickUs;
  if (GetParam().ticks == 0) {
    EXPECT_LT(waited_ticks, 0.01);
  } else {
    EXPECT_GT(waited_ticks, GetParam().ticks - 1.0);
    EXPECT_LE(waited_ticks, GetParam().ticks + 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Milliseconds, DelayTest,
                         ::testing::Values(DelayCase{0, 0}, DelayCase{1, 0}, DelayCase{27, 0}, DelayCase{28, 1},
                                           DelayCase{82, 1}, DelayCase{83, 2}, DelayCase{150, 3},
                                           DelayCase{1000, 18}, DelayCase{65535, 1193}));

TEST_F(TimingTest, SpeakerSoundsTheToneUntilSwitchedOff) {
  SpeakerOn(1000);
  EXPECT_NEAR(pit.SpeakerFrequencyHz(), 1000, 1);
  EXPECT_EQ(pit.Mode(2), 3);
  EXPECT_EQ(pit.Reload(2), 1193u);
  SpeakerOff();
  EXPECT_EQ(pit.SpeakerFrequencyHz(), 0);
  EXPECT_EQ(vpc::In8(vpc::Pit::kPortB) & 0x03, 0);
  SpeakerOn(18);  // below 19 Hz: nothing
  EXPECT_EQ(pit.SpeakerFrequencyHz(), 0);
}

TEST_F(TimingTest, ErrorBeepSounds700HzForFourTicks) {
  AlignToTick();
  ErrorBeep();
  EXPECT_EQ(pit.SpeakerFrequencyHz(), 0);
  const std::vector<Tone> tones = Captured();
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].frequency_hz, 700, 3);
  // Round (200 / 54.945) = 4 tick changes, from just after a change: four whole ticks.
  EXPECT_NEAR(tones[0].length_ms, 4 * kTickUs / 1000, 1.5);
}

TEST_F(TimingTest, BeepTooShortForATickIsStillAClick) {
  // 10 ms rounds to no tick: the speaker goes on and off at once, which a PC speaker clicks.
  Beep(3500, 10);
  const std::vector<Tone> tones = Captured();
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_GT(tones[0].length_ms, 0.1);
  EXPECT_LT(tones[0].length_ms, 1.0);
}

TEST_F(TimingTest, BeepBelow19HzIsSilentButWaits) {
  const uint64_t start_us = machine.now_us();
  Beep(10, 200);
  EXPECT_GT(machine.now_us() - start_us, 3 * kTickUs);
  EXPECT_TRUE(Captured().empty());
}

TEST_F(TimingTest, AlarmBeepAlternates440And2200HzOneTickEach) {
  AlignToTick();
  AlarmBeep();
  mix.AdvanceTo(machine.now_us() + 10000);
  // The tones follow each other with no silence between them worth a frame, so they are told
  // apart by their half periods: about 50 frames at 440 Hz, 10 at 2200 Hz.
  struct Run {
    int hz;
    size_t frames;
  };
  const std::vector<int16_t>& s = capture.samples;
  std::vector<size_t> flips;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] != 0 && s[i - 1] != 0 && (s[i] > 0) != (s[i - 1] > 0)) flips.push_back(i);
  }
  std::vector<Run> runs;
  for (size_t j = 1; j < flips.size(); ++j) {
    const size_t half = flips[j] - flips[j - 1];
    const int hz = half > 30 ? 440 : 2200;
    if (runs.empty() || runs.back().hz != hz) runs.push_back({hz, 0});
    runs.back().frames += half;
  }
  std::string seen;
  for (const Run& run : runs) seen += std::to_string(run.hz) + " Hz " + std::to_string(run.frames) + " frames; ";
  ASSERT_EQ(runs.size(), 4u) << seen;
  const double frames_per_tick = kTickUs / 1e6 * vpc::AudioMix::kRateHz;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].hz, i % 2 ? 2200 : 440) << "tone " << i;
    // Counted from flip to flip, a run may miss up to a half period at either end.
    EXPECT_NEAR(static_cast<double>(runs[i].frames), frames_per_tick, 110) << "tone " << i;
  }
}

}  // namespace
