/*
 * Drives an emulated Sound Blaster through its I/O ports, as a DOS program would, and checks the
 * bytes it takes, the sound it makes and the interrupts it raises. A Card builds a machine with
 * mixer, DMA controllers and sound card, and its helpers wrap the port sequences. A test typically
 * resets the DSP, puts data in memory, programs the DMA channel, sends the DSP command and lets
 * machine time pass. Results come back through the tap of consumed bytes, the captured mix and a
 * global list of interrupt times. Building a Card clears that list and sets the global acknowledge
 * port.
 */
#include "platform/sound/sound_blaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/machine/audio_mix.h"
#include "platform/machine/current.h"
#include "platform/machine/machine.h"
#include "platform/machine/pit.h"
#include "platform/sound/dma_controllers.h"
#include "platform/sound/dma_programming.h"

namespace vpc {
namespace {

// What the interrupt handler saw: the times of the interrupts.
std::vector<uint64_t> g_irq_times;
// Port the handler reads to acknowledge the card; 0 means it does not acknowledge. The Card
// constructor sets it, so a test that needs another value must assign it after building its Card.
uint16_t g_ack_port = 0;

void CountingHandler() {
  Machine& m = Current();
  g_irq_times.push_back(m.now_us());
  if (g_ack_port) m.In8(g_ack_port);
  m.Out8(0xA0, 0x20);
  m.Out8(0x20, 0x20);
}

class CaptureSink : public AudioSink {
 public:
  void Write(const int16_t* frames, size_t count) override {
    samples.insert(samples.end(), frames, frames + 2 * count);
  }
  std::vector<int16_t> samples;
};

class Card {
 public:
  explicit Card(const SoundBlasterConfig& c) : config(c) {
    mix.SetSink(&sink);
    card.SetOutputTap(&tap);
    g_irq_times.clear();
    g_ack_port = static_cast<uint16_t>(config.base + SoundBlaster::kReadStatus);
  }

  // The members initialise one another in declaration order: the card needs config, dma and mix,
  // which in turn need the machine. Keep this order.
  SoundBlasterConfig config;
  Machine machine;
  AudioMix& mix = machine.Add(std::make_unique<AudioMix>());
  DmaControllers& dma = machine.Add(std::make_unique<DmaControllers>(machine));
  SoundBlaster& card = machine.Add(std::make_unique<SoundBlaster>(machine, config, dma, mix));
  CaptureSink sink;
  std::vector<uint8_t> tap;

  uint16_t base() const { return card.config().base; }

