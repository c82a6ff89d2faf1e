/*
 * Checks the clock, the data area and the interrupt forwarding of the BIOS on a simulated machine.
 * The fixture attaches the BIOS and then the timer; advancing machine time lets timer ticks fall
 * due, and the tests read their effect in the tick count, the date, memory and the user vector.
 * The IRQ 9 test at the end builds its own machine without a timer.
 */
#include "platform/machine/bios.h"

#include <gtest/gtest.h>

#include "platform/machine/current.h"
#include "platform/machine/pit.h"

namespace vpc {
namespace {

class BiosTest : public ::testing::Test {
 protected:
  Machine machine;
  // The references are initialised from `machine`, so it must stay declared first.
  Bios& bios = machine.Add(std::make_unique<Bios>(machine, DateTime{2000, 9, 7, 12, 0, 0, 0}));
  Pit& pit = machine.Add(std::make_unique<Pit>(machine));
};

TEST_F(BiosTest, StartsAtTheTimeOfDayGiven) {
  int h, m, s, hs;
  bios.TimeOfDay(h, m, s, hs);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(bios.tick_count(), 786522u);  // 43 200 s * 18.2065 = 786 521.3 ticks, rounded up
}

TEST_F(BiosTest, TickCountAdvancesEighteenPointTwoTimesASecond) {
  const uint32_t before = BiosTickCount();
  machine.AdvanceTo(machine.now_us() + 60'000'000);
  EXPECT_EQ(BiosTickCount() - before, 1092u);  // 60 s * 18.2065
}

TEST_F(BiosTest, MidnightWrapsTheCountAndAdvancesTheDate) {
  bios.set_tick_count(Bios::kTicksPerDay - 2);
  machine.AdvanceTo(machine.now_us() + 200'000);  // three or four ticks
  // 0.2 s * 18.2065 = 3.6 ticks. Starting two short of the day's end, the second tick wraps to 0,
  // so three or four ticks leave 1 or 2.
  EXPECT_LT(bios.tick_count(), 3u);
  EXPECT_EQ(machine.memory().Read8(Bios::kMidnightFlag), 1);
  EXPECT_EQ(bios.date().day, 8);
}

TEST_F(BiosTest, UserTickVectorIsCalledEveryTick) {
  static int calls = 0;
  calls = 0;
  machine.vectors().Set(Bios::kUserTickVector, [] { ++calls; });
  machine.AdvanceTo(machine.now_us() + 1'000'000);
  EXPECT_EQ(calls, 18);
}

TEST_F(BiosTest, ShiftFlagsAndVideoModeLiveInTheDataArea) {
  bios.set_shift_flags(0x40);
  bios.set_video_mode(Bios::kVideoModeVga640x480);
  EXPECT_EQ(machine.memory().Read8(0x417), 0x40);
  EXPECT_EQ(machine.memory().Read8(0x449), 0x12);
}

}  // namespace
}  // namespace vpc

namespace vpc {
namespace {

TEST(BiosIrq2, Irq9ReachesTheIrq2VectorWithTheSlaveAcknowledged) {
  Machine machine;
  machine.Add(std::make_unique<Bios>(machine, DateTime{}));
  static int calls = 0;
  calls = 0;
  machine.vectors().Set(Bios::kIrq2Vector, [] {
    ++calls;
    // The handler acknowledges the master alone, so the empty slave in-service register below
    // shows that the slave's end of interrupt was sent on the way here.
    Current().Out8(InterruptControllers::kMasterCommand, 0x20);
  });
  machine.PulseIrq(9);
  machine.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(machine.pic().slave().in_service(), 0);
  EXPECT_EQ(machine.pic().master().in_service(), 0);
}

}  // namespace
}  // namespace vpc
