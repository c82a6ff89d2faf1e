#include "sound/playback_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"
#include "sound/xms_client.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

using vpc::SoundBlasterKind;

// A deterministic pattern that is not silence anywhere: a fixed-seed linear congruential
// sequence, kept away from 80h so that padding cannot be mistaken for data.
std::vector<uint8_t> Pattern(size_t n, uint32_t seed = 12345) {
  std::vector<uint8_t> v(n);
  uint32_t x = seed;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    // Takes bits 16 to 23 of the state, because the low bits of such a generator repeat after very
    // short periods.
    uint8_t b = static_cast<uint8_t>(x >> 16);
    // 00h is replaced as well as 80h, because runs that reach the card as 16-bit data are padded
    // with 00h.
    if (b == 0x80 || b == 0x00) b = 0x42;
    v[i] = b;
  }
  return v;
}

// The index counts 16-bit samples, not bytes: in stereo data, frame f has its two channels at 2 *
// f and 2 * f + 1.
int16_t S16(const std::vector<uint8_t>& d, size_t i) { return Sample16(d, i); }

class EngineTest : public SoundFixture {
 protected:
  void Prepare(const vpc::SoundBlasterConfig& card) {
    BootAndConfigure(card);
    SpyOnDsp();
  }
  FarPtr Load(const std::vector<uint8_t>& data) {
    block = DosAlloc(static_cast<uint32_t>(data.size()));
    EXPECT_FALSE(block.null());
    std::memcpy(block.data(), data.data(), data.size());
    return block;
  }
  // `data` in a new XMS block (0 when it cannot be had); the block is freed by Close.
  uint16_t LoadXms(const std::vector<uint8_t>& data) {
    if (!XmsInit()) return 0;
    xms_block = XmsAlloc(static_cast<uint32_t>(data.size()));
    if (xms_block == 0) return 0;
    const FarPtr staging = Load(data);
    if (!XmsMove(0, XmsConventional(staging), xms_block, 0, static_cast<uint32_t>(data.size()))) return 0;
    return xms_block;
  }
  // Plays `data` to its end from conventional memory; returns the start's result.
  int Play(const std::vector<uint8_t>& data, int format, uint16_t rate) {
    EXPECT_EQ(OpenPlayback(), 0);
    const int r = StartPlayback(format, rate, SourceKind::kConventional, Load(data), 0,
                                static_cast<uint32_t>(data.size()) / static_cast<uint32_t>(BytesPerFrame(format)));
    WaitSoundEnd();
    Sync();
    return r;
  }
  void Close() {
    ClosePlayback();
    DosFree(block);
    block = FarPtr{};
    if (xms_block) XmsFree(xms_block);
    xms_block = 0;
  }
  // The tap holds `expected`, then only silence (the padding and the final half's beginning).
  void ExpectPlayed(const std::vector<uint8_t>& expected, size_t skip = 0, uint8_t silence = 0x80) {
    ASSERT_GE(tap.size(), skip + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), tap.begin() + static_cast<long>(skip)))
        << "the card did not play the data as converted";
    for (size_t i = skip + expected.size(); i < tap.size(); ++i) {
      ASSERT_EQ(tap[i], silence) << "at " << i;
    }
  }
  FarPtr block;
  uint16_t xms_block = 0;
};

TEST_F(EngineTest, Sb2Plays22kMonoByAutoInit) {
  Prepare(Card(SoundBlasterKind::kSb2));
  // 5000 bytes fill two halves of 2048 and put 904 into a third, which is padded with 1144 bytes
  // of silence.
  const auto data = Pattern(5000);
  ASSERT_EQ(Play(data, kFormat8Mono, 22050), 0);
  // The size after 48h is sent low byte first and less one: FF 07 is 07FFh = 2047, for a half of
  // 2048 bytes.
  EXPECT_EQ(DspBytes(), (std::vector<uint8_t>{0xD1, 0x48, 0xFF, 0x07, 0x40, 0xD2, 0x1C}));
  ExpectPlayed(data);
  // Both data halves and the padded one, then at most the beginning of the silent half.
  EXPECT_GE(tap.size(), 3u * 2048);
  EXPECT_LT(tap.size(), 4u * 2048);
  EXPECT_EQ(SoundState(), 0);
  EXPECT_TRUE(dma->Masked(1));
  Close();
  EXPECT_EQ(machine->vectors().Get(0x0D), nullptr);
}