  void Listen(int irq) {
    const uint8_t vector = static_cast<uint8_t>(irq < 8 ? 0x08 + irq : 0x70 + (irq & 7));
    machine.vectors().Set(vector, &CountingHandler);
    if (irq < 8) {
      machine.Out8(0x21, static_cast<uint8_t>(machine.In8(0x21) & ~(1u << irq)));
    } else {
      machine.Out8(0x21, static_cast<uint8_t>(machine.In8(0x21) & ~0x04u));
      machine.Out8(0xA1, static_cast<uint8_t>(machine.In8(0xA1) & ~(1u << (irq & 7))));
    }
  }
  // Lets `us` pass, then renders the mix up to now, which also brings the card up to date.
  void Wait(uint64_t us) {
    machine.AdvanceTo(machine.now_us() + us);
    mix.AdvanceTo(machine.now_us());
  }
  void Write(uint8_t value) {
    // Bit 7 means busy. The poll is bounded, so a DSP that stays busy, as in high-speed mode, gets
    // the byte anyway instead of hanging the test.
    for (int i = 0; i < 1000 && (machine.In8(base() + 0x0C) & 0x80); ++i) {
    }
    machine.Out8(base() + 0x0C, value);
  }
  // Returns -1, which no data byte can equal, when nothing arrives within 1000 polls. Polling this
  // port also acknowledges a pending 8-bit interrupt, so do not call it before checking interrupt
  // state.
  int Read() {
    for (int i = 0; i < 1000; ++i) {
      if (machine.In8(base() + 0x0E) & 0x80) return machine.In8(base() + 0x0A);
    }
    return -1;
  }
  bool Reset() {
    machine.Out8(base() + 6, 1);
    // The reset line must stay high for some microseconds; without this wait the DSP gives no
    // answer.
    Wait(5);
    machine.Out8(base() + 6, 0);
    return Read() == 0xAA;
  }
  void Mixer(uint8_t reg, uint8_t value) {
    machine.Out8(base() + 4, reg);
    machine.Out8(base() + 5, value);
  }
  uint8_t MixerRead(uint8_t reg) {
    machine.Out8(base() + 4, reg);
    return machine.In8(base() + 5);
  }
  void Dma8(int channel, uint32_t address, uint32_t length, uint8_t mode) {
    testing::ProgramDmaChannel8(machine, channel, address, length, mode);
  }
  void Dma16(int channel, uint32_t address, uint32_t length, uint8_t mode) {
    testing::ProgramDmaChannel16(machine, channel, address, length, mode);
  }
  void Put(uint32_t address, const std::vector<uint8_t>& bytes) {
    machine.memory().WriteBlock(address, bytes.data(), static_cast<uint32_t>(bytes.size()));
  }
};

SoundBlasterConfig Make(SoundBlasterKind kind, uint16_t base = 0x220, int irq = 5, int dma8 = 1, int dma16 = 5) {
  SoundBlasterConfig c;
  c.kind = kind;
  c.base = base;
  c.irq = irq;
  c.dma8 = dma8;
  c.dma16 = dma16;
  return c;
}

// Consecutive values make a lost, repeated or swapped byte show up in a comparison. They wrap
// after 255.
std::vector<uint8_t> Ramp(int n, int start = 0) {
  std::vector<uint8_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(start + i);
  return v;
}

struct VersionCase {
  SoundBlasterKind kind;
  int major;
  int minor;
};

TEST(SoundBlaster, ResetAnswersAaAndE1hGivesTheVersionOfEachKind) {
  const VersionCase cases[] = {{SoundBlasterKind::kSb1, 1, 5},
                               {SoundBlasterKind::kSb2, 2, 1},
                               {SoundBlasterKind::kSbPro, 3, 2},
                               {SoundBlasterKind::kSb16, 4, 5}};
  for (const VersionCase& c : cases) {
    Card t(Make(c.kind));
    ASSERT_TRUE(t.Reset());
    t.Write(0xE1);
    EXPECT_EQ(t.Read(), c.major);
    EXPECT_EQ(t.Read(), c.minor);
  }
}

TEST(SoundBlaster, ResetAnswerComesAFewMicrosecondsAfterTheLineFalls) {
  Card t(Make(SoundBlasterKind::kSb16));
  t.machine.Out8(0x226, 1);
  t.Wait(5);
  t.machine.Out8(0x226, 0);
  EXPECT_FALSE(t.machine.In8(0x22E) & 0x80);
  EXPECT_TRUE(t.machine.In8(0x22C) & 0x80);  // busy until it has answered
  t.Wait(SoundBlaster::kResetReadyUs);
  EXPECT_TRUE(t.machine.In8(0x22E) & 0x80);
  EXPECT_EQ(t.machine.In8(0x22A), 0xAA);
  EXPECT_FALSE(t.machine.In8(0x22C) & 0x80);
}

TEST(SoundBlaster, TooShortAResetPulseGetsNoAnswer) {
  Card t(Make(SoundBlasterKind::kSb16));
  t.machine.Out8(0x226, 1);
  t.machine.Out8(0x226, 0);  // one microsecond later
  t.Wait(100);
  EXPECT_FALSE(t.machine.In8(0x22E) & 0x80);
}

TEST(SoundBlaster, NoCardAndOtherBasePortsLeaveTheBusFloating) {
  Card none(Make(SoundBlasterKind::kNone));
  EXPECT_EQ(none.machine.In8(0x22E), 0xFF);
  EXPECT_EQ(none.machine.In8(0x22A), 0xFF);
  Card at240(Make(SoundBlasterKind::kSbPro, 0x240));
  EXPECT_EQ(at240.machine.In8(0x22A), 0xFF);
  EXPECT_TRUE(at240.Reset());
}

TEST(SoundBlaster, SingleCycleTransferPlaysItsBytesAndInterruptsAtTheEnd) {
  Card t(Make(SoundBlasterKind::kSb2, 0x220, 7, 1));
  t.Listen(7);
  ASSERT_TRUE(t.Reset());
  const std::vector<uint8_t> data = Ramp(100, 0x40);
  t.Put(0x30000, data);
  t.Write(0x40);
  t.Write(0x9C);  // 256 - 156 = 100 us per sample: 10 kHz
  t.Dma8(1, 0x30000, 100, 0x48);
  t.Write(0x14);
  // The length is sent as count minus one, low byte first: 99 and 0 mean 100 bytes. At 100 us each
  // they last 10 ms; the other half of the wait shows that no second interrupt follows.
  t.Write(99);
  t.Write(0);
  const uint64_t start = t.machine.now_us();
  t.Wait(20'000);
  ASSERT_EQ(g_irq_times.size(), 1u);
  EXPECT_NEAR(static_cast<double>(g_irq_times[0] - start), 10'000.0, 5.0);
  EXPECT_EQ(t.tap, data);
  EXPECT_FALSE(t.card.status().transfer_active);
}

TEST(SoundBlaster, AutoInitInterruptsEveryBlockAndNeedsItsAcknowledge) {
  Card t(Make(SoundBlasterKind::kSb2));
  t.Listen(5);
  ASSERT_TRUE(t.Reset());
  t.Put(0x40000, Ramp(64));
  t.Write(0x40);
  t.Write(0x9C);
  // 0x58 is 0x48 plus the auto-initialise bit 0x10: the channel starts over after 64 bytes, which
  // is two DSP blocks.
  t.Dma8(1, 0x40000, 64, 0x58);
  t.Write(0x48);
  t.Write(31);
  t.Write(0);  // blocks of 32 bytes: 3.2 ms
  t.Write(0x1C);
  // 13 ms are 130 bytes: four full blocks and two bytes of the fifth. Bytes 64 to 127 come from
  // the second pass over the buffer, so they repeat the ramp.
  t.Wait(13'000);
  EXPECT_EQ(g_irq_times.size(), 4u);
  EXPECT_EQ(t.tap.size(), 130u);
  EXPECT_EQ(std::vector<uint8_t>(t.tap.begin() + 64, t.tap.begin() + 128), Ramp(64));
  // Without the acknowledge the line stays high and no new request reaches the controller.
  g_ack_port = 0;
  // Time runs from 13 to 23 ms. The block ending at 16 ms interrupts; those ending at 19.2 and
  // 22.4 ms do not, as the line never fell. The status read below lowers it, so the block ending
  // at 25.6 ms counts again.
  t.Wait(10'000);
  EXPECT_EQ(g_irq_times.size(), 5u);
  t.machine.In8(0x22E);
  t.Wait(3'300);
  EXPECT_EQ(g_irq_times.size(), 6u);
}

TEST(SoundBlaster, TheCardUsesOnlyItsOwnDmaChannelAndInterruptLine) {
  Card t(Make(SoundBlasterKind::kSb16, 0x220, 5, 1));
  t.Listen(7);  // a wrong line in the program's settings
  ASSERT_TRUE(t.Reset());
  t.Write(0x40);
  t.Write(0x9C);
  t.Write(0x80);  // silence: needs no DMA, interrupts on line 5 only
  t.Write(9);
  t.Write(0);
  t.Wait(5'000);
  EXPECT_TRUE(g_irq_times.empty());
  t.Listen(5);  // the request is still pending on line 5
  EXPECT_EQ(g_irq_times.size(), 1u);

  t.Put(0x50000, {0x80});
  t.Dma8(3, 0x50000, 1, 0x48);  // a wrong channel
  t.Write(0x14);
  t.Write(0);
  // Length 0 asks for one byte. The card's own channel 1 is not programmed, so the transfer stalls
  // rather than taking the byte from channel 3.
  t.Write(0);
  t.Wait(10'000);
  EXPECT_EQ(g_irq_times.size(), 1u);
  EXPECT_TRUE(t.card.status().stalled);
  t.Dma8(1, 0x50000, 1, 0x48);  // the right one: the waiting transfer goes on
  t.Wait(1'000);
  EXPECT_EQ(g_irq_times.size(), 2u);
}

// On an AT the bus line named IRQ 2 arrives at the second controller as IRQ 9, so the card is set
// to 2 while the program listens on 9.
TEST(SoundBlaster, Irq2JumperRaisesIrq9) {
  Card t(Make(SoundBlasterKind::kSbPro, 0x220, 2, 1));
  t.Listen(9);
  ASSERT_TRUE(t.Reset());
  t.Write(0xF2);  // force an 8-bit interrupt
  t.Wait(10);
  EXPECT_EQ(g_irq_times.size(), 1u);
}

TEST(SoundBlaster, HighSpeedModeIgnoresCommandsUntilResetAndMaskingTheChannelPauses) {
  Card t(Make(SoundBlasterKind::kSbPro));
  t.Listen(5);
  ASSERT_TRUE(t.Reset());
  t.Put(0x20000, Ramp(256));
  t.Write(0x48);
  t.Write(127);
  t.Write(0);
  t.Write(0x40);
  t.Write(0xE9);  // 23 us per sample
  t.Dma8(1, 0x20000, 256, 0x58);
  t.Write(0x90);
  EXPECT_TRUE(t.machine.In8(0x22C) & 0x80);
  t.Write(0xD0);  // ignored: the DSP is deaf in high-speed mode
  t.Wait(128 * 23 + 10);
  EXPECT_EQ(g_irq_times.size(), 1u);
  // A masked channel delivers no bytes, so this pauses playback although the DSP takes no
  // commands. After unmasking, one more block time of 128 * 23 = 2944 us brings the second
  // interrupt.
  t.machine.Out8(0x0A, 0x05);  // mask channel 1
  const size_t taken = t.tap.size();
  t.Wait(20'000);
  EXPECT_EQ(t.tap.size(), taken);
  t.machine.Out8(0x0A, 0x01);
  t.Wait(128 * 23);
  EXPECT_EQ(g_irq_times.size(), 2u);
  ASSERT_TRUE(t.Reset());
  EXPECT_FALSE(t.card.status().transfer_active);
  EXPECT_FALSE(t.machine.In8(0x22C) & 0x80);
}

TEST(SoundBlaster, HaltAndContinueStopAndResumeTheTransfer) {
  Card t(Make(SoundBlasterKind::kSb2));
  ASSERT_TRUE(t.Reset());
  t.Put(0x20000, Ramp(200));
  t.Write(0x40);
  t.Write(0x9C);
  t.Dma8(1, 0x20000, 200, 0x48);
  t.Write(0x14);
  t.Write(199);
  t.Write(0);
  t.Wait(5'000);
  t.Write(0xD0);
  const size_t at_halt = t.tap.size();
  EXPECT_NEAR(static_cast<double>(at_halt), 50.0, 2.0);
  // Not one byte may be taken while halted, hence the exact comparison. After the continue
  // command, 5 ms add only about 50 bytes: the halted time must not be caught up.
  t.Wait(50'000);
  EXPECT_EQ(t.tap.size(), at_halt);
  t.Write(0xD4);
  t.Wait(5'000);
  EXPECT_NEAR(static_cast<double>(t.tap.size()), 100.0, 2.0);
}

TEST(SoundBlaster, Sb16SixteenBitStereoOnItsWordChannel) {
  Card t(Make(SoundBlasterKind::kSb16, 0x220, 5, 1, 5));
  // Must follow the construction of the Card, which selects the 8-bit acknowledge port. 16-bit
  // interrupts are acknowledged at base + 0Fh.
  g_ack_port = 0x22F;
  t.Listen(5);
  ASSERT_TRUE(t.Reset());
  const std::vector<uint8_t> data = Ramp(64, 0x10);
  t.Put(0x60000, data);
  t.Write(0x41);
  // Command 41h takes the rate itself, high byte first: 0x2B11 = 11025. Block lengths go low byte
  // first.
  t.Write(0x2B);
  t.Write(0x11);  // 11 025 Hz
  t.Dma16(5, 0x60000, 64, 0x58);
  t.Write(0xB6);
  t.Write(0x30);  // stereo, signed
  t.Write(15);
  t.Write(0);  // 16 samples a block: 8 frames
  EXPECT_EQ(t.MixerRead(0x82) & 0x03, 0);
  // Eight frames last 725.6 us. Multiplying before dividing loses only the fraction, which the
  // extra 5 us cover.
  t.Wait(8 * 1'000'000 / 11025 + 5);
  EXPECT_EQ(g_irq_times.size(), 1u);
  t.Wait(2 * 8 * 1'000'000 / 11025 + 20);
  EXPECT_EQ(g_irq_times.size(), 3u);
  ASSERT_GE(t.tap.size(), 64u);
  EXPECT_EQ(std::vector<uint8_t>(t.tap.begin(), t.tap.begin() + 64), data);
}

// No handler is installed, so the forced interrupts stay pending for the test to read. Bit 1 marks
// a 16-bit and bit 0 an 8-bit interrupt; reading 22Fh clears the first and 22Eh the second,
// without touching the other.
TEST(SoundBlaster, Sb16InterruptStatusInMixer82hAndItsTwoAcknowledges) {
  Card t(Make(SoundBlasterKind::kSb16));
  ASSERT_TRUE(t.Reset());
  t.Write(0xF3);
  EXPECT_EQ(t.MixerRead(0x82) & 0x03, 0x02);
  t.Write(0xF2);
  EXPECT_EQ(t.MixerRead(0x82) & 0x03, 0x03);
  t.machine.In8(0x22F);
  EXPECT_EQ(t.MixerRead(0x82) & 0x03, 0x01);
  t.machine.In8(0x22E);
  EXPECT_EQ(t.MixerRead(0x82) & 0x03, 0x00);
  EXPECT_EQ(t.MixerRead(0x80), 0x02);  // IRQ 5
  EXPECT_EQ(t.MixerRead(0x81), 0x22);  // DMA 1 and 5
}

TEST(SoundBlaster, Sb16CarriesSixteenBitDataOnTheEightBitChannelWhenTold) {
  // Both DMA settings name channel 1, so the 20 samples travel as 40 single bytes. The interrupt
  // status still follows the sample size: bit 1.
  Card t(Make(SoundBlasterKind::kSb16, 0x220, 5, 1, 1));
  ASSERT_TRUE(t.Reset());
  const std::vector<uint8_t> data = Ramp(40, 0x30);
  t.Put(0x61000, data);
  t.Write(0x41);
  t.Write(0x56);
  t.Write(0x22);  // 22 050 Hz
  t.Dma8(1, 0x61000, 40, 0x48);
  t.Write(0xB0);
  t.Write(0x10);
  t.Write(19);
  t.Write(0);
  t.Wait(20 * 1'000'000 / 22050 + 10);
  EXPECT_EQ(t.tap, data);
  EXPECT_EQ(t.MixerRead(0x82) & 0x03, 0x02);
}

TEST(SoundBlaster, ProMixerKeepsStereoAndFilterBitsAndTheToggleStartsOnTheRight) {
  Card t(Make(SoundBlasterKind::kSbPro));
  ASSERT_TRUE(t.Reset());
  t.Mixer(0x0E, 0x22);
  EXPECT_EQ(t.MixerRead(0x0E), 0x22);
  EXPECT_TRUE(t.card.status().stereo);
  t.Mixer(0x0E, 0x02);  // filter on
  // One byte at full scale into the stereo DAC lands on the right channel.
  t.Put(0x20000, {0xFF, 0x00});
  t.Write(0xD1);
  t.Write(0x40);
  t.Write(0x9C);
  t.Dma8(1, 0x20000, 1, 0x48);
  t.Write(0x14);
  t.Write(0);
  t.Write(0);
  t.Wait(2'000);
  ASSERT_GT(t.sink.samples.size(), 2u);
  // The single sample lasts 100 us and the wait 2 ms, so the last frame also depends on the DAC
  // holding its final level.
  const int16_t left = t.sink.samples[t.sink.samples.size() - 2];
  const int16_t right = t.sink.samples.back();
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 1000);
}

TEST(SoundBlaster, CommandsADspDoesNotKnowAreIgnored) {
  Card t(Make(SoundBlasterKind::kSb1));
  ASSERT_TRUE(t.Reset());
  t.Write(0x1C);  // auto-init needs DSP 2.00
  EXPECT_FALSE(t.card.status().transfer_active);
  t.Write(0xE1);  // the next byte is a command again
  EXPECT_EQ(t.Read(), 1);
  EXPECT_EQ(t.Read(), 5);
}

TEST(SoundBlaster, SmallCommandsAnswer) {
  Card t(Make(SoundBlasterKind::kSb16));
  ASSERT_TRUE(t.Reset());
  t.Write(0xD8);
  EXPECT_EQ(t.Read(), 0x00);
  t.Write(0xD1);
  t.Write(0xD8);
  EXPECT_EQ(t.Read(), 0xFF);
  t.Write(0xE0);
  t.Write(0x5A);
  EXPECT_EQ(t.Read(), 0xA5);
  t.Write(0xE4);
  t.Write(0x3C);
  t.Write(0xE8);
  EXPECT_EQ(t.Read(), 0x3C);
}

TEST(SoundBlaster, InputRecordsSilenceIntoMemory) {
  Card t(Make(SoundBlasterKind::kSb2));
  ASSERT_TRUE(t.Reset());
  t.Put(0x30000, std::vector<uint8_t>(10, 0x11));
  t.Write(0x40);
  t.Write(0x9C);
  // Mode 0x44 moves data from the device into memory. Eight of the ten bytes are replaced by 0x80,
  // the midpoint of unsigned samples; the byte at offset 8 must keep its 0x11.
  t.Dma8(1, 0x30000, 8, 0x44);
  t.Write(0x24);
  t.Write(7);
  t.Write(0);
  t.Wait(1'000);
  EXPECT_EQ(t.machine.memory().Read8(0x30007), 0x80);
  EXPECT_EQ(t.machine.memory().Read8(0x30008), 0x11);
}

TEST(SoundBlaster, AdpcmWithReferenceTakesItsBytesAtAFractionOfTheRate) {
  Card t(Make(SoundBlasterKind::kSb2));
  t.Listen(5);
  ASSERT_TRUE(t.Reset());
  t.Put(0x30000, Ramp(11, 0x80));
  t.Write(0x40);
  t.Write(0x9C);
  t.Dma8(1, 0x30000, 11, 0x48);
  t.Write(0x75);  // 4-bit with reference: 1 + 10 * 2 samples
  t.Write(10);
  t.Write(0);
  // 21 samples at 100 us end at 2.1 ms, between the two checks. Eleven plain bytes would already
  // end at 1.1 ms.
  t.Wait(2'050);
  EXPECT_TRUE(g_irq_times.empty());
  t.Wait(100);
  EXPECT_EQ(g_irq_times.size(), 1u);
  EXPECT_EQ(t.tap.size(), 11u);
}

TEST(SoundBlaster, PlaysIntoTheMixAtTheRightLevelTogetherWithTheSpeaker) {
  Card t(Make(SoundBlasterKind::kSb2));
  t.machine.Add(std::make_unique<Pit>(t.machine, &t.mix));
  ASSERT_TRUE(t.Reset());
  t.Put(0x20000, std::vector<uint8_t>(2000, 0xC0));  // a constant level of +64
  t.Write(0xD1);
  t.Write(0x40);
  t.Write(0xD2);  // 22 kHz
  t.Dma8(1, 0x20000, 2000, 0x48);
  t.Write(0x14);
  // 0x07CF + 1 = 2000 bytes at 256 - 210 = 46 us last 92 ms, so the transfer is still running
  // through all three waits, 70 ms in total.
  t.Write(0xCF);
  t.Write(0x07);
  t.Wait(50'000);
  const size_t n = t.sink.samples.size();
  ASSERT_GT(n, 4000u);
  EXPECT_EQ(t.sink.samples[n - 2], 64 * 256);
  EXPECT_EQ(t.sink.samples[n - 1], 64 * 256);
  // The speaker's square wave adds to it.
  t.machine.Out8(0x43, 0xB6);
  // Divisor 0x1000, low byte first, gives about 291 Hz. Where the last sample falls within the
  // wave is left open, so either polarity is accepted below.
  t.machine.Out8(0x42, 0x00);
  t.machine.Out8(0x42, 0x10);
  t.machine.Out8(0x61, 0x03);
  t.Wait(10'000);
  const int16_t last = t.sink.samples.back();
  EXPECT_TRUE(last == 64 * 256 + Pit::kSpeakerAmplitude || last == 64 * 256 - Pit::kSpeakerAmplitude);
  // Speaker off silences the DSP's output on cards before the SB16.
  t.Write(0xD3);
  t.machine.Out8(0x61, 0x00);
  t.Wait(10'000);
  EXPECT_EQ(t.sink.samples.back(), 0);
}

TEST(SoundBlaster, ResampledSineKeepsItsFrequency) {
  Card t(Make(SoundBlasterKind::kSb16));
  ASSERT_TRUE(t.Reset());
  const int frames = 11025;  // one second of 440 Hz at 11 025 Hz, 16-bit mono
  std::vector<uint8_t> data(2 * frames);
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::lround(20000 * std::sin(2 * M_PI * 440 * i / 11025.0)));
    data[2 * i] = static_cast<uint8_t>(v);
    data[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  }
  t.Put(0x20000, data);
  t.Write(0x41);
  t.Write(0x2B);
  t.Write(0x11);
  t.Dma16(5, 0x20000, 2 * frames, 0x48);
  t.Write(0xB0);
  t.Write(0x10);
  // The DSP counts samples, 11025 - 1 = 0x2B10, while the DMA length above is in bytes. No
  // speaker-on command is needed for the SB16.
  t.Write(static_cast<uint8_t>(frames - 1));
  t.Write(static_cast<uint8_t>((frames - 1) >> 8));
  t.Wait(1'000'000);
  // Count rising zero crossings of the left channel over one second.
  int crossings = 0;
  // Even indices hold the left channel. Testing < 0 and then >= 0 counts a cycle once even if a
  // sample is exactly 0; the tolerance covers cycles cut off at the ends.
  for (size_t i = 2; i + 1 < t.sink.samples.size(); i += 2) {
    if (t.sink.samples[i - 2] < 0 && t.sink.samples[i] >= 0) ++crossings;
  }
  EXPECT_NEAR(crossings, 440, 2);
}

}  // namespace
}  // namespace vpc
