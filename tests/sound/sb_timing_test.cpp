#include <gtest/gtest.h>

#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

class SbTimingTest : public SoundFixture {
 protected:
  void SetUp() override { BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16)); }
  // Machine time DelayMicroseconds(us) takes, and the PIT channel 2 periods seen in it.
  uint64_t Measure(uint32_t us) {
    const uint64_t start = machine->now_us();
    DelayMicroseconds(us);
    return machine->now_us() - start;
  }
};

TEST_F(SbTimingTest, StepsOfTwentyMicroseconds) {
  const uint64_t setup = Measure(0);
  EXPECT_EQ(Measure(10), setup);  // 0 steps: no wait at all
  EXPECT_EQ(Measure(19), setup);
  // 40 us is two steps of between half a period and a period of 19.3 us each.
  const uint64_t two = Measure(40) - setup;
  EXPECT_GE(two, 19u);
  EXPECT_LE(two, 40u);
  const uint64_t hundred = Measure(1000) - setup;
  EXPECT_GE(hundred, 500u);
  EXPECT_LE(hundred, 1000u);
}

TEST_F(SbTimingTest, SpeakerStaysSilentAndPortBIsRestored) {
  machine->Out8(0x61, 0x00);
  DelayMicroseconds(200);
  EXPECT_EQ(machine->In8(0x61) & 0x03, 0x00);
  EXPECT_EQ(pit->SpeakerFrequencyHz(), 0.0);
  machine->Out8(0x61, 0x01);
  DelayMicroseconds(100);
  EXPECT_EQ(machine->In8(0x61) & 0x03, 0x01);
}

TEST_F(SbTimingTest, WaitNextTickEndsAtTheNextTick) {
  const uint32_t before = ReadTicks();
  WaitNextTick();
  EXPECT_EQ(ReadTicks(), before + 1);
  WaitNextTick();
  EXPECT_EQ(ReadTicks(), before + 2);
}

}  // namespace
}  // namespace sound_test
