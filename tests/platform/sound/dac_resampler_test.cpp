#include "platform/sound/dac_resampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine/audio_mix.h"

namespace vpc {
namespace {

constexpr uint64_t kNsPerFrame = 1'000'000'000ull / AudioMix::kRateHz;

std::vector<int32_t> RenderFrames(DacResampler& dac, uint64_t first_frame, size_t frames) {
  std::vector<int32_t> mix(frames * 2, 0);
  dac.Render(mix.data(), frames, first_frame, 1.0, 1.0);
  return mix;
}

TEST(DacResamplerTest, InterpolatesBetweenLevelsBehindMachineTime) {
  DacResampler dac;
  // A ramp 0 -> 1000 over 100 µs, then held.
  dac.Push(1'000'000, 0, 0, 64);
  dac.Push(1'100'000, 1000, -1000, 64);
  const uint64_t start_ns = 1'000'000 + DacResampler::kDelayNs;
  const uint64_t first = start_ns / kNsPerFrame + 1;
  const std::vector<int32_t> mix = RenderFrames(dac, first, 10);
  int32_t last = -1;
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_GE(mix[2 * i], 0);
    EXPECT_LE(mix[2 * i], 1000);
    EXPECT_EQ(mix[2 * i + 1], -mix[2 * i]);
    EXPECT_GE(mix[2 * i], last) << "frame " << i;
    last = mix[2 * i];
  }
  EXPECT_EQ(last, 1000);
}

// Nobody rendered for a long time, so the oldest levels were dropped; the kept level is then
// later than the frames asked for. The output holds the levels it has, never a wild value.
TEST(DacResamplerTest, LevelsDroppedUnrenderedNeverGiveAWildValue) {
  DacResampler dac;
  constexpr size_t kMaxPending = 8;
  for (int i = 0; i < 100; ++i) {
    dac.Push(static_cast<uint64_t>(i) * 100'000, static_cast<int16_t>(i % 2 ? 500 : -500), 0, kMaxPending);
  }
  const std::vector<int32_t> mix = RenderFrames(dac, 0, 44100 * 10 / 1000);  // the first 10 ms
  for (size_t i = 0; i < mix.size(); i += 2) {
    ASSERT_GE(mix[i], -500) << "frame " << i / 2;
    ASSERT_LE(mix[i], 500) << "frame " << i / 2;
  }
}

}  // namespace
}  // namespace vpc
