/*
 * Checks masking, priority, end of interrupt, the cascade and initialisation of the two interrupt
 * controllers. Tests pulse a line, and the handlers installed by the fixture append the line
 * number to a shared list, whose length and order show what was delivered and when.
 */
#include "platform/machine/pic.h"

#include <gtest/gtest.h>

#include "platform/machine/current.h"
#include "platform/machine/machine.h"

namespace vpc {
namespace {

// Global because the handlers are plain functions; SetUp empties it for each test.
std::vector<int> g_taken;
void OnIrq5() {
  g_taken.push_back(5);
  Out8(InterruptControllers::kMasterCommand, 0x20);
}
void OnIrq5NoEoi() { g_taken.push_back(5); }
void OnIrq3() {
  g_taken.push_back(3);
  Out8(InterruptControllers::kMasterCommand, 0x20);
}
// A slave interrupt is in service on both controllers, so both need an end of interrupt.
void OnIrq10() {
  g_taken.push_back(10);
  Out8(InterruptControllers::kSlaveCommand, 0x20);
  Out8(InterruptControllers::kMasterCommand, 0x20);
}

class PicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_taken.clear();
    machine.vectors().Set(0x08 + 5, &OnIrq5);
    machine.vectors().Set(0x08 + 3, &OnIrq3);
    machine.vectors().Set(0x70 + 2, &OnIrq10);
    // Unmask 3, 5 and the cascade on the master, 10 on the slave; leave the timer masked.
    machine.Out8(0x21, 0xD3);
    // 0xFB clears bit 2, which is IRQ 8 + 2 = 10.
    machine.Out8(0xA1, 0xFB);
  }
  Machine machine;
};

TEST_F(PicTest, MaskedLineWaitsUntilUnmasked) {
  machine.Out8(0x21, 0xFF);
  machine.PulseIrq(5);
  machine.Poll();
  EXPECT_TRUE(g_taken.empty());
  machine.Out8(0x21, 0xDF);
  // No Poll is needed: the port write that unmasks the line also delivers the waiting request.
  EXPECT_EQ(g_taken, std::vector<int>{5});
}

TEST_F(PicTest, DisabledInterruptsHoldDelivery) {
  machine.DisableInterrupts();
  machine.PulseIrq(5);
  machine.Poll();
  EXPECT_TRUE(g_taken.empty());
  machine.EnableInterrupts();
  EXPECT_EQ(g_taken, std::vector<int>{5});
}

TEST_F(PicTest, InServiceBlocksUntilEndOfInterrupt) {
  machine.vectors().Set(0x08 + 5, &OnIrq5NoEoi);
  machine.PulseIrq(5);
  machine.Poll();
  // This second pulse is remembered while the first is in service; the end of interrupt below
  // releases it.
  machine.PulseIrq(5);
  machine.Poll();
  EXPECT_EQ(g_taken.size(), 1u);
  EXPECT_EQ(machine.pic().master().in_service(), 0x20);
  // OCW3: read the in-service register at the command port.
  machine.Out8(0x20, 0x0B);
  EXPECT_EQ(machine.In8(0x20), 0x20);
  machine.Out8(0x20, 0x20);
  EXPECT_EQ(g_taken.size(), 2u);
}

TEST_F(PicTest, LowerLineHasPriority) {
  machine.DisableInterrupts();
  machine.PulseIrq(5);
  machine.PulseIrq(3);
  // Both requests must be pending before delivery starts, or the order would show arrival instead
  // of priority.
  machine.EnableInterrupts();
  EXPECT_EQ(g_taken, (std::vector<int>{3, 5}));
}

TEST_F(PicTest, SlaveLineArrivesThroughCascade) {
  machine.PulseIrq(10);
  machine.Poll();
  EXPECT_EQ(g_taken, std::vector<int>{10});
  EXPECT_EQ(machine.pic().slave().in_service(), 0);
  EXPECT_EQ(machine.pic().master().in_service(), 0);
}

// After ICW1 the data port takes the next three writes as ICW2 to ICW4, in that order, and then
// serves as the mask register again.
TEST_F(PicTest, InitialisationSetsVectorBase) {
  machine.Out8(0x20, 0x11);  // ICW1: cascade, ICW4 follows
  machine.Out8(0x21, 0x50);  // ICW2: vectors 50h..57h
  machine.Out8(0x21, 0x04);  // ICW3
  machine.Out8(0x21, 0x01);  // ICW4
  EXPECT_EQ(machine.pic().master().vector_base(), 0x50);
  EXPECT_EQ(machine.In8(0x21), 0x00);  // initialisation clears the mask
}

}  // namespace
}  // namespace vpc