TEST_F(EngineTest, Sb2Plays44kMonoAtHighSpeed) {
  Prepare(Card(SoundBlasterKind::kSb2));
  const auto data = Pattern(4096);
  ASSERT_EQ(Play(data, kFormat8Mono, 44100), 0);
  // Same block size as at 22 050 Hz, but the rate byte changes and the transfer starts with 90h,
  // the high-speed command, instead of 1Ch.
  EXPECT_EQ(DspBytes(), (std::vector<uint8_t>{0xD1, 0x48, 0xFF, 0x07, 0x40, 0xE9, 0x90}));
  ExpectPlayed(data);
  Close();
}

TEST_F(EngineTest, Sb1Drops44kToEverySecondFrameWithSingleCycleRestarts) {
  Prepare(Card(SoundBlasterKind::kSb1));
  const auto data = Pattern(8192);
  ASSERT_EQ(Play(data, kFormat8Mono, 44100), 0);
  std::vector<uint8_t> expected;
  // 8192 source bytes become 4096 played ones, which the card takes as four blocks of 1024.
  for (size_t i = 0; i < data.size(); i += 2) expected.push_back(data[i]);
  ExpectPlayed(expected);
  const std::vector<uint8_t> bytes = DspBytes();
  // Block size, 22 050 Hz, then a single-cycle block of 1024 bytes at every interrupt.
  const std::vector<uint8_t> start = {0xD1, 0x48, 0xFF, 0x03, 0x40, 0xD2, 0x14, 0xFF, 0x03};
  ASSERT_GE(bytes.size(), start.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9), start);
  // Four data blocks: three restarts; the interrupt that finds the end restarts nothing.
  EXPECT_EQ(bytes.size(), start.size() + 3 * 3);
  for (size_t i = start.size(); i + 2 < bytes.size(); i += 3) {
    EXPECT_EQ(bytes[i], 0x14);
    EXPECT_EQ(bytes[i + 1], 0xFF);
    EXPECT_EQ(bytes[i + 2], 0x03);
  }
  Close();
}

TEST_F(EngineTest, ProPlays44kSixteenBitStereoAsHalfRateEightBitAfterTheStereoStart) {
  Prepare(Card(SoundBlasterKind::kSbPro));
  const auto data = Pattern(4 * 2048);  // 2048 frames
  ASSERT_EQ(Play(data, kFormat16Stereo, 44100), 0);
  // The stereo start plays a single byte (length 00 00, less one). Then a half of 2048 source
  // bytes holds 512 frames, of which 256 are kept at two bytes each: 512 bytes, sent as FF 01. The
  // rate byte E9 equals that of 44 100 Hz mono, since 22 050 stereo frames are 44 100 bytes a
  // second.
  EXPECT_EQ(DspBytes(), (std::vector<uint8_t>{0xD1, 0x40, 0xCE, 0x14, 0x00, 0x00,  // the stereo start
                                              0x48, 0xFF, 0x01, 0x40, 0xE9, 0x90}));
  std::vector<uint8_t> expected;
  // Every second frame is dropped whole, so left and right stay paired.
  for (size_t f = 0; f < 2048; f += 2) {
    expected.push_back(To8(S16(data, 2 * f)));
    expected.push_back(To8(S16(data, 2 * f + 1)));
  }
  EXPECT_EQ(tap[0], 0x80);  // the one byte of the stereo start
  ExpectPlayed(expected, 1);
  // Stereo off and the filter back as it was.
  EXPECT_EQ(sb->mixer_register(0x0E), 0x00);
  Close();
}

TEST_F(EngineTest, ProKeepsTheFilterStateItFound) {
  Prepare(Card(SoundBlasterKind::kSbPro));
  // With the filter switched off beforehand, the register must read 20h after the sound, not the
  // 00h of the previous test.
  SetOutputFilter(false);
  ASSERT_EQ(Play(Pattern(2048), kFormat8Stereo, 22050), 0);
  EXPECT_EQ(sb->mixer_register(0x0E), 0x20);
  Close();
}

