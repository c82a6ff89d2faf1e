/*
 * Drives the ring that carries stereo frames from the machine to the sound device, and checks what
 * each read returns and what the counters say. The constructor takes the capacity, the target
 * level, the level beyond which the queue is trimmed and the rate steering. Most cases turn the
 * steering off and use numbered frames, so each lost, repeated or inserted frame can be seen. One
 * case runs a producer and a consumer on two threads, and the last one turns the steering on and
 * listens for jumps in a sine.
 */
#include "frontend/sdl/audio_ring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

namespace vpc {
namespace {

constexpr double kExactRate = 0;  // no rate steering: what is read is exactly what was written

// The left channel counts up from first and the right one is its negative, so swapped or shifted
// channels show up. Tests that look for silence start at 1 or above, because a frame of value 0
// would be silence itself.
std::vector<int16_t> Ramp(int16_t first, size_t frames) {
  std::vector<int16_t> v(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    v[2 * i] = static_cast<int16_t>(first + i);
    v[2 * i + 1] = static_cast<int16_t>(-(first + static_cast<int16_t>(i)));
  }
  return v;
}

std::vector<int16_t> Silence(size_t frames) { return std::vector<int16_t>(frames * 2, 0); }

std::vector<int16_t> Concat(std::vector<int16_t> a, const std::vector<int16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(AudioRing, StartsASoundAtTheTargetLevelThenPlaysInOrder) {
  AudioRing ring(64, 8, 32, kExactRate);
  std::vector<int16_t> out(4 * 2, 99);
  ring.Write(Ramp(1, 6).data(), 6);
  ring.Read(out.data(), 4);  // 6 queued, 8 wanted: two frames of silence go first
  EXPECT_EQ(out, Concat(Silence(2), Ramp(1, 2)));
  EXPECT_EQ(ring.queued_frames(), 4u);
  // This makes 6 queued frames, still below the target of 8. The sound has already begun, so no
  // more silence goes in and the count stays at 2.
  ring.Write(Ramp(7, 2).data(), 2);
  ring.Read(out.data(), 4);
  EXPECT_EQ(out, Ramp(3, 4));
  EXPECT_EQ(ring.underruns(), 0u);
  EXPECT_EQ(ring.inserted_silence_frames(), 2u);
}

TEST(AudioRing, ALateProducerInASoundMakesOneGapThatRestoresTheTarget) {
  AudioRing ring(64, 6, 32, kExactRate);
  std::vector<int16_t> out(4 * 2);
  ring.Write(Ramp(1, 6).data(), 6);
  ring.Read(out.data(), 4);
  EXPECT_EQ(out, Ramp(1, 4));
  ring.Write(Ramp(7, 1).data(), 1);  // late: 3 queued where 4 are needed
  ring.Read(out.data(), 4);
  // The gap comes first and only one frame is played, which leaves frames 6 and 7 queued. The next
  // block of 4 then brings the level back to 6, the target. Playing all 3 queued frames first
  // would leave the queue empty and the next read short of the target again.
  EXPECT_EQ(out, Concat(Silence(3), Ramp(5, 1)));
  EXPECT_EQ(ring.underruns(), 1u);
  int16_t next = 8;
  int16_t expected = 6;
  for (int i = 0; i < 3; ++i) {
    ring.Write(Ramp(next, 4).data(), 4);
    next = static_cast<int16_t>(next + 4);
    EXPECT_EQ(ring.queued_frames(), 6u) << "read " << i;
    ring.Read(out.data(), 4);
    EXPECT_EQ(out, Ramp(expected, 4)) << "read " << i;
    expected = static_cast<int16_t>(expected + 4);
  }
  EXPECT_EQ(ring.underruns(), 1u);
}

TEST(AudioRing, SilenceIsDroppedOrPaddedToHoldTheTargetUnheard) {
  AudioRing ring(64, 8, 32, kExactRate);
  std::vector<int16_t> out(4 * 2, 99);
  ring.Write(Silence(20).data(), 20);
  ring.Read(out.data(), 4);
  EXPECT_EQ(out, Silence(4));
  // Of the 20 silent frames, 12 are thrown away to come down to the target of 8. The read then
  // takes 4 and leaves 4.
  EXPECT_EQ(ring.skipped_silence_frames(), 12u);
  EXPECT_EQ(ring.queued_frames(), 4u);
  ring.Read(out.data(), 4);  // 4 queued, 8 wanted: silence comes from nowhere, nothing is taken
  EXPECT_EQ(out, Silence(4));
  EXPECT_EQ(ring.inserted_silence_frames(), 4u);
  EXPECT_EQ(ring.queued_frames(), 4u);
  EXPECT_EQ(ring.underruns(), 0u);
}

TEST(AudioRing, ASoundStartsAtTheSameLevelHoweverMuchSilenceWasQueuedBeforeIt) {
  for (const size_t silence : {0u, 3u, 10u, 40u}) {
    // The limit of 48 is above the largest fill of 40 + 6 frames, so trimming does not interfere
    // here.
    AudioRing ring(64, 8, 48, kExactRate);
    ring.Write(Silence(silence).data(), silence);
    // The write position is taken before the sound is written, so it names the sound's first
    // frame.
    const uint64_t first_sound = ring.write_position();
    ring.Write(Ramp(1, 6).data(), 6);
    std::vector<int16_t> out(4 * 2, 99);
    ring.Read(out.data(), 4);
    EXPECT_EQ(out, Concat(Silence(2), Ramp(1, 2))) << silence << " frames of silence";
    size_t index = 0;
    ASSERT_TRUE(ring.OutputIndexOf(first_sound, &index)) << silence << " frames of silence";
    // The output holds two silent frames and then the sound's frames 0 and 1. Frame 0 is therefore
    // at index 2, and frame 2 has no index yet.
    EXPECT_EQ(index, 2u) << silence << " frames of silence";
    EXPECT_FALSE(ring.OutputIndexOf(first_sound + 2, &index)) << "still queued";
  }
}

TEST(AudioRing, OverfullWritesAreDroppedAndAStalledQueueIsTrimmed) {
  AudioRing ring(16, 2, 8, kExactRate);
  ring.Write(Ramp(1, 20).data(), 20);  // 16 fit
  EXPECT_EQ(ring.dropped_frames(), 4u);
  std::vector<int16_t> out(2 * 2);
  ring.Read(out.data(), 2);  // 16 queued, beyond 8: back to the target, keeping the newest
  // The last 4 of the 20 frames were dropped when writing, so 1 to 16 are queued. Going down to
  // the target of 2 removes 14 and leaves 15 and 16.
  EXPECT_EQ(ring.trimmed_frames(), 14u);
  EXPECT_EQ(out, Ramp(15, 2));
  EXPECT_EQ(ring.queued_frames(), 0u);
}

TEST(AudioRing, WrapsAroundAcrossManyBlocksBetweenThreads) {
  // A target of 0 adds no silence at the start, and a limit equal to the capacity rules out
  // trimming. What is left to test is the wrapping and the order between threads.
  AudioRing ring(256, 0, 256, kExactRate);
  constexpr int kFrames = 200000;
  std::thread producer([&] {
    int16_t next = 1;
    int written = 0;
    while (written < kFrames) {
      // A block is written only at 200 queued frames or fewer, and 200 + 37 = 237 fits in 256, so
      // nothing may be dropped.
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
  int16_t expected = 1;
  int read = 0;
  bool in_order = true;
  std::vector<int16_t> out(2 * 50);
  // The reader stops after 199950 frames, and the producer writes at least 200000, so the reader
  // does not wait for frames that never come.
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
  EXPECT_EQ(ring.underruns(), 0u);
}

// The producer's clock a little fast or slow against the device's, over about 46 s of sound.
TEST(AudioRing, FollowsAFasterOrSlowerProducerWithoutGapsOrClicks) {
  constexpr size_t kRead = 1024;
  constexpr size_t kTarget = 1120;
  constexpr int kReads = 2000;
  constexpr double kAmplitude = 10000;
  constexpr size_t kPeriodFrames = 100;
  // The largest step between neighbouring frames of that sine is 628; a gap or a cut is far more.
  constexpr int kMaxStep = 700;
  std::vector<int16_t> sine(kPeriodFrames);
  for (size_t i = 0; i < kPeriodFrames; ++i) {
    sine[i] = static_cast<int16_t>(std::lround(kAmplitude * std::sin(2 * std::numbers::pi * static_cast<double>(i) / kPeriodFrames)));
  }
  for (const size_t per_read : {1021u, 1024u, 1027u}) {
    // The fourth argument is left out, so the ring's default steering is at work.
    AudioRing ring(8192, kTarget, 4096);
    uint64_t produced = 0;
    const auto produce = [&](size_t frames) {
      std::vector<int16_t> block(frames * 2);
      // The count runs on from block to block, so the sine has no break of its own where two
      // blocks meet.
      for (size_t i = 0; i < frames; ++i, ++produced) block[2 * i] = block[2 * i + 1] = sine[produced % kPeriodFrames];
      ring.Write(block.data(), frames);
    };
    // With the first block in the loop this fills the queue to exactly the target, so the sound
    // starts without silence in front.
    produce(kTarget - per_read);
    std::vector<int16_t> out(kRead * 2);
    int largest_step = 0;
    int16_t previous = 0;
    for (int r = 0; r < kReads; ++r) {
      produce(per_read);
      ring.Read(out.data(), kRead);
      for (size_t i = 0; i < kRead; ++i) {
        largest_step = std::max(largest_step, std::abs(out[2 * i] - previous));
        previous = out[2 * i];
      }
    }
    // For 1027 frames a read this is 3 / 1024, about 0.0029. The tolerance of 0.0005 is small
    // enough to tell the fast, equal and slow producers apart.
    const double clock_difference = (static_cast<double>(per_read) - kRead) / kRead;
    EXPECT_EQ(ring.underruns(), 0u) << per_read << " frames a read";
    EXPECT_EQ(ring.trimmed_frames(), 0u) << per_read << " frames a read";
    EXPECT_LE(largest_step, kMaxStep) << per_read << " frames a read";
    EXPECT_NEAR(ring.rate_deviation(), clock_difference, 0.0005) << per_read << " frames a read";
    // The level is measured after a read, so one block is added to get the level that the next
    // read would find.
    EXPECT_NEAR(static_cast<double>(ring.queued_frames() + per_read), static_cast<double>(kTarget), 48)
        << per_read << " frames a read";
  }
}

}  // namespace
}  // namespace vpc
