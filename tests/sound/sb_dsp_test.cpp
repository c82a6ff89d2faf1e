/*
 * Tests the DSP layer from rate arithmetic up to complete commands, using the emulated machine's
 * clock and a spy on the bytes sent. Time matters as much as data here: a missing or silent card
 * must fail within a bounded wait, and many commands need a pause after them. The DSP has to be
 * reset before it is asked for its version, and the command tests reset it again between cases.
 */
#include <gtest/gtest.h>

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

// The values match the high byte of 65536 - 256000000 / (rate * channels). For 22050 mono the
// quotient is 11609, which leaves 53927, or 0xD2A7. The shorter form 256 - 1000000 / rate would
// give 0xD3 when the quotient is cut off.
TEST(TimeConstantFor, TheRatesOfTheUsualFiles) {
  const struct {
    uint16_t rate;
    bool stereo;
    uint8_t tc;
  } cases[] = {{22050, false, 0xD2}, {44100, false, 0xE9}, {22050, true, 0xE9},
               {11025, false, 0xA5}, {10000, false, 0x9C}, {10000, true, 0xCE}};
  for (const auto& c : cases) {
    EXPECT_EQ(TimeConstantFor(c.rate, c.stereo), c.tc) << c.rate << (c.stereo ? " stereo" : " mono");
  }
}

TEST(TimeConstantFor, AProductOfZeroDoesNotDivideByZero) {
  EXPECT_EQ(TimeConstantFor(0, false), 0);
  EXPECT_EQ(TimeConstantFor(32768, true), 0);  // 65 536 modulo 65 536
}

class DspTest : public SoundFixture {};

TEST_F(DspTest, ResetSucceedsAtTheCardsPortOnly) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16, 0x240));
  EXPECT_EQ(DspReset(), 0);
  // Moving only the program's port away from the card must make the same reset fail.
  SetSbParam(kSbParamBase, 0x220);
  EXPECT_EQ(DspReset(), -1);
}

TEST_F(DspTest, ResetOnAMissingCardFailsWithinTwoTickChanges) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kNone));
  const uint32_t ticks = ReadTicks();
  const uint64_t start = machine->now_us();
  EXPECT_EQ(DspReset(), -1);
  const uint32_t elapsed_ticks = ReadTicks() - ticks;
  EXPECT_GE(elapsed_ticks, 1u);
  EXPECT_LE(elapsed_ticks, 2u);
  // A tick lasts about 54925 us. The wait begins somewhere inside one, so it spans one to two, and
  // 2000 us are allowed for the rest.
  EXPECT_LE(machine->now_us() - start, 2 * 54'925u + 2'000u);
}

TEST_F(DspTest, ResetOnAMissingCardEndsAlsoWithInterruptsDisabled) {
  // The tick cannot advance then; the loop's own bound ends it after about two ticks.
  BootAndConfigure(Card(vpc::SoundBlasterKind::kNone));
  // Elapsed time is taken from the machine's clock, since the tick counter stands still while
  // interrupts are off.
  const uint64_t start = machine->now_us();
  vpc::DisableInterrupts();
  EXPECT_EQ(DspReset(), -1);
  vpc::EnableInterrupts();
  EXPECT_GE(machine->now_us() - start, 100'000u);
  EXPECT_LE(machine->now_us() - start, 130'000u);
}

TEST_F(DspTest, AReadThatTimesOutNeverLooksLikeTheResetAnswer) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16));
  ASSERT_EQ(DspReset(), 0);
  const uint64_t start = machine->now_us();
  // The successful reset has already consumed its answer, so this read finds nothing and has to
  // time out.
  EXPECT_EQ(DspRead(), kDspReadTimeout);  // nothing to read
  EXPECT_NE(kDspReadTimeout, 0xAA);
  EXPECT_LT(machine->now_us() - start, 10'000u);
}

TEST_F(DspTest, AResetThatIsNeverAnsweredFailsInTime) {
  // A card that holds its reset line: the DSP never answers, though the port reads as a card.
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16));
  class Deaf : public vpc::PortDevice {
   public:
    // Bit 7 is clear in 0x7F, so the status port never reports data, yet the value is not the 0xFF
    // of an empty port.
    uint8_t PortRead(uint16_t) override { return 0x7F; }
    void PortWrite(uint16_t, uint8_t) override {}
  } deaf;
  machine->io().Map(0x226, 0x22E, &deaf);
  const uint32_t ticks = ReadTicks();
  EXPECT_EQ(DspReset(), -1);
  EXPECT_LE(ReadTicks() - ticks, 2u);
  // The device is a local object, so it has to be unmapped before it goes out of scope. The checks
  // above use EXPECT, which does not return early, so this line is reached.
  machine->io().Unmap(0x226, 0x22E);
}