TEST_F(EngineTest, Sb16PlaysSixteenBitStereoNativelyOnItsWordChannel) {
  Prepare(Card(SoundBlasterKind::kSb16));
  const auto data = Pattern(10000);
  ASSERT_EQ(Play(data, kFormat16Stereo, 44100), 0);
  // Here the rate is sent as a plain number, high byte first: AC44h = 44 100. The length counts
  // 16-bit samples, so FF 03 means 1024 samples, again a half of 2048 bytes.
  EXPECT_EQ(DspBytes(), (std::vector<uint8_t>{0xD1, 0x41, 0xAC, 0x44, 0xB6, 0x30, 0xFF, 0x03}));
  EXPECT_EQ(CurrentDmaChannel, 5);
  ExpectPlayed(data, 0, 0x00);
  Close();
}

TEST_F(EngineTest, Sb16CarriesSixteenBitDataOnTheEightBitChannelWhenBothAreOne) {
  const auto card = Card(SoundBlasterKind::kSb16, 0x220, 5, 1, 1);
  Prepare(card);
  // The engine's own setting has to agree with the card built above, whose 16-bit channel is also
  // 1.
  SetSbParam(kSbParamDma16, 1);
  const auto data = Pattern(6000);
  ASSERT_EQ(Play(data, kFormat16Mono, 22050), 0);
  EXPECT_EQ(CurrentDmaChannel, 1);
  // The length still counts samples although the data goes over the byte-wide channel: 03FFh + 1 =
  // 1024.
  EXPECT_EQ(DspBytes(), (std::vector<uint8_t>{0xD1, 0x41, 0x56, 0x22, 0xB6, 0x10, 0xFF, 0x03}));
  ExpectPlayed(data, 0, 0x00);
  Close();
}

TEST_F(EngineTest, Sb16EightBitFormats) {
  const struct {
    int format;
    std::vector<uint8_t> tail;
  } cases[] = {{kFormat8Mono, {0xC6, 0x00, 0xFF, 0x07}}, {kFormat8Stereo, {0xC6, 0x20, 0xFF, 0x07}}};
  for (const auto& c : cases) {
    Prepare(Card(SoundBlasterKind::kSb16));
    const auto data = Pattern(3000);
    ASSERT_EQ(Play(data, c.format, 11025), 0);
    const auto bytes = DspBytes();
    // Compares the transfer command alone. Mono and stereo share the length of 2048 bytes and
    // differ in the mode byte, 00h or 20h.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), c.tail);
    EXPECT_EQ(CurrentDmaChannel, 1);
    ExpectPlayed(data);
    Close();
  }
}

TEST_F(EngineTest, Sb2AveragesEightBitStereoToMono) {
  Prepare(Card(SoundBlasterKind::kSb2));
  const auto data = Pattern(4096);
  ASSERT_EQ(Play(data, kFormat8Stereo, 22050), 0);
  std::vector<uint8_t> expected;
  // The sum is computed as int, so it cannot overflow a byte, and the half is cut off: (200 + 101)
  // / 2 gives 150.
  for (size_t f = 0; f < 2048; ++f) expected.push_back(static_cast<uint8_t>((data[2 * f] + data[2 * f + 1]) / 2));
  ExpectPlayed(expected);
  // Each half of 2048 source bytes is 1024 bytes on the card.
  const auto bytes = DspBytes();
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 4), (std::vector<uint8_t>{0x48, 0xFF, 0x03}));
  Close();
}

TEST_F(EngineTest, Sb2TurnsSixteenBitIntoEightBit) {
  Prepare(Card(SoundBlasterKind::kSb2));
  const auto data = Pattern(4000);
  ASSERT_EQ(Play(data, kFormat16Mono, 11025), 0);
  std::vector<uint8_t> expected;
  for (size_t i = 0; i < 2000; ++i) expected.push_back(To8(S16(data, i)));
  // The padding is 80h although the source is 16-bit, because the card receives 8-bit data.
  ExpectPlayed(expected);
  Close();
}

// Collects the mixer's output so that a test can look at the sound after the card and the mixer,
// not just at the bytes the card fetched.
class MixCapture : public vpc::AudioSink {
 public:
  // count is in frames of two samples, hence 2 * count values. One channel is read by stepping
  // through the even indices.
  void Write(const int16_t* frames, size_t count) override { left.insert(left.end(), frames, frames + 2 * count); }
  std::vector<int16_t> left;  // interleaved
};

