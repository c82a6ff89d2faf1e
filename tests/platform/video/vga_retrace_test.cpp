// The wait on the retrace bit of 3DAh: a spinning program gets the change at its moment, machine
// time jumps (or the host sleeps) instead of thousands of reads, and other uses of 3DAh are not
// held up.

#include <gtest/gtest.h>

#include "platform/machine/host.h"
#include "platform/machine/machine.h"
#include "platform/video/vga.h"

namespace vpc {
namespace {

class VgaRetraceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(vga.SetMode(Vga::kModeVga640x480)); }

  bool InRetrace() { return (machine.In8(Vga::kInputStatus1) & Vga::kStatusVerticalRetrace) != 0; }

  // The program's wait: bit 3 clear, then set; returns the number of reads it took.
  int WaitRetrace() {
    int reads = 1;
    while (InRetrace()) ++reads;
    ++reads;
    while (!InRetrace()) ++reads;
    return reads;
  }

  Machine machine;
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
};

TEST_F(VgaRetraceTest, ChangeMomentsAreExact) {
  // In the picture, in the retrace, after it, a second later.
  for (uint64_t t : {uint64_t{100}, uint64_t{16000}, uint64_t{17000}, uint64_t{1000000}}) {
    machine.AdvanceTo(t);
    const uint64_t now = machine.now_us();
    const uint64_t change = Vga::NextRetraceChangeUs(now);
    ASSERT_GT(change, now);
    machine.AdvanceTo(change - 1);
    const bool before = vga.InVerticalRetrace();
    machine.AdvanceTo(change);
    EXPECT_NE(vga.InVerticalRetrace(), before) << now;
  }
}

TEST_F(VgaRetraceTest, SpinningOnTheBitTakesAFewReadsPerFrame) {
  WaitRetrace();
  for (int frame = 0; frame < 5; ++frame) {
    const uint64_t start = machine.now_us();
    const int reads = WaitRetrace();
    EXPECT_LE(reads, 4);
    // One frame later, at the very start of the retrace.
    EXPECT_NEAR(static_cast<double>(machine.now_us() - start), 1e6 / 60, 3.0);
    EXPECT_TRUE(vga.InVerticalRetrace());
  }
}

TEST_F(VgaRetraceTest, ReadsBetweenOtherVgaAccessesOrFarApartAreNotHeld) {
  // Outside the retrace, as the attribute controller's flip-flop reset does it.
  machine.AdvanceTo(Vga::NextRetraceChangeUs(machine.now_us()) + 2000);
  ASSERT_FALSE(vga.InVerticalRetrace());
  const uint64_t start = machine.now_us();
  for (int i = 0; i < 10; ++i) {
    machine.In8(Vga::kInputStatus1);
    machine.Out8(Vga::kAttributeIndexData, 0x20);
  }
  EXPECT_LE(machine.now_us() - start, 40u);
  // Reads more than the spin gap apart.
  const uint64_t later = machine.now_us();
  for (int i = 0; i < 5; ++i) {
    machine.AdvanceTo(machine.now_us() + Vga::kStatusSpinGapUs + 10);
    machine.In8(Vga::kInputStatus1);
  }
  EXPECT_LE(machine.now_us() - later, 5 * (Vga::kStatusSpinGapUs + 12));
}

// A real-time host whose sleeps wake late, past the whole retrace.
class LateHost final : public Host {
 public:
  bool RealTime() const override { return true; }
  uint64_t HostNowUs() override { return now_us; }
  void Service(Machine&) override {}
  void Idle(Machine&, uint64_t deadline_us) override {
    ++sleeps;
    now_us = deadline_us + kLateUs;
  }
  bool OpenDisplay(Machine&) override { return true; }
  void CloseDisplay(Machine&) override {}
  void Finish(Machine&, int) override {}

  static constexpr uint64_t kLateUs = 3000;  // a retrace lasts about 1.1 ms
  uint64_t now_us = 0;
  int sleeps = 0;
};

TEST(VgaRetraceRealTimeTest, HostSleepsAndALateWakeStillSeesTheRetrace) {
  LateHost host;
  Machine machine(&host);
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
  ASSERT_TRUE(vga.SetMode(Vga::kModeVga640x480));
  host.now_us = 2000;  // in the picture
  auto in_retrace = [&] { return (machine.In8(Vga::kInputStatus1) & Vga::kStatusVerticalRetrace) != 0; };
  ASSERT_FALSE(in_retrace());
  ASSERT_TRUE(in_retrace());  // the second read waits: the host slept to the retrace and beyond
  EXPECT_EQ(host.sleeps, 1);
  EXPECT_FALSE(vga.InVerticalRetrace());  // woken after the retrace had ended
}

}  // namespace
}  // namespace vpc
