#include "frontend/sdl/audio_ring.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vpc {
namespace {

std::vector<int16_t> Ramp(int16_t first, size_t frames) {
  std::vector<int16_t> v(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    v[2 * i] = static_cast<int16_t>(first + i);
    v[2 * i + 1] = static_cast<int16_t>(-(first + static_cast<int16_t>(i)));
  }
  return v;
}

TEST(AudioRing, WaitsForThePrefillThenPlaysInOrder) {
  AudioRing ring(64, 8, 32);
  std::vector<int16_t> out(4 * 2, 99);
  ring.Write(Ramp(1, 6).data(), 6);
  ring.Read(out.data(), 4);  // below the prefill mark: silence, nothing taken
  EXPECT_EQ(out, std::vector<int16_t>(8, 0));
  EXPECT_EQ(ring.queued_frames(), 6u);
  ring.Write(Ramp(7, 2).data(), 2);
  ring.Read(out.data(), 4);
  EXPECT_EQ(out, Ramp(1, 4));
  ring.Read(out.data(), 4);
  EXPECT_EQ(out, Ramp(5, 4));
  EXPECT_EQ(ring.underruns(), 0u);
}

TEST(AudioRing, RunningDryFillsWithSilenceAndRefillsBeforePlayingOn) {
  AudioRing ring(64, 4, 32);
  std::vector<int16_t> out(6 * 2);
  ring.Write(Ramp(1, 4).data(), 4);
  ring.Read(out.data(), 6);
  std::vector<int16_t> expected = Ramp(1, 4);
  expected.resize(12, 0);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(ring.underruns(), 1u);
  EXPECT_EQ(ring.audible_underruns(), 1u);
  EXPECT_FALSE(ring.playing());
  ring.Write(Ramp(20, 2).data(), 2);  // below the mark again
  ring.Read(out.data(), 2);
  EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 4), std::vector<int16_t>(4, 0));
  EXPECT_EQ(ring.underruns(), 1u);
}

TEST(AudioRing, SilenceRunningDryIsNotAnAudibleGap) {
  AudioRing ring(64, 2, 32);
  std::vector<int16_t> zeros(4 * 2, 0), out(8 * 2);
  ring.Write(zeros.data(), 4);
  ring.Read(out.data(), 8);
  EXPECT_EQ(ring.underruns(), 1u);
  EXPECT_EQ(ring.audible_underruns(), 0u);
}

TEST(AudioRing, OverfullWritesAreDroppedAndLongQueuesTrimmed) {
  AudioRing ring(16, 2, 8);
  ring.Write(Ramp(1, 20).data(), 20);  // 16 fit
  EXPECT_EQ(ring.dropped_frames(), 4u);
  std::vector<int16_t> out(2 * 2);
  ring.Read(out.data(), 2);  // keeps the newest 8 of 16, plays the first two of those
  EXPECT_EQ(ring.trimmed_frames(), 8u);
  EXPECT_EQ(out, Ramp(9, 2));
  EXPECT_EQ(ring.queued_frames(), 6u);
}

TEST(AudioRing, WrapsAroundAcrossManyBlocksBetweenThreads) {
  AudioRing ring(256, 0, 256);
  constexpr int kFrames = 200000;
  std::thread producer([&] {
    int16_t next = 0;
    int written = 0;
    while (written < kFrames) {
      if (ring.queued_frames() > 200) {
        std::this_thread::yield();
        continue;
      }
      const auto block = Ramp(next, 37);
      ring.Write(block.data(), 37);
      next = static_cast<int16_t>(next + 37);
      written += 37;
    }
  });
  int16_t expected = 0;
  int read = 0;
  bool in_order = true;
  std::vector<int16_t> out(2 * 50);
  while (read < kFrames - 50) {
    if (ring.queued_frames() < 50) {
      std::this_thread::yield();
      continue;
    }
    ring.Read(out.data(), 50);
    for (int i = 0; i < 50; ++i) in_order = in_order && out[2 * i] == expected++;
    read += 50;
  }
  producer.join();
  EXPECT_TRUE(in_order);
  EXPECT_EQ(ring.dropped_frames(), 0u);
}

}  // namespace
}  // namespace vpc
