#include <gtest/gtest.h>

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

int g_calls = 0;
int g_deepest = 0;
void Handler() {
  ++g_calls;
  if (IrqNesting() > g_deepest) g_deepest = IrqNesting();
}
void Other() {}

class SbIrqTest : public SoundFixture {
 protected:
  void SetUp() override {
    BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16, 0x220, 10, 1, 5));
    g_calls = 0;
    g_deepest = 0;
  }
};

TEST_F(SbIrqTest, VectorsOfBothControllers) {
  SetIrqVector(5, &Handler);
  EXPECT_EQ(machine->vectors().Get(0x0D), &Handler);
  SetIrqVector(10, &Other);
  EXPECT_EQ(machine->vectors().Get(0x72), &Other);
  EXPECT_EQ(GetIrqVector(10), &Other);
  EXPECT_TRUE(machine->interrupts_enabled());
  vpc::DisableInterrupts();
  SetIrqVector(5, &Other);
  EXPECT_FALSE(machine->interrupts_enabled());  // the flag is put back as it was
  vpc::EnableInterrupts();
}

TEST_F(SbIrqTest, EnableBitsTouchOnlyTheirOwnLine) {
  const uint8_t master = machine->In8(0x21);
  const uint8_t slave = machine->In8(0xA1);
  SetIrqEnabled(10, true);
  EXPECT_TRUE(IrqEnabled(10));
  EXPECT_EQ(machine->In8(0xA1), slave & ~0x04);
  EXPECT_EQ(machine->In8(0x21), master);
  SetIrqEnabled(10, false);
  EXPECT_EQ(machine->In8(0xA1), slave);
  SetIrqEnabled(7, true);
  EXPECT_EQ(machine->In8(0x21), master & ~0x80);
  SetIrqEnabled(7, false);
  EXPECT_FALSE(IrqEnabled(7));
}

TEST_F(SbIrqTest, EndOfInterruptGoesToBothControllersForHighLines) {
  const uint16_t ports[] = {0x20, 0xA0};
  PortSpy pic(*machine, machine->pic(), {ports[0], ports[1]});
  SendEoi(5);
  SendEoi(10);
  const std::vector<std::pair<uint16_t, uint8_t>> expected = {{0x20, 0x20}, {0x20, 0x20}, {0xA0, 0x20}};
  EXPECT_EQ(pic.writes, expected);
}

TEST_F(SbIrqTest, IrqEntryCallsTheHandlerAndCountsItsNesting) {
  SetIrqHandler(&Handler);
  SetIrqVector(10, &IrqEntry);
  SetIrqEnabled(10, true);
  ASSERT_EQ(DspReset(), 0);
  DspWrite(0xF2);  // the card interrupts on line 10
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_deepest, 1);
  EXPECT_EQ(IrqNesting(), 0);
}

// A handler that acknowledges, enables interrupts and lets a second interrupt in.
int g_outer = 0;
void NestingHandler() {
  ++g_outer;
  if (IrqNesting() > g_deepest) g_deepest = IrqNesting();
  AckSbInterrupt(SbConfig.irq);
  if (g_outer == 1) {
    vpc::EnableInterrupts();
    DspWrite(0xF2);  // arrives while the first is still being handled
  }
}

TEST_F(SbIrqTest, TwoNestingLevels) {
  SetIrqHandler(&NestingHandler);
  SetIrqVector(10, &IrqEntry);
  SetIrqEnabled(10, true);
  ASSERT_EQ(DspReset(), 0);
  g_outer = 0;
  DspWrite(0xF2);
  EXPECT_EQ(g_outer, 2);
  EXPECT_EQ(g_deepest, 2);
  EXPECT_EQ(IrqNesting(), 0);
}

TEST_F(SbIrqTest, AcknowledgeReadsTheSixteenBitPortOnlyWhenItsInterruptIsPending) {
  ASSERT_EQ(DspReset(), 0);
  DspWrite(0xF3);  // 16-bit interrupt
  EXPECT_EQ(sb->mixer_register(0x82), 0);  // the status register is not stored ...
  EXPECT_EQ(MixerRead(0x82) & 3, 2);       // ... it is read live
  AckSbInterrupt(10);
  EXPECT_EQ(MixerRead(0x82) & 3, 0);
  DspWrite(0xF2);
  AckSbInterrupt(10);
  EXPECT_EQ(MixerRead(0x82) & 3, 0);
  // On a kind below 4 the 8-bit port is always the one read.
  SetCardKind(kCardSbPro);
  DspWrite(0xF3);
  AckSbInterrupt(10);
  EXPECT_EQ(MixerRead(0x82) & 3, 2);
}

}  // namespace
}  // namespace sound_test