TEST_F(EngineTest, TheMixRunsOnWithoutAGapFromHalfToHalf) {
  // A 16-bit sine of a 128-frame period at 44 100 Hz across six halves, ending where it began:
  // any gap or jump at a half's end would step further than the sine itself ever does from one
  // output frame to the next.
  Prepare(Card(SoundBlasterKind::kSb16));
  MixCapture capture;
  mix->SetSink(&capture);
  // 6144 frames are exactly 48 periods of 128, which is why the sine ends where it began.
  const int frames = 6 * 1024;
  std::vector<uint8_t> data(2 * frames);
  const double amplitude = 20000;
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * i / 128.0)));
    // Low byte first. The high byte is taken from the unsigned value so that negative samples
    // shift without their sign.
    data[2 * i] = static_cast<uint8_t>(v);
    data[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  }
  ASSERT_EQ(Play(data, kFormat16Mono, 44100), 0);
  Wait(20'000);
  int peak = 0;
  for (size_t i = 0; i < capture.left.size(); i += 2) peak = std::max(peak, std::abs(int{capture.left[i]}));
  // Silence would pass the step check below without proving anything. An empty capture also stops
  // here, before size() - 2 could wrap round.
  ASSERT_GT(peak, 1000);
  // The steepest step of a sine is 2 * pi * peak / period, about 491 a frame for a peak of 10 000.
  // The measured peak is used because the mixer's level need not be that of the source.
  const double slope = 2 * M_PI * peak / 128.0;
  // From the first frame to the last one that sounds: the reset at the end cuts the output
  // to silence at once, which is the end of the sound, not a gap.
  size_t last = capture.left.size() - 2;
  while (last > 0 && capture.left[last] == 0) last -= 2;
  int largest_step = 0;
  for (size_t i = 2; i <= last; i += 2) {
    largest_step = std::max(largest_step, std::abs(capture.left[i] - capture.left[i - 2]));
  }
  EXPECT_GE(last / 2, static_cast<size_t>(frames));
  // Two per cent and two units are left for rounding, so a slope of 491 allows steps up to about
  // 502.
  EXPECT_LE(largest_step, slope * 1.02 + 2);
  // The capture is a local object, so the mixer must let go of it before the test returns.
  mix->SetSink(nullptr);
  Close();
}