TEST_F(DspTest, VersionOfEachKind) {
  const struct {
    vpc::SoundBlasterKind kind;
    uint16_t version;
  } cases[] = {{vpc::SoundBlasterKind::kSb1, 0x0105},
               {vpc::SoundBlasterKind::kSb2, 0x0201},
               {vpc::SoundBlasterKind::kSbPro, 0x0302},
               {vpc::SoundBlasterKind::kSb16, 0x0405}};
  for (const auto& c : cases) {
    BootAndConfigure(Card(c.kind));
    ASSERT_EQ(DspReset(), 0);
    EXPECT_EQ(GetDspVersion(), c.version);
  }
}

// Each command's bytes, and the pauses after them measured on the machine's clock. A delay
// step is one period of PIT channel 2 at reload 17h (19.3 us), so n us take about 0.964 n.
TEST_F(DspTest, CommandBytesAndTheirPauses) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16));
  ASSERT_EQ(DspReset(), 0);
  SpyOnDsp();
  struct Case {
    const char* name;
    // The lambdas capture nothing, which lets them convert to a plain function pointer.
    void (*run)();
    std::vector<uint8_t> bytes;
    uint32_t min_us;
  };
  // Lengths go out as count minus one, low byte first: 2048 becomes 0xFF, 0x07. The SB16 rate goes
  // high byte first, 44100 being 0xAC44. In the SB16 mode number, 4 selects output, 2 selects 16
  // bits and 1 selects stereo, so 7 gives 0xB6 with 0x30, while 1 gives 0xC8 with 0x20.
  const Case cases[] = {
      {"speaker on", [] { DspSpeaker(true); }, {0xD1}, 10000},
      {"speaker off", [] { DspSpeaker(false); }, {0xD3}, 10000},
      {"time constant", [] { SetTimeConstant(0xA5); }, {0x40, 0xA5}, 1200},
      {"rate", [] { SetRate(22050, false); }, {0x40, 0xD2}, 1200},
      {"block size", [] { SetBlockSize(2048); }, {0x48, 0xFF, 0x07}, 600},
      {"silence", [] { PlaySilence(10); }, {0x80, 0x09, 0x00}, 600},
      {"single cycle", [] { StartSingleCycle(kDspOutput, 0x100); }, {0x14, 0xFF, 0x00}, 60},
      {"auto-init", [] { StartAutoInit(kDspOutput); }, {0x1C}, 200},
      {"halt 8", [] { HaltDma8(); }, {0xD0}, 200},
      {"continue 8", [] { ContinueDma8(); }, {0xD4}, 200},
      {"halt 16", [] { HaltDma16(); }, {0xD5}, 0},
      {"continue 16", [] { ContinueDma16(); }, {0xD6}, 0},
      {"SB16 rate", [] { Sb16SetOutputRate(44100); }, {0x41, 0xAC, 0x44}, 0},
      {"SB16 single", [] { Sb16StartSingleCycle(6, 1); }, {0xB0, 0x10, 0x00, 0x00}, 0},
      {"SB16 auto stereo 16", [] { Sb16StartAutoInit(7, 1024); }, {0xB6, 0x30, 0xFF, 0x03}, 0},
      {"SB16 auto mono 8", [] { Sb16StartAutoInit(4, 2048); }, {0xC6, 0x00, 0xFF, 0x07}, 0},
      {"SB16 input", [] { Sb16StartSingleCycle(1, 2); }, {0xC8, 0x20, 0x01, 0x00}, 0},
      {"high-speed", [] { StartHighSpeedAutoInit(kDspOutput); }, {0x90}, 200},
  };
  for (const Case& c : cases) {
    spy->writes.clear();
    const uint64_t start = machine->now_us();
    c.run();
    EXPECT_EQ(DspBytes(), c.bytes) << c.name;
    // Scaling by 96 / 100 allows for the slightly short delay step: a nominal 10000 us must last
    // at least 9600. A minimum of 0 asks for no pause.
    EXPECT_GE(machine->now_us() - start, c.min_us * 96 / 100) << c.name;
    // Stops whatever the command started, so that the next row begins with a DSP ready for
    // commands.
    ASSERT_EQ(DspReset(), 0);
  }
}

TEST_F(DspTest, EightBitCommandTables) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16));
  SpyOnDsp();
  const uint8_t single[] = {0x24, 0x14, 0x75, 0x77, 0x17, 0x74, 0x76, 0x16};
  for (int i = 0; i < 8; ++i) {
    spy->writes.clear();
    StartSingleCycle(i, 1);
    // Only the first byte is compared, because two length bytes follow it. The auto-init commands
    // below have no length, so there the whole output must match.
    EXPECT_EQ(DspBytes().front(), single[i]) << i;
    DspReset();
  }
  // The index is the same mode number as above, but only the first five modes are checked for
  // auto-init.
  const uint8_t autoinit[] = {0x2C, 0x1C, 0x7D, 0x7F, 0x1F};
  for (int i = 0; i < 5; ++i) {
    spy->writes.clear();
    StartAutoInit(i);
    EXPECT_EQ(DspBytes(), std::vector<uint8_t>{autoinit[i]}) << i;
    DspReset();
  }
  spy->writes.clear();
  StartHighSpeedAutoInit(kDspInput);
  EXPECT_EQ(DspBytes(), std::vector<uint8_t>{0x98});
}

}  // namespace
}  // namespace sound_test