TEST_F(EngineTest, LoopGoesOnFromTheFirstByteWithoutAGap) {
  for (const bool xms : {false, true}) {
    Prepare(Card(SoundBlasterKind::kSb16));
    const auto data = Pattern(3001);  // odd, so a repeat starts mid-half and mid-word
    ASSERT_EQ(OpenPlayback(), 0);
    PlaybackEngine.loop_flag = true;
    uint16_t handle = 0;
    FarPtr source;
    if (xms) {
      handle = LoadXms(data);
      ASSERT_NE(handle, 0);
    } else {
      source = Load(data);
    }
    ASSERT_EQ(StartPlayback(kFormat8Mono, 22050, xms ? SourceKind::kXms : SourceKind::kConventional, source,
                            handle, 3001),
              0);
    Wait(500'000);  // about five halves
    EXPECT_EQ(SoundState(), 1);
    ASSERT_GE(tap.size(), 3u * 3001);
    for (size_t i = 0; i < 3u * 3001; ++i) ASSERT_EQ(tap[i], data[i % 3001]) << "xms " << xms << " byte " << i;
    ForceEnd();
    WaitSoundEnd();
    EXPECT_EQ(SoundState(), 0);
    Close();
  }
}

TEST_F(EngineTest, PauseAndResume) {
  const struct {
    const char* name;
    vpc::SoundBlasterConfig card;
    int format;
    uint16_t rate;
    uint8_t halt, resume;  // 0: the DMA channel is masked instead
  } cases[] = {
      {"high-speed", Card(SoundBlasterKind::kSb2), kFormat8Mono, 44100, 0, 0},
      {"8-bit auto-init", Card(SoundBlasterKind::kSb2), kFormat8Mono, 11025, 0xD0, 0xD4},
      {"SB16 16-bit", Card(SoundBlasterKind::kSb16), kFormat16Mono, 22050, 0xD5, 0xD6},
      {"SB16 8-bit", Card(SoundBlasterKind::kSb16), kFormat8Mono, 22050, 0xD0, 0xD4},
  };
  for (const auto& c : cases) {
    Prepare(c.card);
    ASSERT_EQ(OpenPlayback(), 0) << c.name;
    // The fastest cases use 44 100 bytes a second, so 40 000 bytes last about 0.9 s and the two
    // waits of 30 ms cannot reach the end.
    const auto data = Pattern(40000);
    ASSERT_EQ(StartPlayback(c.format, c.rate, SourceKind::kConventional, Load(data), 0,
                            40000 / static_cast<uint32_t>(BytesPerFrame(c.format))),
              0);
    Wait(30'000);
    // Emptied so that the check sees just what pausing sends; the same is done before resuming.
    spy->writes.clear();
    PauseSound();
    EXPECT_EQ(SoundState(), -1) << c.name;
    // In high-speed mode the DSP takes no commands, so that case has to be stopped at the DMA
    // controller.
    if (c.halt) {
      EXPECT_EQ(DspBytes(), std::vector<uint8_t>{c.halt}) << c.name;
    } else {
      EXPECT_TRUE(dma->Masked(CurrentDmaChannel)) << c.name;
    }
    Sync();
    const size_t at_pause = tap.size();
    Wait(200'000);
    // Leaves room for one 16-bit sample that was already under way when the tap was measured.
    EXPECT_LE(tap.size(), at_pause + 2) << c.name;
    WaitSoundEnd();  // returns at once while paused
    spy->writes.clear();
    ResumeSound();
    EXPECT_EQ(SoundState(), 1) << c.name;
    if (c.resume) {
      EXPECT_EQ(DspBytes(), std::vector<uint8_t>{c.resume}) << c.name;
    } else {
      EXPECT_FALSE(dma->Masked(CurrentDmaChannel)) << c.name;
    }
    Wait(30'000);
    // Even the slowest case, 11 025 bytes a second, delivers about 330 bytes in 30 ms.
    EXPECT_GT(tap.size(), at_pause + 100) << c.name;
    // Stopping a paused sound leaves the engine idle.
    PauseSound();
    ForceEnd();
    WaitSoundEnd();
    ClosePlayback();
    EXPECT_EQ(SoundState(), 0) << c.name;
    DosFree(block);
  }
}

TEST_F(EngineTest, ForceEndSilencesThePlayingHalfAtOnce) {
  Prepare(Card(SoundBlasterKind::kSb16));
  const auto data = Pattern(40000);
  ASSERT_EQ(OpenPlayback(), 0);
  ASSERT_EQ(StartPlayback(kFormat8Mono, 11025, SourceKind::kConventional, Load(data), 0, 40000), 0);
  // 100 ms at 11 025 Hz are about 1100 bytes, so the end is forced in the middle of the first half
  // of 2048.
  Wait(100'000);
  Sync();
  const size_t played = tap.size();
  ForceEnd();
  WaitSoundEnd();
  Sync();
  EXPECT_EQ(SoundState(), 0);
  // Data up to the moment of ForceEnd (less what the card had not yet fetched), then silence
  // for at most the rest of the half that was playing.
  size_t first_silence = 0;
  while (first_silence < tap.size() && tap[first_silence] != 0x80) ++first_silence;
  EXPECT_TRUE(std::equal(tap.begin(), tap.begin() + static_cast<long>(first_silence), data.begin()));
  // The subtraction is unsigned: silence that began later than the ForceEnd call would wrap to a
  // huge number and fail too.
  EXPECT_LE(played - first_silence, 16u);
  EXPECT_LE(tap.size() - played, 2048u);
  for (size_t i = first_silence; i < tap.size(); ++i) ASSERT_EQ(tap[i], 0x80);
  Close();
}

TEST_F(EngineTest, PlaysFromXmsIncludingAnOddLastByte) {
  Prepare(Card(SoundBlasterKind::kSb16));
  ASSERT_TRUE(XmsInit());
  // Two full halves and one byte more, so the last fill asks for an odd length, while XMS moves
  // work on even lengths.
  const auto data = Pattern(4097);
  const uint16_t handle = XmsAlloc(4097);
  ASSERT_NE(handle, 0);
  const FarPtr staging = Load(data);
  ASSERT_TRUE(XmsMove(0, XmsConventional(staging), handle, 0, 4097));
  ASSERT_EQ(OpenPlayback(), 0);
  // For an XMS source the handle names the data and the far pointer stays null.
  ASSERT_EQ(StartPlayback(kFormat8Mono, 22050, SourceKind::kXms, FarPtr{}, handle, 4097), 0);
  WaitSoundEnd();
  Sync();
  ExpectPlayed(data);
  Close();
  // Freed after Close, so that the engine is finished with the handle.
  XmsFree(handle);
}

TEST_F(EngineTest, AWrongInterruptLineCannotHangTheWait) {
  const auto card = Card(SoundBlasterKind::kSb16, 0x220, 5, 1, 5);
  Prepare(card);
  SetSbParam(kSbParamIrq, 7);
  ASSERT_EQ(OpenPlayback(), 0);
  const uint32_t ticks = ReadTicks();
  ASSERT_EQ(StartPlayback(kFormat8Mono, 22050, SourceKind::kConventional, Load(Pattern(50000)), 0, 50000), 0);
  WaitSoundEnd();
  EXPECT_EQ(SoundState(), 0);
  EXPECT_GE(ReadTicks() - ticks, kEngineWatchdogTicks);
  EXPECT_LE(ReadTicks() - ticks, kEngineWatchdogTicks + 2);
  // The engine closed itself: vector and mask back, card reset.
  EXPECT_EQ(machine->vectors().Get(0x0F), nullptr);
  EXPECT_FALSE(IrqEnabled(7));
  EXPECT_FALSE(sb->status().transfer_active);
  ClosePlayback();  // a second close does nothing
  DosFree(block);
}

TEST_F(EngineTest, NoCardAtAllCannotHangTheEngine) {
  Prepare(Card(SoundBlasterKind::kNone));
  // Tells the engine that an SB 2 is present although nothing in the machine will answer it.
  SetCardKind(kCardSb2);
  ASSERT_EQ(OpenPlayback(), 0);
  ASSERT_EQ(StartPlayback(kFormat8Mono, 22050, SourceKind::kConventional, Load(Pattern(5000)), 0, 5000), 0);
  WaitSoundEnd();  // ends by its bound, and closes the engine (its reset with interrupts off)
  EXPECT_EQ(SoundState(), 0);
  EXPECT_EQ(machine->vectors().Get(0x0D), nullptr);
  DosFree(block);
}

TEST_F(EngineTest, AStereoStartWhoseInterruptNeverComesEndsTheSound) {
  Prepare(Card(SoundBlasterKind::kSbPro, 0x220, 5, 1));
  SetSbParam(kSbParamIrq, 7);
  ASSERT_EQ(OpenPlayback(), 0);
  const uint32_t ticks = ReadTicks();
  // The start still returns 0: the failure shows in the state, which is already 0 when the call
  // comes back within four ticks.
  ASSERT_EQ(StartPlayback(kFormat8Stereo, 22050, SourceKind::kConventional, Load(Pattern(8000)), 0, 4000), 0);
  EXPECT_LE(ReadTicks() - ticks, 4u);
  EXPECT_EQ(SoundState(), 0);
  WaitSoundEnd();
  EXPECT_EQ(machine->vectors().Get(0x0F), nullptr);
  EXPECT_EQ(sb->mixer_register(0x0E), 0x00);
  DosFree(block);
}

TEST_F(EngineTest, OpenWithoutMemoryForTheDmaBufferFails) {
  Prepare(Card(SoundBlasterKind::kSb16));
  // Take all conventional memory.
  uint16_t segment = 0, largest = 0;
  // A request for FFFFh paragraphs cannot be met, but DOS reports the largest free block, which
  // the next call then takes.
  vpc::DosAllocateMemory(0xFFFF, segment, largest);
  ASSERT_EQ(vpc::DosAllocateMemory(largest, segment, largest), vpc::kDosOk);
  EXPECT_EQ(OpenPlayback(), -2);
  // A failed open must not leave its interrupt handler behind.
  EXPECT_EQ(machine->vectors().Get(0x0D), nullptr);
}

TEST_F(EngineTest, BlockCallbackHearsEveryRefill) {
  Prepare(Card(SoundBlasterKind::kSb16));
  // Static so that the lambda can reach it without a capture; cleared because it outlives a single
  // run of the test.
  static std::vector<int> calls;
  calls.clear();
  ASSERT_EQ(OpenPlayback(), 0);
  PlaybackEngine.callback = [](int more) { calls.push_back(more); };
  ASSERT_EQ(StartPlayback(kFormat8Mono, 22050, SourceKind::kConventional, Load(Pattern(5000)), 0, 5000), 0);
  WaitSoundEnd();
  // 5000 bytes give three halves with data, each reported with 1, and then the fill that finds
  // nothing left, reported with 0.
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 1, 0}));
  Close();
}

}  // namespace
}  // namespace sound_test
